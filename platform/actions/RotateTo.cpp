#include "platform/actions/RotateTo.h"

#include "platform/scene/Node.h"

#include <cmath>

namespace eng {

RotateTo* RotateTo::create(double duration, float degrees) { return createWith<RotateTo>(duration, degrees); }

bool RotateTo::init(double duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    float turn = std::fmod(end_ - start_, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    turn_ = turn;
}

// start + turn may differ from the asked angle by whole turns; the last
// update writes the asked angle itself, which looks the same.
void RotateTo::update(float t) { target_->setRotation(t == 1 ? end_ : start_ + turn_ * t); }

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

} // namespace eng
