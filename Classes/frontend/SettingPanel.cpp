/*
 * Runs a small menu whose gear slides two items out and back. The items share one callback, which
 * ActionOnSettingPanel sorts by tag. panelOpen holds the logical state and changes at the start of
 * a slide, while the enabled flags say what can be tapped right now; a one-shot timer brings the
 * two together once the panel has opened. The music switch is the shared sound_flag, so a change
 * here also shows in other scenes that read it.
 */
#include "Classes/frontend/SettingPanel.h"

#include "Classes/core/GameState.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "platform/actions/MoveTo.h"
#include "platform/audio/AudioEngine.h"
#include "platform/director/Director.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kClick = "other button.mp3";
// Serves both the slide and the timer that enables the items, so they become tappable just as they
// arrive.
constexpr float kSlideSeconds = 1.0f;
const eng::Vec2 kGearPosition(950, 700);

eng::MenuItemImage* panelItem(const char* file, int tag, SettingPanel* panel) {
    eng::MenuItemImage* item =
        eng::MenuItemImage::create(file, file, [panel](eng::Ref* sender) { panel->ActionOnSettingPanel(sender); });
    item->setTag(tag);
    item->setScale(0.9f, 1.0f);
    item->setPosition(kGearPosition);
    return item;
}

} // namespace

SettingPanel* SettingPanel::create() { return eng::createWith<SettingPanel>(); }

const char* SettingPanel::soundPictureFor(int soundFlag) {
    return soundFlag == 1 ? "Setting_soundon.png" : "Setting_soundof.png";
}

float SettingPanel::soundVolumeFor(int soundFlag, int soundFlagEffect) {
    // The round's own music wins over the switch: flags (0, 1) give 1.0, while (1, 0) gives 0.2
    // and (0, 0) gives 0.
    if (soundFlagEffect == 1) return 1.0f;
    return soundFlag == 1 ? 0.2f : 0.0f;
}

bool SettingPanel::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);

    gearItem = panelItem("setting-Setting.png", kGearTag, this);
    homeItem = panelItem("Setting_menu.png", kHomeTag, this);
    const char* soundPicture = soundPictureFor(sound_flag);
    soundItem = panelItem(soundPicture, kSoundTag, this);

    // The gear last, so it draws above the items parked beneath it.
    menu = eng::Menu::create({homeItem, soundItem, gearItem});
    menu->setPosition(0, 0);
    addChild(menu, 0);

    // The parked items share the gear's position, so they stay disabled until the panel has
    // opened.
    homeItem->setEnabled(false);
    soundItem->setEnabled(false);
    panelOpen = 0;
    return true;
}

void SettingPanel::DisabledPanel() {
    // panelOpen is left alone, so EnabledPanel can later restore what fits the state: all three
    // items, or just the gear.
    homeItem->setEnabled(false);
    soundItem->setEnabled(false);
    gearItem->setEnabled(false);
}

void SettingPanel::EnabledPanel() {
    gearItem->setEnabled(true);
    if (panelOpen == 1) {
        homeItem->setEnabled(true);
        soundItem->setEnabled(true);
    }
}

void SettingPanel::EnablePanelTimer(float) { EnabledPanel(); }

void SettingPanel::SettingHide() { menu->setVisible(false); }

void SettingPanel::SettingShow() { menu->setVisible(true); }

void SettingPanel::click() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopEffect(lastEffectId);
    lastEffectId = audio.playEffect(kClick, false);
}

void SettingPanel::ActionOnSettingPanel(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    // A null sender, or one that is not a node, has no tag to read and is ignored.
    if (!item) return;
    switch (item->getTag()) {
    case kGearTag: toggleGear(); break;
    case kHomeTag: {
        eng::AudioEngine& audio = eng::AudioEngine::instance();
        audio.stopAllEffects();
        // Played after stopAllEffects, or the click would be cut off too.
        lastEffectId = audio.playEffect(kClick, false);
        eng::Director::instance().replaceScene(QuintalooLevel::scene());
        break;
    }
    case kSoundTag: toggleSound(); break;
    default: break;
    }
}

void SettingPanel::toggleGear() {
    eng::MenuItemImage* items[] = {homeItem, soundItem};
    if (panelOpen == 0) {
        click();
        // Set before the timer runs, because EnabledPanel frees the two items only when it reads
        // 1.
        panelOpen = 1;
        DisabledPanel();
        // A pending enable would otherwise keep its earlier time.
        unschedule(&SettingPanel::EnablePanelTimer);
        scheduleOnce(&SettingPanel::EnablePanelTimer, kSlideSeconds);
        const eng::Vec2 gear = gearItem->getPosition();
        for (int i = 1; i <= 2; ++i) {
            eng::MenuItemImage* item = items[i - 1];
            // The gear works during closing, so an item may still be sliding back. Without the
            // stop, two moves would pull at it together.
            item->stopAllActions();
            const float height = item->boundingBox().size.height;
            // Items are stacked by their own height. With the gear at y 700 and items 90 high,
            // home goes to 610 and sound to 520.
            item->runAction(eng::MoveTo::create(kSlideSeconds, eng::Vec2(gear.x, gear.y - i * height)));
        }
        return;
    }
    // EnabledPanel can be called from outside during the slide and free the gear early, so the
    // timer may still be waiting here.
    unschedule(&SettingPanel::EnablePanelTimer);
    click();
    panelOpen = 0;
    for (eng::MenuItemImage* item : items) {
        item->stopAllActions();
        // Disabled at once rather than at the end of the slide, so a tap cannot hit an item on its
        // way back.
        item->setEnabled(false);
        item->runAction(eng::MoveTo::create(kSlideSeconds, kGearPosition));
    }
}

void SettingPanel::toggleSound() {
    click();
    // Only 0 and 1 are swapped; a different value stays as it is and counts as off for picture and
    // volume.
    if (sound_flag == 1) sound_flag = 0;
    else if (sound_flag == 0) sound_flag = 1;
    eng::AudioEngine::instance().setBackgroundMusicVolume(soundVolumeFor(sound_flag, sound_flag_effect));
    const char* picture = soundPictureFor(sound_flag);
    // Both pictures are replaced, or a press would still show the old state.
    soundItem->setNormalImage(eng::Sprite::create(picture));
    soundItem->setSelectedImage(eng::Sprite::create(picture));
}

void SettingPanel::recordTouch(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    // The point is only remembered; taps on the items arrive through the menu's callback.
    touchPoint = convertToNodeSpace(touches.front()->getLocation());
}

void SettingPanel::touchesBegan(const eng::TouchSet& touches) { recordTouch(touches); }
void SettingPanel::touchesMoved(const eng::TouchSet& touches) { recordTouch(touches); }
void SettingPanel::touchesEnded(const eng::TouchSet& touches) { recordTouch(touches); }
