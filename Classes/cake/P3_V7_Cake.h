#pragma once
// Level 4's opening scene: the cake is announced.
//
// Two picture frames hang on the wall; a table and its seven objects pop up
// one after another (starting from 0.4 s to 2.2 s, all in by 2.5 s); mummy
// walks in from the left (3 s), the boy and the girl from the right (1 s to
// 4 s); the level title in the current language
// drops from above (3 s to 5 s) and two voice lines (2 s, 5 s) announce the
// cake. At 8 s the completion particles burst at the top and the completion
// button pops up and pulses; its tap fades in one second to the kitchen.
// The scene leaves the music alone.
//
// Touch is on from set-up, with no entry lock: the frames, the table and its
// objects start flat (zero height) and the button at scale 0, so none can be
// hit before it has popped in. A frame or an object reacts only while it runs
// no action, so a tap during its pop-in, swing or hop does nothing; a busy
// object lets the tap through to the objects after it. The frames are tested
// before the button, the button before the objects. Every button tap replays
// its sound and shrink; the kitchen opens once, 0.2 s after the first.
//
// Mummy idles without blinking; each child, from its arrival, blinks on a
// timer (boy 2.5 s, girl 3 s) and holds the blink's last pose in between.
// The back key stops every effect and returns to the level map at once.
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

#include <string>

namespace eng {
class SkeletonAnimation;
class Sprite;
} // namespace eng
class ParticleSetup;
class SettingPanel;

// The scene's setting panel and particle helper (not owning).
extern SettingPanel* Setting;
extern ParticleSetup* Particle_P3_V7;

class P3_V7_Cake : public eng::Layer {
public:
    static constexpr int kTableObjectCount = 7;
    static constexpr int kCompleteTag = 5556;

    static eng::Scene* scene();
    static P3_V7_Cake* create();
    bool init() override;

    // The title picture for a language id; ids without a picture of their
    // own (German, English, anything unknown) get the English one.
    static const char* titlePicture(int languageId);
    // The voice line of a number (1 or 2), or null for any other.
    static const char* vocalFile(int number);

    void Create_Table();
    void Entry_Effects(float dt = 0);
    void Mom_Idle();
    void Boy_1_Idle();
    void Girl_1_Idle();
    void Boy_1_EyeBlink(float dt = 0);
    void Girl_1_EyeBlink(float dt = 0);
    void Complete_On(float dt = 0);
    void Vocal(int number);
    void Navigate(float dt = 0);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "P3_V7_Cake"; }

    // ---- for tests and the runner ----
    eng::Sprite* titleSprite() const { return title; }
    eng::Sprite* tableSprite() const { return table; }
    // Objects 1 to 7; null for any other number.
    eng::Sprite* tableObject(int number) const;
    eng::Sprite* dadFrame() const { return frameDad; }
    eng::Sprite* momFrame() const { return frameMom; }
    eng::Sprite* completionButton() const { return completeButton; }
    eng::SkeletonAnimation* momNode() const { return mom; }
    eng::SkeletonAnimation* boyNode() const { return boy; }
    eng::SkeletonAnimation* girlNode() const { return girl; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    void recordTouch(const eng::TouchSet& touches);
    void swing(eng::Sprite* frame);
    void vocalAfter(int number, float delay);

    eng::Vec2 touchPoint;
    eng::Sprite* background = nullptr;
    eng::Sprite* table = nullptr;
    eng::Sprite* tableObjects[kTableObjectCount] = {};
    eng::Sprite* frameDad = nullptr;
    eng::Sprite* frameMom = nullptr;
    eng::Sprite* completeButton = nullptr;
    eng::SkeletonAnimation* mom = nullptr;
    eng::SkeletonAnimation* boy = nullptr;
    eng::SkeletonAnimation* girl = nullptr;
    eng::Sprite* title = nullptr;
};
