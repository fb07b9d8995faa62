#pragma once
// The card maker's sticker gestures: one finger moves the sticker, two fingers
// turn, pinch and move it together.
//
// Points are in the sticker's parent space (the full-window layer, so world
// coordinates); "previous" is where each finger was at its last move.
//
// Two fingers, in this order:
// - turn: the pair's angle from the vertical, clockwise like node rotation,
//   is atan2(p0.x - p1.x, p0.y - p1.y) in degrees. The first two-finger move
//   of a gesture only records it; every later one turns the sticker by the
//   change since the last move;
// - pinch: the new scale is the scale times the ratio of the finger
//   distances, taken only when it lies strictly inside (minScale, maxScale);
//   otherwise the sticker keeps its scale (so it never reaches a limit);
// - move: by the shift of the fingers' midpoint.
// One finger: the sticker moves by the finger's shift.
//
// end() forgets the recorded angle: a gesture lasts until any finger lifts.
#include "platform/base/Geometry.h"

namespace eng {
class Node;
}

class StickerGesture {
public:
    StickerGesture() = default;
    StickerGesture(float minScale, float maxScale) : minScale(minScale), maxScale(maxScale) {}

    void twoFingers(eng::Node& sticker, eng::Vec2 p0, eng::Vec2 p1, eng::Vec2 q0, eng::Vec2 q1);
    void oneFinger(eng::Node& sticker, eng::Vec2 p, eng::Vec2 q);
    void end() { angleKnown = false; }

    // The pair's angle from the vertical, clockwise, in degrees.
    static float fingerAngle(eng::Vec2 p0, eng::Vec2 p1);

    float getMinScale() const { return minScale; }
    float getMaxScale() const { return maxScale; }
    float getPreviousAngle() const { return previousAngle; }
    float getCurrentAngle() const { return currentAngle; }
    bool isAngleKnown() const { return angleKnown; }

private:
    float minScale = 0.5f;
    float maxScale = 1.5f;
    float previousAngle = 0;
    float currentAngle = 0;
    bool angleKnown = false;
};
