/*
 * Turns elapsed time into progress: stepBy adds dt and passes elapsed / duration to update, which
 * subclasses use to change the target. Starting again resets the state, so an action can be rerun.
 */
#include "platform/actions/Action.h"

#include "platform/base/Log.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(double d) {
    // A negative or NaN duration becomes 0.
    duration_ = d > 0 ? d : 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double ActionInterval::stepBy(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // With duration 0.5, elapsed 0.4 and dt 0.25, this calls update(1) and returns 0.15.
    if (elapsed_ >= duration_) {
        done_ = true;
        update(1.0f);
        return elapsed_ - duration_;
    }
    update(float(elapsed_ / duration_));
    return 0;
}

ActionInterval* ActionInterval::reverse() const {
    logError("Action::reverse: this action has no reverse");
    return nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
    duration_ = 0;
    executed_ = false;
    ActionInterval::startWithTarget(target);
}

void ActionInstant::update(float) {
    if (executed_) return;
    executed_ = true;
    execute();
}

} // namespace eng
