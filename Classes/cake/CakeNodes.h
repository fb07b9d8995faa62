#pragma once
// Node helpers shared by the cake scenes. Every place and scale a scene gives
// is in design units; these helpers multiply them by the window factors (see
// WindowFactors), which are 1 under the game's design size.
#include "platform/base/Geometry.h"

#include <functional>
#include <initializer_list>

namespace eng {
class Action;
class ActionInterval;
class Animate;
class Node;
class Sprite;
} // namespace eng

class CakeNodes {
public:
    CakeNodes() = delete;

    // Where a node out of play waits: far outside the window, still in the
    // scene, so its place can be read back.
    static constexpr eng::Vec2 kParked{100000, 100000};

    static constexpr eng::Vec2 kCentre{0.5f, 0.5f};
    static constexpr eng::Vec2 kBottomCentre{0.5f, 0.0f};
    static constexpr eng::Vec2 kTopCentre{0.5f, 1.0f};

    // A design point in window units.
    static eng::Vec2 at(float x, float y);
    static eng::Vec2 at(eng::Vec2 design) { return at(design.x, design.y); }

    // A sprite of `file` at the design point, with the anchor, added to the
    // parent at z. Its scale is (sx X, sy Y): (1, 0) makes it flat, to pop in.
    static eng::Sprite* sprite(eng::Node* parent, const char* file, eng::Vec2 design, eng::Vec2 anchor, int z,
                               float sx = 1, float sy = 1);

    // The picture of `file` through the texture cache; the sprite keeps its
    // frame (content size and rectangle).
    static void setPicture(eng::Sprite* sprite, const char* file);

    // One pass over the pictures, `seconds` each; the sprite keeps the last.
    static eng::Animate* frames(std::initializer_list<const char*> files, float seconds);

    // For ever: scale to (toX, toY) in `seconds`, then back to (backX, backY)
    // in `seconds` (window factors already applied by the caller).
    static eng::Action* pulse(float toX, float toY, float backX, float backY, float seconds);
    // The same, turning to `degrees` on the way out and back to 0.
    static eng::Action* pulse(float toX, float toY, float backX, float backY, float seconds, float degrees);

    // `fn` after `delay` seconds, as an action on the node that runs it.
    static eng::Action* after(float delay, std::function<void()> fn);

    // Stops the node's actions and moves it to kParked.
    static void park(eng::Node* node);
};
