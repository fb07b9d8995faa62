#pragma once
// Level 8's first scene: eight children sit round the living room, the mummy
// walks in with the wrapped parcel and three voice lines introduce the game.
// The child takes the parcel from her and drags it onto the circle on the
// floor; she walks back, the title drops in and the completion button opens
// the choosing scene.
//
// Timeline from set-up: props pop up from 0.1 s to 1.1 s; the mummy arrives at
// (926, 205) at 2 s, stands, walks to (587, 205) from 4 s to 6 s; voice lines
// at 1, 4 and 7 s; the hand's loop starts at 6 s and shows at 10 s with the
// prompt; touch comes on at 11 s.
//
// The parcel can be taken whenever the mummy is away from (926, 205). Lifting
// the finger leaves it where it is, still in hand, so the next move of any
// finger carries it on. Dropping it on the circle is the one way to the end:
// 2 s later the ending runs, and its completion button arrives 2.5 s after.
#include "Classes/passtheparcel/LivingRoomScenery.h"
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
extern SettingPanel* Setting16;

class P5_V13_PassTheParcel : public eng::Layer {
public:
    static constexpr int kCompleteButtonTag = 2017;
    static constexpr int kChildCount = 8;
    // The 20 x 20 circle the parcel is dropped on (lower-left corner).
    static constexpr eng::Rect kDropZone{411, 242, 20, 20};

    static eng::Scene* scene();
    static P5_V13_PassTheParcel* create();
    bool init() override;

    void BG_Objects();
    void Entry_Effects();
    void set_Characters();

    void change_mummy_ani(float dt = 0);
    void vocal_main(float dt = 0);
    void last_set_ani(float dt = 0);
    void Touch_On(float dt = 0);

    void Char_Boy_1_EyeBlink(float dt = 0);
    void Char_Boy_2_EyeBlink(float dt = 0);
    void Char_Boy_3_EyeBlink(float dt = 0);
    void Char_Boy_4_EyeBlink(float dt = 0);
    void Char_Girl_1_EyeBlink(float dt = 0);
    void Char_Girl_2_EyeBlink(float dt = 0);
    void Char_Girl_3_EyeBlink(float dt = 0);
    void Char_Girl_4_EyeBlink(float dt = 0);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "P5_V13_PassTheParcel"; }

    // The title picture for a language id (English for any unknown id).
    static const char* titleFor(int languageId);

    // ---- for tests and the runner ----
    const LivingRoomScenery& room() const { return scenery; }
    eng::Sprite* parcelNode() const { return parcel; }
    eng::Sprite* handNode() const { return hand; }
    eng::Sprite* titleNode() const { return title; }
    eng::Sprite* completionButton() const { return completeButton; }
    eng::SkeletonAnimation* mummyNode() const { return mummy; }
    eng::SkeletonAnimation* child(int k) const { return kids[k]; }
    bool isDragging() const { return dragging == 1; }
    int mummyStep() const { return mummyState; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    void blink(int k);
    // The mummy: clear, speed 0.5, then `animation` looping.
    void restartMummy(const char* animation);

    eng::Vec2 touchPoint;
    eng::Sprite* hand = nullptr;
    eng::Sprite* background = nullptr;
    LivingRoomScenery scenery;
    eng::Sprite* parcel = nullptr;
    eng::Sprite* completeButton = nullptr;
    eng::Sprite* title = nullptr;
    eng::ParticleSystem* particles = nullptr;
    int dragging = 0;
    int vocalStep = 0;
    int mummyState = 0;
    std::array<eng::SkeletonAnimation*, kChildCount> kids{};
    eng::SkeletonAnimation* mummy = nullptr;
    std::array<eng::Vec2, kChildCount> seats{};
};
