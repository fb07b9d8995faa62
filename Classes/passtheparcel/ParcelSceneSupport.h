#pragma once
// Small pieces the pass-the-parcel scenes share: where a touch lands in design
// space, the touch log, and swapping a sprite's picture.
#include "platform/base/Geometry.h"
#include "platform/touch/Touch.h"

namespace eng {
class Sprite;
}

namespace parcel {

// The first touch of the set in design space (origin bottom left). The set
// must not be empty.
eng::Vec2 designPoint(const eng::TouchSet& touches);

// The release log of every scene of the level: a rule, the point, a rule.
void logTouchPoint(eng::Vec2 point);

// Shows another picture on the sprite in the sprite's frame (a missing file
// shows the engine's placeholder).
void showPicture(eng::Sprite* sprite, const char* file);

} // namespace parcel
