/*
 * Builds the pop-up from single-item menus whose callbacks all meet in Button_TouchMethod, which
 * reads the item's tag and either closes the pop-up or stores a language. Positions are in a 1024
 * by 768 design space and are scaled to the window once, in init. The opening screen must set the
 * shared isopen_multi_lang before the pop-up closes, since closePopup uses it to decide what the
 * host shows again.
 */
#include "Classes/frontend/LanguageSelection.h"

#include "Classes/core/GameState.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooMain.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"

#include <cstdio>

namespace {

constexpr const char* kClick = "other button.mp3";

// The callback keeps a plain pointer to the pop-up, so the item must not outlive it; here each
// item ends up in the pop-up's own tree.
eng::MenuItemImage* popupItem(const char* file, int tag, LanguageSelection* popup) {
    eng::MenuItemImage* item =
        eng::MenuItemImage::create(file, file, [popup](eng::Ref* sender) { popup->Button_TouchMethod(sender); });
    item->setTag(tag);
    return item;
}

eng::Menu* menuOf(eng::MenuItemImage* item, eng::Vec2 position) {
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(position);
    return menu;
}

} // namespace

LanguageSelection* LanguageSelection::create() { return eng::createWith<LanguageSelection>(); }

eng::Vec2 LanguageSelection::buttonPosition(int id) {
    // Three to a row, top to bottom; English sits alone beside Hindi.
    static constexpr float kColumns[] = {310, 510, 710};
    static constexpr float kRows[] = {640, 490, 320, 170};
    // Id 12 would already read row 4, past the end of the table.
    if (id < 0 || id >= kLanguageCount) return {};
    // Ids fill each row from the left: id 7 gives column 7 % 3 = 1 and row 7 / 3 = 2, so (510,
    // 320).
    return {kColumns[id % 3], kRows[id / 3]};
}

bool LanguageSelection::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    demoClass::ZemPromotion_HideMoreButton();
    setTouchEnabled(true);

    winSize = eng::Director::instance().getWinSize();
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    factorX = winSize.width / 1024.0f;
    factorY = winSize.height / 768.0f;

    backgroundItem = popupItem("PopUp_Bg.png", kBackgroundTag, this);
    backgroundItem->setScale(factorX, factorY);
    backgroundItem->setOpacity(155);
    backgroundMenu = menuOf(backgroundItem, eng::Vec2(winSize.width / 2, winSize.height / 2));
    addChild(backgroundMenu, 0);

    eng::Sprite* box = eng::Sprite::create("PopUp_Box.png");
    const eng::Size bg = backgroundItem->getContentSize();
    // The box is a child of the background item, so it is placed in that item's unscaled units and
    // takes on its scale.
    box->setPosition(bg.width / 2, bg.height / 2);
    backgroundItem->addChild(box);

    closeItem = popupItem("PopUp_Close.png", kCloseTag, this);
    // One scale for both axes keeps the button's shape when the window is not 4:3: at 2048 by 768
    // the factors are 2 and 1, and the scale is 1.5.
    closeItem->setScale((factorX + factorY) / 2);
    closeMenu = menuOf(closeItem, eng::Vec2(815 * factorX, 715 * factorY));
    addChild(closeMenu);

    // The id serves as image number, tag, position index and array slot alike, so a new language
    // needs all four to agree.
    for (int id = 0; id < kLanguageCount; ++id) {
        char file[32];
        std::snprintf(file, sizeof file, "Language_%d.png", id);
        eng::MenuItemImage* item = popupItem(file, id, this);
        item->setScale(0.45f * factorX, 0.5f * factorY);
        const eng::Vec2 at = buttonPosition(id);
        eng::Menu* menu = menuOf(item, eng::Vec2(at.x * factorX, at.y * factorY));
        addChild(menu);
        languageItems[static_cast<size_t>(id)] = item;
        languageMenus[static_cast<size_t>(id)] = menu;
    }
    return true;
}

void LanguageSelection::Button_TouchMethod(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    // Language tags end at 10, far below the 1000 and 1001 of the background and the close button,
    // so the tag alone picks the action.
    if (tag == kCloseTag) closePopup();
    else if (tag >= 0 && tag < kLanguageCount) chooseLanguage(tag);
    // The background only takes the taps that miss the buttons.
}

void LanguageSelection::closePopup() {
    eng::AudioEngine::instance().playEffect(kClick, false);
    // Moving the layer instead of removing it keeps alive the item whose callback is still
    // running.
    setPosition(kParkedX, kParkedY);
    // The flag returns to 0, so closing again would not repeat the host calls.
    if (isopen_multi_lang == 1) {
        demoClass::ZemPromotion_ShowHomeScreenPopup(true);
        demoClass::ZemPromotion_ShowMoreButton();
        isopen_multi_lang = 0;
    } else if (isopen_multi_lang == 2) {
        demoClass::ZemPromotion_ShowHomeScreenPopup(false);
        demoClass::ZemPromotion_ShowMoreButton();
        isopen_multi_lang = 0;
        islanguageopen = false;
    }
}

void LanguageSelection::chooseLanguage(int id) {
    // These flags live outside the pop-up and outlast its scene; left set, they would tell the
    // next screen that a pop-up is still open.
    isopen_multi_lang = 0;
    islanguageopen = false;
    eng::AudioEngine::instance().playEffect(kClick, false);
    LanguageID = id;
    eng::UserSettings& settings = eng::UserSettings::instance();
    settings.setBool("IsLocalAppLanguage", true);
    settings.flush();
    settings.setInt("MyMultiLanguageID", id);
    settings.flush();
    setPosition(kParkedX, kParkedY);
    // The new scene is built inside this call, after the language is stored, so its set-up can
    // already read the new choice.
    eng::Director::instance().replaceScene(QuintalooMain::scene());
}

void LanguageSelection::recordTouch(const eng::TouchSet& touches) {
    // An empty set has no front touch, so the last recorded point stays.
    if (touches.empty()) return;
    touchPoint = touches.front()->getLocation();
}

void LanguageSelection::touchesBegan(const eng::TouchSet& touches) { recordTouch(touches); }
void LanguageSelection::touchesMoved(const eng::TouchSet& touches) { recordTouch(touches); }

void LanguageSelection::touchesEnded(const eng::TouchSet& touches) {
    recordTouch(touches);
    if (!touches.empty()) eng::log("X==%f ,%f", touchPoint.x, touchPoint.y);
}
