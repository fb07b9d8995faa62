/*
 * Drives an inner action through update alone: the ease keeps the time, bends the progress and
 * passes it on.
 */
#include "platform/actions/ActionEase.h"

#include "platform/base/Log.h"

#include <cmath>

namespace eng {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        logError("Ease: null action");
        return false;
    }
    // An infinite duration would hold elapsed / duration at 0 for good.
    if (!std::isfinite(action->duration())) {
        logError("Ease: an endless action cannot be eased");
        return false;
    }
    inner_ = action;
    return initWithDuration(action->duration());
}

ActionInterval* ActionEase::innerClone() const { return dynamic_cast<ActionInterval*>(inner_->clone()); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Started here but not stepped, so the inner action's own elapsed time stays 0.
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

} // namespace eng
