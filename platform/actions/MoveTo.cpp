#include "platform/actions/MoveTo.h"

#include "platform/scene/Node.h"

namespace eng {

MoveTo* MoveTo::create(double duration, Vec2 position) { return createWith<MoveTo>(duration, position); }

bool MoveTo::init(double duration, Vec2 position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Weighted on both ends rather than start + delta * t, so t = 1 lands on the
// end position bit for bit (scenes compare positions for equality).
void MoveTo::update(float t) { target_->setPosition(start_ * (1 - t) + end_ * t); }

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

} // namespace eng
