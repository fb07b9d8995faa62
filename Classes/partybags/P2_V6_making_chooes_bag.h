#pragma once
// Level 3's second scene: six party bags drop onto the screen one after
// another and the child taps one. Its number goes to the bag workshop in
// `check_bag`, a star burst and a praise line follow, and the workshop opens
// 3 s after the tap. The back key returns to the level map.
//
// Touch comes on at 2.5 s, while the last bag is still falling (it lands at
// 3 s and can be picked in flight). A tap between the bags does nothing;
// where two bags overlap the lower number wins. One pick switches touch off
// for good. No completion button, no music.
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

namespace eng {
class ParticleSystem;
class Sprite;
} // namespace eng
class SettingPanel;

// The bag picked last, 1 to 6 (0 until the first pick). It outlives the
// level, so the workshop finds the last choice even on a later visit.
extern int check_bag;
// The scene's setting panel (not owning).
extern SettingPanel* Setting14;

class P2_V6_making_chooes_bag : public eng::Layer {
public:
    static constexpr int kBagCount = 6;

    static eng::Scene* scene();
    static P2_V6_making_chooes_bag* create();
    bool init() override;

    void settouch(float dt);
    void vocal_main(float dt);
    void replace_sceane(float dt);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "P2_V6_making_chooes_bag"; }

    // The voice line for an index, or null when there is none.
    static const char* voiceLineFor(int voiceIndex);

    // ---- for tests and the runner ----
    // 1 to 6.
    eng::Sprite* bag(int number) const { return number >= 1 && number <= kBagCount ? bags[number - 1] : nullptr; }
    eng::ParticleSystem* pickBurst() const { return pickParticle; }
    int getVoiceIndex() const { return voiceIndex; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    eng::Vec2 designPoint(const eng::TouchSet& touches) const;

    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;
    eng::Sprite* bags[kBagCount] = {};
    eng::ParticleSystem* pickParticle = nullptr;
    int voiceIndex = 0;
};
