#pragma once
// Level 3's bag workshop: the bag picked in the previous scene (`check_bag`)
// stands in the room, a side panel on the right holds a sticker list (28) and
// a toy list (15).
//
// Stages: 0, the child adds stickers and moves, pinches, turns or deletes
// them; 1, the child drags up to six toys into the bag; 2, done. The
// completion button comes in with the first sticker and ends stage 0; it
// leaves, comes back with the first toy and ends stage 1, which stores
// "Level_4_Status" and fades to the level map 1 s later. So each stage needs
// one sticker or one toy before it can end. The back key and the setting
// panel's home button leave at once and store nothing.
//
// Layout (z on the layer): background and bag back 1, table 5, toys in the
// bag 9, tv 11, bag front and drop ring 20, stickers and waiting toys 25,
// panel, lists and the dragged toy 26, counter 30, delete and completion
// buttons 50, setting panel 1000 (moved to the left edge).
//
// Touch is on from set-up (the lists' items fly in over the first second).
// The side-panel items fire through MenuTouchDown2 with drag mode on, so a
// toy is taken the moment the finger slides off its item and the scene's
// move handler then drags it.
//
// Touches: the layer keeps the touches that are down, in the order they
// began, for the two-finger gestures. A lift or a cancel removes them and
// ends the gesture; a cancel presses no close button and gives a dragged toy
// back to its list. A finger that comes down again under an id still held
// replaces the stale entry, and the list never holds more than
// kMaxHeldTouches (the oldest goes, logged).
#include "Classes/core/HeldTouches.h"
#include "Classes/partybags/BagStickerBoard.h"
#include "Classes/partybags/BagToyBox.h"
#include "platform/base/Geometry.h"
#include "platform/base/RefArray.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

namespace eng {
class ParticleSystem;
class Ref;
class Sprite;
} // namespace eng
class BagItemList;
class BagSticker;
class SettingPanel;

// The scene's setting panel (not owning).
extern SettingPanel* Setting15;

class P2_V6_making_party_bags_main : public eng::Layer {
public:
    static constexpr int kStickerCount = 28;
    static constexpr int kToyCount = 15;
    static constexpr int kStickerItemTagBase = 3000;
    static constexpr int kToyItemTagBase = 1000;
    static constexpr size_t kMaxHeldTouches = HeldTouches::kMax;
    static constexpr const char* kProgressKey = "Level_4_Status";

    static eng::Scene* scene();
    static P2_V6_making_party_bags_main* create();
    bool init() override;

    void Create_PlayArea();
    void BG_Objects();
    void Entry_Effects(float dt = 0);
    void Create_ScrollView();
    void Touch_On(float dt);
    void vocal_main(float dt);
    void redirect_main(float dt);

    // ---- the lists' callbacks ----
    void sticker_TouchMethod(eng::Ref* sender);
    void frame_TouchMethod(eng::Ref* sender);

    void ShowCloseButton();
    void HideCloseButton();
    eng::RefArray* gettouches() const { return touches.get(); }
    void settouches(eng::RefArray* held) { touches = held; }

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void touchesCancelled(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "P2_V6_making_party_bags_main"; }

    // The voice line for an index, or null when there is none.
    static const char* voiceLineFor(int voiceIndex);

    // ---- for tests and the runner ----
    int getStage() const { return stage; }
    int getCompleteShown() const { return completeShown; }
    int getDeleteMode() const { return deleteMode; }
    int getVoiceIndex() const { return voiceIndex; }
    bool areStickersLocked() const { return stickersLocked; }
    const BagStickerBoard& stickerBoard() const { return stickers; }
    const BagToyBox& toyBox() const { return toys; }
    BagItemList* stickerListView() const { return stickerList; }
    BagItemList* toyListView() const { return toyList; }
    eng::Sprite* bagBackSprite() const { return bagBack; }
    eng::Sprite* bagFrontSprite() const { return bagFront; }
    eng::Sprite* tvSprite() const { return tv; }
    eng::Sprite* tableSprite() const { return table; }
    eng::Sprite* panelSprite() const { return listPanel; }
    eng::Sprite* dropRing() const { return dropIndicator; }
    eng::Sprite* completionButton() const { return completeButton; }
    eng::Sprite* deleteSprite() const { return deleteButton; }
    // 0 to 5.
    eng::Sprite* counter(int i) const { return i >= 0 && i < BagToyBox::kPlaceCount ? countSprites[i] : nullptr; }
    eng::ParticleSystem* lastCelebration() const { return celebration; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    void switchDeleteMode();
    void completionTap();
    void endStickerStage();
    void endToyStage();
    void leaveDeleteMode();
    void queueVoice(int index, float delay);
    void pulse(eng::Sprite* sprite, float to, float seconds);
    void dragToy();
    void dropToy();
    // The dragged toy goes and its list item comes back.
    void giveToyBack();
    void holdTouch(eng::Touch* touch);
    void releaseTouches(const eng::TouchSet& set);
    eng::Vec2 designPoint(const eng::TouchSet& set) const;

    // ---- scene pieces ----
    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;
    eng::Sprite* tv = nullptr;
    eng::Sprite* table = nullptr;
    eng::Sprite* bagBack = nullptr;
    eng::Sprite* bagFront = nullptr;
    eng::Sprite* listPanel = nullptr;
    eng::Sprite* dropIndicator = nullptr;
    eng::Sprite* completeButton = nullptr;
    eng::ParticleSystem* celebration = nullptr;
    eng::Sprite* countSprites[BagToyBox::kPlaceCount] = {};
    eng::Sprite* deleteButton = nullptr;

    // ---- stage and completion ----
    int completeShown = 0;
    int stage = 0;
    bool stickersLocked = false;
    int voiceIndex = 0;

    BagToyBox toys;
    BagStickerBoard stickers;
    int deleteMode = 1;
    eng::RefPtr<eng::RefArray> touches;

    // ---- lists ----
    BagItemList* stickerList = nullptr;
    BagItemList* toyList = nullptr;
};
