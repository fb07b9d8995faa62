#pragma once
// Level 2's second scene: the postman.
//
// The boy and the girl walk in to the post box and the postman arrives with
// his bag (3 s). Guided by the pointing hand, the child then, in this fixed
// order: drags the bag from the postman to the ground before the post box,
// taps it open, taps the post box open, drags the bundle of cards from the
// box into the bag, taps the bag closed and drags it back to the postman.
// He walks away, "Level_3_Status" is stored (true, flushed) and the
// completion button pops up; it returns to the level map through a
// one-second fade. The back key returns to the level map at once.
//
// The steps keep their state in the nodes themselves: the bag's place and
// visibility, the hand's place, and opacities for the drags (the bag 254
// while it goes to the post box, 253 while it goes back to the postman; the
// box's bundle 254 while the cards are carried). Only forward moves exist; a
// drag let go short of its target puts its object back and repeats the hint.
//
// Touch is on from set-up; the bag cannot be touched before it has arrived.
// While the bag is being carried no other finger can pick it up again, so a
// second finger cannot skip steps. Once the bag is handed back, only the
// completion button reacts, and only to its first tap.
#include "Classes/invitations/PostboxGarden.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

#include <cstdint>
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
extern SettingPanel* Setting12;
extern ParticleSetup* Particle_P1_V4;

class Playarea1_View4 : public eng::Layer {
public:
    // The bag's and the box bundle's opacity while they rest or are carried.
    static constexpr uint8_t kAtRest = 255;
    static constexpr uint8_t kCarriedToPostBox = 254;
    static constexpr uint8_t kCarriedToPostman = 253;
    static constexpr uint8_t kCardsCarried = 254;

    static eng::Scene* scene();
    static Playarea1_View4* create();
    bool init() override;

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void touchesCancelled(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    // The arrival: the bag shows by the postman and the first hint starts.
    void Change_Mamma_Animation(float dt = 0);
    void EyeBlink(float dt = 0);
    // The end: the postman leaves with the bag and the level is stored.
    void PostManGoToHome(float dt = 0);
    // The completion button's callback; navigate2 runs 0.2 s later.
    void RightAction(eng::Ref* sender);
    static void navigate2();

    std::string typeName() const override { return "Playarea1_View4"; }

    // ---- for tests and the runner ----
    eng::Sprite* bagSprite() const { return bag; }
    eng::Sprite* bagShadowSprite() const { return bagShadow; }
    eng::Sprite* openBagSprite(int i) const;
    eng::Sprite* boxBundleSprite() const { return boxBundle; }
    eng::Sprite* bagBundleSprite() const { return bagBundle; }
    eng::Sprite* draggedBundleSprite() const { return draggedBundle; }
    eng::Sprite* postBoxDoorSprite() const { return postBoxDoor; }
    eng::Sprite* hint() const { return hintHand; }
    eng::SkeletonAnimation* boyNode() const { return boy; }
    eng::SkeletonAnimation* girlNode() const { return girl; }
    eng::SkeletonAnimation* postmanNode() const { return postman; }
    eng::MenuItemImage* completionItem() const { return completeItem; }
    eng::Menu* completionMenu() const { return completeMenu; }
    bool isDone() const { return done; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    enum class Hint { PutBagDown, OpenBag, OpenPostBox, MoveCards, CloseBag, GiveBagBack };

    eng::Vec2 designPoint(const eng::TouchSet& touches) const;
    void showHint(Hint hint);
    void stopHint();
    // 1: the bag is on the ground; 2: the cards are in the bag.
    void cheer(int which);
    // What a lifted or cancelled finger leaves: a carried object goes back.
    void letGo();

    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;
    eng::Sprite* scenery[PostboxGarden::kSpriteCount] = {};
    eng::Sprite* postBoxParts[3] = {};
    eng::Sprite* boxBundle = nullptr;
    eng::Sprite* postBox = nullptr;
    eng::Sprite* postBoxDoor = nullptr;
    eng::Sprite* hintHand = nullptr;
    eng::Sprite* bag = nullptr;
    eng::Sprite* bagShadow = nullptr;
    eng::Sprite* openBag1 = nullptr;
    eng::Sprite* openBag2 = nullptr;
    eng::Sprite* openBag3 = nullptr;
    eng::Sprite* bagBundle = nullptr;
    eng::Sprite* draggedBundle = nullptr;
    eng::SkeletonAnimation* boy = nullptr;
    eng::SkeletonAnimation* girl = nullptr;
    eng::SkeletonAnimation* postman = nullptr;
    bool done = false;
    eng::MenuItemImage* completeItem = nullptr;
    eng::Menu* completeMenu = nullptr;
};
