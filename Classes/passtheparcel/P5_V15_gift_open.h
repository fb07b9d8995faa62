#pragma once
// Level 8's unwrapping scene: the child who held the parcel when the music
// stopped takes one layer off. The parcel stands large in the middle of the
// living room and breathes; the first tap stills it, the second opens it: the
// wrapping tears in five frames, three scraps fly to the floor and the next,
// smaller parcel grows in its place (on the seventh layer, the toy). Two
// seconds after the opening the passing game opens again, one layer thinner.
//
// The layer is `check_gift` on entry (1 to 7). The toy is drawn anew on every
// entry; the seventh entry's draw is the toy that the final shows.
//
// Touch is on from set-up (the parcel can be tapped while the room still
// pops up); only the parcel counts, the props take no taps here.
#include "Classes/passtheparcel/LivingRoomScenery.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

#include <array>
#include <string>

namespace eng {
class Sprite;
}
class SettingPanel;

// The scene's setting panel (not owning).
extern SettingPanel* Setting18;

class P5_V15_gift_open : public eng::Layer {
public:
    static constexpr int kLastLayer = 7;
    static constexpr int kToyCount = 13;
    static constexpr int kScrapCount = 3;

    static eng::Scene* scene();
    static P5_V15_gift_open* create();
    bool init() override;

    void BG_Objects();
    void Entry_Effects(float dt = 0);
    void Touch_On(float dt = 0);
    void change_view(float dt = 0);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "P5_V15_gift_open"; }

    // ---- for tests and the runner ----
    const LivingRoomScenery& room() const { return scenery; }
    eng::Sprite* parcelNode() const { return parcel; }
    eng::Sprite* shadowNode() const { return shadow; }
    eng::Sprite* scrap(int i) const { return scraps[i]; }
    eng::Sprite* nextParcelNode() const { return nextParcel; }
    eng::Sprite* nextShadowNode() const { return nextShadow; }
    eng::Sprite* toyNode() const { return toy; }
    int state() const { return openState; }
    int layerNumber() const { return layer; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    void open();

    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;
    LivingRoomScenery scenery;
    eng::Sprite* parcel = nullptr;
    eng::Sprite* shadow = nullptr;
    std::array<eng::Sprite*, kScrapCount> scraps{};
    eng::Sprite* nextParcel = nullptr;
    eng::Sprite* nextShadow = nullptr;
    eng::Sprite* toy = nullptr;
    int openState = 0;
    int layer = 0;
};
