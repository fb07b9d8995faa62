/*
 * Wraps one action and converts time in both directions: dt is multiplied by the speed on the way
 * in, and leftover time is divided by it on the way out.
 */
#include "platform/actions/Speed.h"

#include "platform/base/Log.h"

#include <limits>

namespace eng {

Speed* Speed::create(Action* action, float speed) { return createWith<Speed>(action, speed); }

bool Speed::init(Action* action, float speed) {
    if (!action) {
        logError("Speed: null action");
        return false;
    }
    inner_ = action;
    setSpeed(speed);
    return true;
}

void Speed::setSpeed(float speed) {
    // Written as a negated test so that NaN, which fails every comparison, is also caught.
    if (!(speed >= 0)) {
        logError("Speed: speed %g taken as 0", double(speed));
        speed = 0;
    }
    speed_ = speed;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

bool Speed::isDone() const { return inner_->isDone(); }

double Speed::stepBy(double dt) {
    if (inner_->isDone()) return dt;
    // At speed 0 the frame is used up without moving the inner action, and the division below is
    // never reached. At speed 2, a dt of 0.5 steps it by 1.0, and 0.4 left over returns as 0.2.
    if (speed_ <= 0) return 0;
    // The inner action's own leftover is in its time; hand it back in ours.
    return inner_->stepBy(dt * speed_) / speed_;
}

void Speed::update(float t) { inner_->update(t); }

double Speed::duration() const {
    return speed_ > 0 ? inner_->duration() / speed_ : std::numeric_limits<double>::infinity();
}

Speed* Speed::clone() const { return create(inner_->clone(), speed_); }

} // namespace eng
