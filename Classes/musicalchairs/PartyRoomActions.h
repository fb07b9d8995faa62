#pragma once
// What the three party-room scenes of the musical-chairs levels share: design
// points on the window, flat props that pop up later, and the tap reactions of
// the room's furniture.
//
// A tap reaction is only started on a node that runs no action at all (see
// isIdle), so a prop that is still popping up or swinging ignores the tap and
// the scene's next test gets its chance.
#include "platform/base/Geometry.h"
#include "platform/touch/Touch.h"

namespace eng {
class Action;
class Node;
class Sprite;
} // namespace eng

class PartyRoomActions {
public:
    PartyRoomActions() = delete;

    // A design point in window coordinates (see WindowFactors).
    static eng::Vec2 at(float x, float y);
    static eng::Vec2 at(eng::Vec2 design) { return at(design.x, design.y); }

    // The first touch of the set in design space (the set must not be empty).
    static eng::Vec2 designPoint(const eng::TouchSet& touches);
    // No action runs on the node.
    static bool isIdle(const eng::Node* node);
    // The node's box holds the point and the node is idle.
    static bool idleHit(const eng::Node* node, eng::Vec2 point);

    // A sprite of `file` at the design point, added to `parent` at `z`,
    // flattened to scale (X, 0) so a jelly can pop it up.
    static eng::Sprite* flatProp(eng::Node* parent, const char* file, eng::Vec2 anchor, float x, float y, int z);

    // The lamp's swing, from rotation 0 (the caller resets it): to 35
    // (bounce-out), 40, -10, two small shakes, back to 0.
    static eng::Action* lampSwing();
    // A wobble to `degrees` in `outSeconds`, to -`degrees` in `swingSeconds`
    // (both back-out) and to 0 in `backSeconds` (back-in).
    static eng::Action* wobble(float degrees, float outSeconds, float swingSeconds, float backSeconds);
    // A picture frame's wobble: 10, -10, 0 in 0.8 s.
    static eng::Action* frameWobble() { return wobble(10, 0.2f, 0.4f, 0.2f); }
    // After `delay`, a tilt to `degrees` in `outSeconds` (back-out) and back
    // to 0 in `backSeconds` (back-in).
    static eng::Action* tilt(float delay, float degrees, float outSeconds, float backSeconds);
    // Three hops of 20 Y in 1 s, ending where the ball started.
    static eng::Action* ballBounce();
    // An endless pulse: to `high` in `seconds`, to `low` in `seconds`.
    static eng::Action* pulse(float highX, float highY, float lowX, float lowY, float seconds);
};
