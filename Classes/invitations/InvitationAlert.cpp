/*
 * Builds an alert from four image items in separate menus and swings it open and closed. build has
 * to run once before open or close, since they use the items, menus and scale factors it stores.
 * Enabling the menus is immediate while the fade and scaling take half a second, so the logical
 * state changes ahead of the picture.
 */
#include "Classes/invitations/InvitationAlert.h"

#include "Classes/core/WindowFactors.h"
#include "platform/actions/EaseBackIn.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Label.h"

namespace {

constexpr const char* kFont = "Cars";
constexpr double kSwing = 0.5;

constexpr InvitationAlert::Texts kTexts[] = {
    {"发送邀请 ?", 50, "还行", 40},
    {"Envoyer l'Invitation ?", 50, "Bien", 40},
    {"Einladung senden ?", 50, "Okay", 40},
    {"Enviar invitación ?", 50, "Vale", 40},
    {"Отправить приглашение ?", 35, "Хорошо", 30},
    {"초대장 보내기 ?", 50, "괜찮았던 것", 30},
    {"招待状を送信します。 ?", 50, "わかりました", 30},
    {"Uitnodiging verzenden ?", 45, "OK", 50},
    {"إرسال دعوة ?", 50, "موافق", 40},
    {"निमंत्रण भेजें ?", 50, "ठीक है", 40},
    {"Send Invitation ?", 50, "Ok", 50},
};
// The index of the table's last row, which also serves ids without a row of their own.
constexpr int kEnglish = 10;

} // namespace

InvitationAlert::Texts InvitationAlert::textsFor(int language) {
    // Ids 0 to 9 pick their own row; -1, 10 and 42 all give row 10, so the index stays inside the
    // table.
    return kTexts[language >= 0 && language < kEnglish ? language : kEnglish];
}

void InvitationAlert::build(eng::Node* parent, int language, eng::MenuCallback callback) {
    const WindowFactors f = WindowFactors::current();
    scaleX = f.X;
    scaleY = f.Y;

    // The menu, handed back through `menu`, carries the place: (738, 528) with both factors at 0.5
    // becomes (369, 264).
    auto make = [&](const char* file, eng::Vec2 at, int tag, eng::Menu*& menu) {
        eng::MenuItemImage* item = eng::MenuItemImage::create(file, file, callback);
        item->setScale(scaleX, scaleY);
        if (tag != eng::Node::kInvalidTag) item->setTag(tag);
        menu = eng::Menu::create({item});
        menu->setPosition(at.x * scaleX, at.y * scaleY);
        menu->setEnabled(false);
        parent->addChild(menu, kZOrder);
        return item;
    };
    // All four share one z, so the order of these calls stacks them: shade, pop-up, then the two
    // buttons.
    alertBackground = make("P1_V2_Panel_bg-ipad.png", {512, 384}, eng::Node::kInvalidTag, alertBackgroundMenu);
    alertPopup = make("P1_V2_Panel_popup-save.png", {512, 384}, eng::Node::kInvalidTag, alertPopupMenu);
    alertClose = make("P1_V2_Panel_close.png", {738, 528}, kCloseTag, alertCloseMenu);
    alertOk = make("P1_V2_Panel_ok-button.png", {512, 302}, kOkTag, alertOkMenu);

    const Texts texts = textsFor(language);
    const eng::Size popupSize = alertPopup->getContentSize();
    eng::Label* title = eng::Label::create(texts.title, kFont, texts.titleSize);
    // The labels are children placed by their item's unscaled size, so they grow and shrink with
    // it. A pop-up 400 high puts the title at 250.
    title->setPosition(popupSize.width / 2, popupSize.height / 1.6f);
    alertPopup->addChild(title);
    const eng::Size okSize = alertOk->getContentSize();
    eng::Label* ok = eng::Label::create(texts.ok, kFont, texts.okSize);
    ok->setColor(eng::Color3B{153, 78, 18});
    ok->setPosition(okSize.width / 2, okSize.height / 2);
    alertOk->addChild(ok);

    alertBackground->setOpacity(0);
    for (eng::MenuItemImage* item : {alertPopup, alertClose, alertOk}) item->setScale(0);
}

// Also false before build, while the menu pointer is still null.
bool InvitationAlert::isOpen() const { return alertBackgroundMenu && alertBackgroundMenu->isEnabled(); }

void InvitationAlert::setMenusEnabled(bool on) {
    for (eng::Menu* menu : {alertBackgroundMenu, alertPopupMenu, alertCloseMenu, alertOkMenu}) menu->setEnabled(on);
}

void InvitationAlert::open() {
    setMenusEnabled(true);
    // A fade left running by a close would otherwise work against this one.
    alertBackground->stopAllActions();
    alertBackground->runAction(eng::FadeTo::create(kSwing, 255));
    for (eng::MenuItemImage* item : {alertPopup, alertClose, alertOk}) {
        item->stopAllActions();
        item->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kSwing, scaleX, scaleY)));
    }
}

void InvitationAlert::close() {
    // Done before the animation, so the shrinking buttons take no further taps.
    setMenusEnabled(false);
    alertBackground->stopAllActions();
    alertBackground->runAction(eng::FadeTo::create(kSwing, 0));
    for (eng::MenuItemImage* item : {alertPopup, alertClose, alertOk}) {
        item->stopAllActions();
        item->runAction(eng::EaseBackIn::create(eng::ScaleTo::create(kSwing, 0)));
    }
}
