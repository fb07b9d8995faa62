/*
 * Moves a node along a cubic curve in absolute coordinates, from the position read when the action
 * starts; pointAt holds the formula and BezierBy uses it too.
 */
#include "platform/actions/BezierTo.h"

#include "platform/scene/Node.h"

namespace eng {

BezierTo* BezierTo::create(double duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return createWith<BezierTo>(duration, control1, control2, end);
}

bool BezierTo::init(double duration, Vec2 control1, Vec2 control2, Vec2 end) {
    c1_ = control1;
    c2_ = control2;
    end_ = end;
    return initWithDuration(duration);
}

// The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vec2 BezierTo::pointAt(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t) {
    // Bernstein form: at t = 1 every weight but the last is exactly 0.
    const float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) { target_->setPosition(pointAt(start_, c1_, c2_, end_, t)); }

// start_ is not carried over; the copy reads its own when it starts.
BezierTo* BezierTo::clone() const { return create(duration_, c1_, c2_, end_); }

} // namespace eng
