/*
 * Loops an inner action without end, passing the time left from one round into the next. The inner
 * action is restarted as soon as a round finishes, before any return, so it is running between
 * frames and stop() can stop it without a flag. Control leaves the loop when the time is used up
 * or the step is cancelled.
 */
#include "platform/actions/RepeatForever.h"

#include "platform/actions/ActionManager.h"
#include "platform/base/Log.h"

#include <limits>

namespace eng {

RepeatForever* RepeatForever::create(ActionInterval* action) { return createWith<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        logError("RepeatForever: null action");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

double RepeatForever::duration() const { return std::numeric_limits<double>::infinity(); }

double RepeatForever::stepBy(double dt) {
    for (;;) {
        // With 1 s rounds, a 2.5 s frame finishes two and leaves the third at 0.5 s.
        dt = inner_->stepBy(dt);
        // Tested first, so a cancelled step does not restart the inner action.
        if (ActionManager::instance().isStepCancelled()) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        inner_->startWithTarget(target_);
        // A round that takes no time would go round for ever within one frame.
        if (inner_->duration() <= 0 || dt <= 0) return 0;
    }
}

RepeatForever* RepeatForever::clone() const {
    auto* copy = dynamic_cast<ActionInterval*>(inner_->clone());
    return copy ? create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

} // namespace eng
