#pragma once
// The living room of the pass-the-parcel level: fourteen props that three
// scenes build, pop up with a jelly and (in two of them) let the child tap.
//
// The props start flat (scale X x 0), so they cannot be hit until their
// pop-up has begun. A tap goes to the first prop of the scene's order whose
// box holds the point and that has no action running; a prop that is still
// bouncing or swinging passes the tap on down the order. The bag never
// reacts.
//
// The scenery owns nothing: the sprites are children of the scene's layer.
#include "platform/base/Geometry.h"

#include <array>
#include <span>

namespace eng {
class Node;
class Sprite;
} // namespace eng

class LivingRoomScenery {
public:
    // In creation order.
    enum Prop {
        Sofa,
        Lamp,
        Bag,
        Tv,
        Football,
        ToysTable,
        FrameDed,
        FrameMom,
        FrameSide,
        Beg,
        Toy,
        Cap01,
        Cap02,
        Cap03,
        kPropCount
    };

    // The tap orders of the intro and of the passing game.
    static std::span<const Prop> introOrder();
    static std::span<const Prop> passingOrder();

    // Adds the flat props to `parent`; the football goes at `footballZ`.
    void build(eng::Node* parent, int footballZ = 1);
    // The staggered jelly pop-up, 0.1 to 0.8 s after the call.
    void popUp() const;
    // The first idle prop of `order` under the point reacts; false when none did.
    bool tap(eng::Vec2 point, std::span<const Prop> order) const;

    eng::Sprite* prop(Prop which) const { return props_[which]; }

private:
    void react(Prop which) const;

    std::array<eng::Sprite*, kPropCount> props_{};
};
