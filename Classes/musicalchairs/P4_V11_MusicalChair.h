#pragma once
// Level 7, the first scene: the musical-chairs intro.
//
// Papa stands in the room and the eight children sit on eight stools. The
// props pop up one after another (0.3 to 1.8 s), the title in the current
// language drops in from above (2 to 4 s), a voice announces the game (5 s),
// and at 8 s the completion particles burst and the completion button starts
// to pulse. Tapping it pops the button on top of its pulse, bursts the
// particles again and, 2 s later, fades into the chairs room in one second.
// The back key stops every effect and returns to the level map at once.
// Nothing is stored here.
//
// Touch is off until 1.8 s. A tap goes to the first prop, in a fixed order,
// whose box holds it and that runs no action (so a prop still popping up,
// hopping or wobbling lets the tap fall through to the next one); the
// completion button is tested after the props whatever they did, and has no
// box to hit until its pulse has grown it from scale 0.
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
extern SettingPanel* Setting4;
extern ParticleSetup* particle_P4_V11;

class P4_V11_MusicalChair : public eng::Layer {
public:
    static constexpr int kStoolCount = 8;

    // The room's props, in the order they are built.
    enum class Prop {
        FrameDad, FrameMom, SideFrame, Beg, Cap1, Cap2, Cap3, Bag, Toy,
        Sofa, Lamp, ToysTable, Football, RadioTable, Radio, Count
    };
    // The seated children, in the order of their blink callbacks.
    enum class Kid { Boy1, Boy2, Boy3, Boy4, Girl1, Girl2, Girl3, Girl4, Count };

    static eng::Scene* scene();
    static P4_V11_MusicalChair* create();
    bool init() override;

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    // ---- timers and action callbacks ----
    void BG_Objects();
    void set_Characters();
    void Entry_Effects(float dt = 0);
    void Touch_On(float dt = 0);
    void First_Sound(float dt = 0);
    // The completion button starts to pulse.
    void Complete_ON();
    // Into the chairs room.
    void Navigate(float dt = 0);
    void Char_Papa_EyeBlink(float dt = 0);
    void Char_Boy_1_EyeBlink(float dt = 0);
    void Char_Boy_2_EyeBlink(float dt = 0);
    void Char_Boy_3_EyeBlink(float dt = 0);
    void Char_Boy_4_EyeBlink(float dt = 0);
    void Char_Girl_1_EyeBlink(float dt = 0);
    void Char_Girl_2_EyeBlink(float dt = 0);
    void Char_Girl_3_EyeBlink(float dt = 0);
    void Char_Girl_4_EyeBlink(float dt = 0);

    // The title picture of a language id (English for any id without one).
    static const char* titlePictureFor(int languageId);

    std::string typeName() const override { return "P4_V11_MusicalChair"; }

    // ---- for tests and the runner ----
    eng::Sprite* prop(Prop p) const;
    eng::Sprite* titleSprite() const { return title; }
    eng::Sprite* stool(int i) const { return i >= 0 && i < kStoolCount ? stools[i] : nullptr; }
    eng::SkeletonAnimation* kid(Kid k) const;
    eng::SkeletonAnimation* papaNode() const { return papa; }
    eng::Sprite* completionButton() const { return completeButton; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    friend struct P4_V11_MusicalChairTables;

    // The tap reactions of the props; false when none took the tap.
    bool propsReact(eng::Vec2 p);
    void seatedBlink(eng::SkeletonAnimation* child);

    eng::Vec2 touchPoint;
    eng::Sprite* background = nullptr;
    eng::Sprite* frameDad = nullptr;
    eng::Sprite* frameMom = nullptr;
    eng::Sprite* sideFrame = nullptr;
    eng::Sprite* beg = nullptr;
    eng::Sprite* cap1 = nullptr;
    eng::Sprite* cap2 = nullptr;
    eng::Sprite* cap3 = nullptr;
    eng::Sprite* bag = nullptr;
    eng::Sprite* toy = nullptr;
    eng::Sprite* sofa = nullptr;
    eng::Sprite* lamp = nullptr;
    eng::Sprite* toysTable = nullptr;
    eng::Sprite* football = nullptr;
    eng::Sprite* radioTable = nullptr;
    eng::Sprite* radio = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* stools[kStoolCount] = {};
    eng::SkeletonAnimation* boy1 = nullptr;
    eng::SkeletonAnimation* boy2 = nullptr;
    eng::SkeletonAnimation* boy3 = nullptr;
    eng::SkeletonAnimation* boy4 = nullptr;
    eng::SkeletonAnimation* girl1 = nullptr;
    eng::SkeletonAnimation* girl2 = nullptr;
    eng::SkeletonAnimation* girl3 = nullptr;
    eng::SkeletonAnimation* girl4 = nullptr;
    eng::SkeletonAnimation* papa = nullptr;
    eng::Sprite* completeButton = nullptr;
};
