#pragma once
// Level 1's opening scene: the family walks in to a craft table, the table
// and its eight props pop up, the invitation card in the current language
// drops in and the completion button slides in. A tapped prop wobbles; the
// completion button opens the card maker. The back key returns to the level
// map.
//
// Timeline: the walk takes 3 s; the table pops at once, each prop after its
// own random 0.3 to 0.6 s; card and button arrive at 3 s with the completion
// particles. From the mummy's arrival the idle and blink timers alternate
// every 2 s for the life of the scene.
//
// Touch is on from set-up: an item still at scale 0 or off screen cannot be
// hit. A prop tapped while it pops up wobbles and still finishes growing.
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

namespace eng {
class SkeletonAnimation;
class Sprite;
} // namespace eng
class ParticleSetup;
class SettingPanel;

// The scene's setting panel and particle helper (not owning).
extern SettingPanel* Setting9;
extern ParticleSetup* Particle_P1_V1;

class Playarea1_View1 : public eng::Layer {
public:
    // Props are tagged 1 to 8 on the layer; their pop-in and wobble carry
    // these action tags, so a wobble can restart without freezing the pop-in.
    static constexpr int kFirstPropTag = 1;
    static constexpr int kLastPropTag = 8;
    static constexpr int kPopInActionTag = 71;
    static constexpr int kWobbleActionTag = 72;

    static eng::Scene* scene();
    static Playarea1_View1* create();
    bool init() override;

    void Change_Mamma_Animation(float dt = 0);
    void EyeAnimation(float dt = 0);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "Playarea1_View1"; }

    // ---- for tests and the runner ----
    eng::Sprite* prop(int tag) const;
    eng::Sprite* card() const { return invitationCard; }
    eng::Sprite* completionButton() const { return completeButton; }
    eng::SkeletonAnimation* mummyNode() const { return mummy; }
    eng::SkeletonAnimation* boyNode() const { return boy; }
    eng::SkeletonAnimation* girlNode() const { return girl; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    eng::Vec2 designPoint(const eng::TouchSet& touches) const;
    eng::Sprite* createProp(const char* file, float x, float y, int tag);

    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;
    eng::Sprite* leftCurtain = nullptr;
    eng::Sprite* rightCurtain = nullptr;
    eng::Sprite* bluePencil = nullptr;
    eng::Sprite* brownPencil = nullptr;
    eng::Sprite* colourBrush = nullptr;
    eng::Sprite* glue = nullptr;
    eng::Sprite* paper1 = nullptr;
    eng::Sprite* paper2 = nullptr;
    eng::Sprite* paper3 = nullptr;
    eng::Sprite* scissors = nullptr;
    eng::Sprite* tableShadow = nullptr;
    eng::Sprite* table = nullptr;
    eng::Sprite* invitationCard = nullptr;
    eng::Sprite* completeButton = nullptr;
    eng::SkeletonAnimation* mummy = nullptr;
    eng::SkeletonAnimation* boy = nullptr;
    eng::SkeletonAnimation* girl = nullptr;
};
