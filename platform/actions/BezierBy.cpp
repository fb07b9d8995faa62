/*
 * Moves a node along a cubic curve kept as offsets: BezierTo::pointAt evaluates it from the
 * origin, and the position read at the start is added.
 */
#include "platform/actions/BezierBy.h"

#include "platform/actions/BezierTo.h"
#include "platform/scene/Node.h"

namespace eng {

BezierBy* BezierBy::create(double duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return createWith<BezierBy>(duration, control1, control2, end);
}

bool BezierBy::init(double duration, Vec2 control1, Vec2 control2, Vec2 end) {
    c1_ = control1;
    c2_ = control2;
    end_ = end;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Sets an absolute position, so a move made by other code between steps is overwritten.
void BezierBy::update(float t) {
    target_->setPosition(start_ + BezierTo::pointAt(Vec2(), c1_, c2_, end_, t));
}

BezierBy* BezierBy::clone() const { return create(duration_, c1_, c2_, end_); }

// For example, controls (1, 2) and (3, 2) with end (4, 0) become (-1, 2) and (-3, 2) with end (-4,
// 0).
BezierBy* BezierBy::reverse() const {
    // Seen from the end point: the control points swap and shift by -end.
    return create(duration_, c2_ - end_, c1_ - end_, Vec2() - end_);
}

} // namespace eng
