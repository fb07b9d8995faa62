#pragma once
// The factors that take the game's 1024 x 768 design units to the window:
// X = window width / 1024, Y = window height / 768, both 1 under the design
// size. Scenes place and scale everything through them, so a layout written
// for the design size fills any window.
#include "platform/base/Geometry.h"

struct WindowFactors {
    float X = 1, Y = 1;

    // The factors of the director's window as it is now. Read them afresh
    // rather than keeping a copy across scenes: the window may have changed.
    static WindowFactors current();

    // (X + Y) / 2: the one scale for pictures that must keep their shape
    // (buttons, photos, stickers) on a window of another aspect.
    float avg() const { return (X + Y) / 2; }

    // A design point in window units: (x X, y Y).
    eng::Vec2 at(float x, float y) const { return {x * X, y * Y}; }
    eng::Vec2 at(eng::Vec2 design) const { return at(design.x, design.y); }
};
