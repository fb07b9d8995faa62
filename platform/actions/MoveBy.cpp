/*
 * Shifts a node by a stored offset, working out both ends of the line from its position at each
 * start, so repeated runs add up.
 */
#include "platform/actions/MoveBy.h"

#include "platform/scene/Node.h"

namespace eng {

MoveBy* MoveBy::create(double duration, Vec2 offset) { return createWith<MoveBy>(duration, offset); }

bool MoveBy::init(double duration, Vec2 offset) {
    offset_ = offset;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + offset_;
}

// Weighting both ends makes t = 1 give end_ itself, free of the rounding that start plus a scaled
// offset could bring.
void MoveBy::update(float t) { target_->setPosition(start_ * (1 - t) + end_ * t); }

MoveBy* MoveBy::clone() const { return create(duration_, offset_); }

MoveBy* MoveBy::reverse() const { return create(duration_, Vec2(-offset_.x, -offset_.y)); }

} // namespace eng
