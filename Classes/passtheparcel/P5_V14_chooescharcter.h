#pragma once
// Level 8's second scene: the eight children walk in one after another and
// the child picks four of them, one tap each; each pick's portrait fills the
// next of four frames on the right. After the fourth the completion button
// drops in and opens the passing game.
//
// Set-up starts a new play: the level's round state is cleared (all but the
// parcel's spot, which carries over from the last play).
//
// Timeline: the children walk in during the first 13.5 s; touch comes on at
// 11.5 s, so the last two can be picked while they walk (a picked child stops
// where it is and hops). The banner drops and the prompt plays at 13.5 s.
// After the fourth pick touch pauses for 1 s.
//
// A picked child is tagged with its index + 100; a tap that lands on it first
// (in index order) does nothing, even when an unpicked child lies beneath.
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

#include <array>
#include <string>

namespace eng {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
} // namespace eng
class SettingPanel;

// The scene's setting panel (not owning).
extern SettingPanel* Setting17;

class P5_V14_chooescharcter : public eng::Layer {
public:
    static constexpr int kCompleteButtonTag = 5556;
    static constexpr int kChildCount = 8;
    static constexpr int kSlotCount = 4;
    static constexpr int kPickedTag = 100;

    static eng::Scene* scene();
    static P5_V14_chooescharcter* create();
    bool init() override;

    void create_playarea();
    void set_Characters();

    void vocal_main(float dt = 0);
    void settouch(float dt = 0);

    // Arrival callbacks, by child index 0 to 7: Boy_1, Girl_1, Boy_2, Girl_2,
    // Boy_3, Girl_3, Boy_4, Girl_4.
    void Char_Boy_1_EyeBlink(float dt = 0);
    void Char_Girl_1_EyeBlink(float dt = 0);
    void Char_Boy_2_EyeBlink(float dt = 0);
    void Char_Girl_2_EyeBlink(float dt = 0);
    void Char_Boy_3_EyeBlink(float dt = 0);
    void Char_Girl_3_EyeBlink(float dt = 0);
    void Char_Boy_4_EyeBlink(float dt = 0);
    void Char_Girl_4_EyeBlink(float dt = 0);
    // The blinks that repeat once a child has arrived.
    void Char_Boy_1_EyeBlink1(float dt = 0);
    void Char_Girl_1_EyeBlink1(float dt = 0);
    void Char_Boy_2_EyeBlink1(float dt = 0);
    void Char_Girl_2_EyeBlink1(float dt = 0);
    void Char_Boy_3_EyeBlink1(float dt = 0);
    void Char_Girl_3_EyeBlink1(float dt = 0);
    void Char_Boy_4_EyeBlink1(float dt = 0);
    void Char_Girl_4_EyeBlink1(float dt = 0);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "P5_V14_chooescharcter"; }

    // The "choose" banner for a language id (English for any unknown id).
    static const char* bannerFor(int languageId);
    // Where child `index` stops walking (design units).
    static eng::Vec2 targetOf(int index);

    // ---- for tests and the runner ----
    eng::SkeletonAnimation* child(int index) const { return kids[index]; }
    eng::Sprite* slot(int k) const { return slots[k - 1]; } // k = 1 to 4
    eng::Sprite* completionButton() const { return completeButton; }
    eng::Sprite* bannerNode() const { return banner; }
    int nextSlotToFill() const { return nextSlot; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    void arrive(int index);
    void blinkAgain(int index);
    void pick(int index);

    eng::Vec2 touchPoint;
    eng::Sprite* background = nullptr;
    int vocalStep = 0;
    eng::ParticleSystem* particles = nullptr;
    std::array<eng::Sprite*, kSlotCount> slots{};
    eng::Sprite* completeButton = nullptr;
    eng::Sprite* banner = nullptr;
    int nextSlot = 0;
    std::array<eng::SkeletonAnimation*, kChildCount> kids{};
    std::array<eng::Vec2, kChildCount> targets{};
    std::array<eng::Vec2, kChildCount> starts{};
};
