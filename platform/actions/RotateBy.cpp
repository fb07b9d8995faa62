/*
 * Turns a node by a stored angle, fixing start and end from its rotation at each start.
 */
#include "platform/actions/RotateBy.h"

#include "platform/scene/Node.h"

namespace eng {

RotateBy* RotateBy::create(double duration, float degrees) { return createWith<RotateBy>(duration, degrees); }

bool RotateBy::init(double duration, float degrees) {
    angle_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The sum is not wrapped to one turn, so 720 degrees makes two full turns and 350 plus 20 ends
    // at 370.
    end_ = start_ + angle_;
}

void RotateBy::update(float t) { target_->setRotation(start_ * (1 - t) + end_ * t); }

RotateBy* RotateBy::clone() const { return create(duration_, angle_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -angle_); }

} // namespace eng
