#pragma once
// The drop-down panel every party scene carries in its top right corner: a
// gear that slides a home button and a sound button out below it.
//
// Home stops every sound effect and returns to the level map. Sound switches
// the music (`sound_flag`) and only ever changes the music volume, never
// starts or stops a track: 0.2 when switched on, 0 when switched off, and 1.0
// either way while a game round plays its own music (`sound_flag_effect` 1),
// so the round stays audible whatever the child presses.
//
// States: closed (items parked under the gear, disabled); opening (1 s, all
// disabled, so a second gear tap cannot interrupt the slide); open (all
// enabled); closing (1 s, items disabled, gear enabled).
//
// The panel knows nothing of its scene: the scene creates it, adds it to its
// layer (usually at z 1000) and keeps a non-owning global pointer to it. The
// card maker scene disables and hides the panel while its alert is open.
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"

namespace eng {
class Menu;
class MenuItemImage;
class Ref;
} // namespace eng

class SettingPanel : public eng::Layer {
public:
    static constexpr int kGearTag = 1000;
    static constexpr int kHomeTag = 1001;
    static constexpr int kSoundTag = 1002;

    // A new panel with a deferred release, or null when set-up fails.
    static SettingPanel* create();
    bool init() override;

    // No tap reaches the items or the gear.
    void DisabledPanel();
    // The gear again, and the items too while the panel is open.
    void EnabledPanel();
    // Visibility of the whole menu only; the enabled state is untouched.
    void SettingHide();
    void SettingShow();

    // The callback of every item, dispatched on the item's tag.
    void ActionOnSettingPanel(eng::Ref* sender);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;

    // ---- for tests and the runner ----
    bool isOpen() const { return panelOpen == 1; }
    eng::MenuItemImage* gear() const { return gearItem; }
    eng::MenuItemImage* home() const { return homeItem; }
    eng::MenuItemImage* sound() const { return soundItem; }
    unsigned lastClickId() const { return lastEffectId; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

    // The picture the sound button shows for a music switch value.
    static const char* soundPictureFor(int soundFlag);
    // The music volume the sound button sets for the new switch value.
    static float soundVolumeFor(int soundFlag, int soundFlagEffect);

private:
    void EnablePanelTimer(float dt);
    // Stops the previous click so quick presses never stack their sounds.
    void click();
    void toggleGear();
    void toggleSound();
    void recordTouch(const eng::TouchSet& touches);

    eng::Vec2 touchPoint;
    unsigned lastEffectId = 0;
    int panelOpen = 0;
    eng::MenuItemImage* gearItem = nullptr;
    eng::MenuItemImage* homeItem = nullptr;
    eng::MenuItemImage* soundItem = nullptr;
    eng::Menu* menu = nullptr;
};
