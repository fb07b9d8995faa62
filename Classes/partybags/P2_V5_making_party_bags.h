#pragma once
// Level 3's opening scene: mummy, a girl and a boy walk into the living room
// while the furniture and the party table's eight objects pop in. Tapped
// objects react (the table objects hop, the tv jellies, a picture frame
// swings). At 6 s the level title drops in and a pulsing completion button
// slides in; tapping it opens the bag-choosing scene one second later. The
// back key returns to the level map.
//
// Timeline: the pop-ins run twice, 0.2 s apart, and touch comes on at 1.5 s.
// The walk ends at 2 s, the children switch to their idle at 2.1 s, the voice
// line plays at 4 s, the title and the button arrive from 6 s (the button
// moves in at 7 s and cannot be hit before). Mummy's idle cycle and the two
// children's blinks repeat for the life of the scene.
//
// Reactions only start on a node that runs no action, so a tap on an object
// still popping in or already reacting is ignored for that object.
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

namespace eng {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
} // namespace eng
class SettingPanel;

// The scene's setting panel (not owning).
extern SettingPanel* Setting13;

class P2_V5_making_party_bags : public eng::Layer {
public:
    static constexpr int kTableObjectCount = 8;

    static eng::Scene* scene();
    static P2_V5_making_party_bags* create();
    bool init() override;

    void Create_PlayArea();
    void BG_Objects();
    void Entry_Effects(float dt = 0);
    void set_Characters();
    void Touch_On(float dt);
    void change_animation(float dt);
    void change_animation_mummy(float dt);
    void Char_Boy_1_EyeBlink(float dt);
    void Char_Boy_2_EyeBlink(float dt);
    void vocal_main(float dt);
    void set_text(float dt);
    void redirect(float dt);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "P2_V5_making_party_bags"; }

    // The title picture for a language id; English and unknown ids keep the
    // English title.
    static const char* titlePictureFor(int languageId);

    // ---- for tests and the runner ----
    eng::Sprite* tableObject(int i) const { return i >= 0 && i < kTableObjectCount ? tableObjects[i] : nullptr; }
    eng::Sprite* tvSprite() const { return tv; }
    // 1 to 3, as in the pictures' names.
    eng::Sprite* frame(int i) const;
    eng::Sprite* titleSprite() const { return title; }
    eng::Sprite* completionButton() const { return completeButton; }
    eng::ParticleSystem* celebration() const { return completeParticle; }
    eng::SkeletonAnimation* girlNode() const { return girl; }
    eng::SkeletonAnimation* boyNode() const { return boy; }
    eng::SkeletonAnimation* mummyNode() const { return mummy; }
    int getMummyIdleStep() const { return mummyIdleStep; }
    int getChildrenIdleStep() const { return childrenIdleStep; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    eng::Vec2 designPoint(const eng::TouchSet& touches) const;
    void blink(eng::SkeletonAnimation* child);

    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;
    eng::Sprite* sofa = nullptr;
    eng::Sprite* lamp = nullptr;
    eng::Sprite* tv = nullptr;
    eng::Sprite* teddy = nullptr;
    eng::Sprite* sideTable = nullptr;
    eng::Sprite* pictureFrame1 = nullptr;
    eng::Sprite* pictureFrame2 = nullptr;
    eng::Sprite* pictureFrame3 = nullptr;
    eng::Sprite* partyTable = nullptr;
    eng::Sprite* tableObjects[kTableObjectCount] = {};
    eng::Sprite* title = nullptr;
    eng::Sprite* completeButton = nullptr;
    eng::ParticleSystem* completeParticle = nullptr;
    int voiceIndex = 0;
    eng::SkeletonAnimation* girl = nullptr;
    eng::SkeletonAnimation* boy = nullptr;
    eng::SkeletonAnimation* mummy = nullptr;
    eng::Vec2 walkTargets[8];
    int childrenIdleStep = 0;
    int mummyIdleStep = 0;
};
