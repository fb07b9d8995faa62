#pragma once
// Level 6, the only scene: the friends arrive.
//
// The two hosts walk into the party room (3 s) and its props pop up. At 4.5 s
// a pointing hand asks for a tap on the front door. The tapped door opens
// (four frames, 0.8 s), its overlays come up above the doorway at 1 s, and
// from 1.5 s six guests come in one after another, cross the room and leave
// it on the left; the hosts follow at 14.5 s. At 16.5 s the completion
// particles burst and the completion button pulses; its tap stores
// "Level_7_Status" (true, flushed) and fades back to the level map in one
// second. Props wobble when tapped. The back key stops every effect and
// returns to the level map at once, leaving the music alone.
//
// Touch is on from set-up: the door takes a tap only while the hand points
// at it (doorState 1), and the completion button cannot be hit before it
// has grown from scale 0. A prop reacts only while it runs no action (its
// pop-up or an earlier wobble), and the door test follows the prop tests
// whatever they did, so one tap can wobble a prop and open the door.
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

#include <string>

namespace eng {
class Menu;
class MenuItemImage;
class Ref;
class SkeletonAnimation;
class Sprite;
} // namespace eng
class ParticleSetup;
class SettingPanel;

// The scene's setting panel and particle helper (not owning).
extern SettingPanel* Setting3;
extern ParticleSetup* Particle_P4_V10;

class P4_V10_MusicalChair : public eng::Layer {
public:
    // doorState values.
    static constexpr int kDoorNotOffered = 0;
    static constexpr int kDoorWaiting = 1;
    static constexpr int kDoorOpened = 2;

    static eng::Scene* scene();
    static P4_V10_MusicalChair* create();
    bool init() override;

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    // ---- timers and action callbacks ----
    void BG_Objects();
    void Entry_Effects(float dt = 0);
    // The hand starts pointing at the door; the door takes a tap from now on.
    void Door_Indication(float dt = 0);
    void Sound_Door();
    // The guests' walks and the hosts' exit, 1.5 s after the door tap.
    void Children_In(float dt = 0);
    void First_Sound(float dt = 0);
    // The completion particles and the button's pulse.
    void Navigate(float dt = 0);
    // The completion button's callback; navigate2 follows 0.2 s later.
    void RightAction(eng::Ref* sender);
    void navigate2(float dt = 0);
    void Char_Boy_1_idle();
    void Char_Girl_1_idle();
    void char_Boy_1_Eye_Blink(float dt = 0);
    void char_Girl_1_Eye_Blink(float dt = 0);
    void Char_Boy_1_Walk_Slow();
    void Char_Girl_1_Walk_Slow();

    std::string typeName() const override { return "P4_V10_MusicalChair"; }

    // ---- for tests and the runner ----
    int doorStateValue() const { return doorState; }
    eng::Sprite* doorSprite() const { return door; }
    eng::Sprite* doorCutSprite() const { return doorCut; }
    eng::Sprite* doorFrameCutSprite() const { return doorFrameCut; }
    eng::Sprite* handSprite() const { return hand; }
    eng::Sprite* lampHolderSprite() const { return lampHolder; }
    eng::Sprite* lampSprite() const { return lamp; }
    eng::Sprite* tableSprite() const { return table; }
    eng::Sprite* frameDadSprite() const { return frameDad; }
    eng::Sprite* frameMomSprite() const { return frameMom; }
    eng::Sprite* flowerSprite() const { return flower; }
    eng::Sprite* fishSprite() const { return fish; }
    eng::Sprite* snowmanSprite() const { return snowman; }
    eng::Sprite* umbrellaSprite() const { return umbrella; }
    eng::SkeletonAnimation* hostBoyNode() const { return hostBoy; }
    eng::SkeletonAnimation* hostGirlNode() const { return hostGirl; }
    // The guests in order of arrival: boy 2, girl 2, boy 3, boy 4, girl 3, girl 4.
    eng::SkeletonAnimation* guestNode(int i) const;
    eng::MenuItemImage* completionItem() const { return completeItem; }
    eng::Menu* completionMenu() const { return completeMenu; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    // The prop reactions; false when no prop took the tap.
    bool propsReact(eng::Vec2 p);
    void openDoor();

    eng::Vec2 touchPoint;
    eng::Sprite* background = nullptr;
    eng::Sprite* doorWall = nullptr;
    eng::Sprite* door = nullptr;
    eng::Sprite* doorCut = nullptr;
    eng::Sprite* doorFrameCut = nullptr;
    eng::Sprite* frameDad = nullptr;
    eng::Sprite* frameMom = nullptr;
    eng::Sprite* lamp = nullptr;
    eng::Sprite* lampHolder = nullptr;
    eng::Sprite* table = nullptr;
    eng::Sprite* flower = nullptr;
    eng::Sprite* fish = nullptr;
    eng::Sprite* snowman = nullptr;
    eng::Sprite* umbrella = nullptr;
    eng::MenuItemImage* completeItem = nullptr;
    eng::Menu* completeMenu = nullptr;
    eng::SkeletonAnimation* hostBoy = nullptr;
    eng::SkeletonAnimation* guestBoy2 = nullptr;
    eng::SkeletonAnimation* guestBoy3 = nullptr;
    eng::SkeletonAnimation* guestBoy4 = nullptr;
    eng::SkeletonAnimation* hostGirl = nullptr;
    eng::SkeletonAnimation* guestGirl2 = nullptr;
    eng::SkeletonAnimation* guestGirl3 = nullptr;
    eng::SkeletonAnimation* guestGirl4 = nullptr;
    eng::Sprite* hand = nullptr;
    int doorState = kDoorNotOffered;
};
