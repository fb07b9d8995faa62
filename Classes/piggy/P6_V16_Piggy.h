#pragma once
// Level 9's opening cut-scene: the living room pops in, the eight children
// walk in one after the other and take their places, mummy and papa arrive
// from either side, everybody idles and blinks in turn, the title drops in
// and the completion button shows with the completion particles. The button
// opens the piggy-bank scene at once; the back key returns to the level map.
// The three picture frames rock when tapped. No voice line, no music change.
//
// Timeline (seconds after set-up): 0.2 to about 1.6 the room pops in; the
// children leave every 1.5 s from 0 and walk 3 s (the last arrives at 13.5);
// the parents leave at 12 and walk 2 s; at 15 the blink rounds start (a boy
// or papa every 0.5 s, a girl or mummy a quarter second later) and the title
// starts to drop; at 16 the particles and the pulsing button.
//
// Touch is on from set-up: the frames cannot be hit while still at zero
// height, a frame that is popping in or rocking is passed over, and the
// button sits parked out of reach until 16 s.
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
extern SettingPanel* Setting6;
extern ParticleSetup* Particle_P6_V16;

class P6_V16_Piggy : public eng::Layer {
public:
    static constexpr int kCompleteButtonTag = 5556;

    static eng::Scene* scene();
    static P6_V16_Piggy* create();
    bool init() override;

    // The room's props and the title.
    void BG_Objects();
    void Entry_Effects(float dt = 0);
    void next_button_effect(float dt = 0);

    // End of each walk: the arrival's idle.
    void Char1_Boy_idle();
    void Char1_Girl_idle();
    void Char2_Boy_idle();
    void Char2_Girl_idle();
    void Char3_Boy_idle();
    void Char3_Girl_idle();
    void Char4_Boy_idle();
    void Char4_Girl_idle();
    void char_mom_idle();
    void char_papa_idle();

    // Each call blinks the next of boy1..boy4, papa (girl1..girl4, mummy).
    void char_Boy_Eye_Blink(float dt = 0);
    void char_Girl_Eye_Blink(float dt = 0);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "P6_V16_Piggy"; }

    // The title picture for a language id ("P6_V16_coin.png" for English and
    // any id outside 0 to 9).
    static const char* titlePicture(int languageId);

    // ---- for tests and the runner ----
    eng::Sprite* dadFrame() const { return frameDad; }
    eng::Sprite* momFrame() const { return frameMom; }
    eng::Sprite* otherFrame() const { return frameOther; }
    eng::Sprite* lampNode() const { return lamp; }
    eng::Sprite* lampLightNode() const { return lampLight; }
    eng::Sprite* tableNode() const { return table; }
    eng::Sprite* tvNode() const { return tv; }
    eng::Sprite* sofaNode() const { return sofa; }
    eng::Sprite* piggyNode() const { return piggyBank; }
    eng::Sprite* piggyShadowNode() const { return piggyShadow; }
    eng::Sprite* titleNode() const { return title; }
    eng::Sprite* completionButton() const { return completeButton; }
    eng::SkeletonAnimation* boy(int n) const;  // 1 to 4
    eng::SkeletonAnimation* girl(int n) const; // 1 to 4
    eng::SkeletonAnimation* mummyNode() const { return mummy; }
    eng::SkeletonAnimation* papaNode() const { return papa; }
    int nextBoyBlink() const { return boyBlinkIndex; }
    int nextGirlBlink() const { return girlBlinkIndex; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    eng::Vec2 layerPoint(const eng::TouchSet& touches) const;
    // A prop anchored at its bottom centre, flat until the entry pops it.
    eng::Sprite* flatProp(eng::Node* parent, const char* file, eng::Vec2 at, int z, eng::Vec2 anchor);
    // Rocks a frame unless it is already busy; true when it rocked.
    bool rock(eng::Sprite* frame);
    void createCast();

    eng::Vec2 touchPoint;
    eng::Sprite* background = nullptr;
    eng::Sprite* frameDad = nullptr;
    eng::Sprite* frameMom = nullptr;
    eng::Sprite* frameOther = nullptr;
    eng::Sprite* lampLight = nullptr;
    eng::Sprite* lamp = nullptr;
    eng::Sprite* table = nullptr;
    eng::Sprite* tv = nullptr;
    eng::Sprite* sofa = nullptr;
    eng::Sprite* piggyBank = nullptr;
    eng::Sprite* piggyShadow = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* completeButton = nullptr;
    int boyBlinkIndex = 0;
    int girlBlinkIndex = 0;
    eng::SkeletonAnimation* boy1 = nullptr;
    eng::SkeletonAnimation* boy2 = nullptr;
    eng::SkeletonAnimation* boy3 = nullptr;
    eng::SkeletonAnimation* boy4 = nullptr;
    eng::SkeletonAnimation* girl1 = nullptr;
    eng::SkeletonAnimation* girl2 = nullptr;
    eng::SkeletonAnimation* girl3 = nullptr;
    eng::SkeletonAnimation* girl4 = nullptr;
    eng::SkeletonAnimation* mummy = nullptr;
    eng::SkeletonAnimation* papa = nullptr;
};
