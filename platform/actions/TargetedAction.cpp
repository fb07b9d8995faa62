/*
 * Forwards starting, stepping, progress and stopping to an inner action, which is started on the
 * stored node instead of the one passed in. The outer action keeps its own elapsed time and done
 * flag, so a parent can treat it like any other interval.
 */
#include "platform/actions/TargetedAction.h"

#include "platform/actions/ActionManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace eng {

TargetedAction* TargetedAction::create(Node* target, Action* action) {
    return createWith<TargetedAction>(target, action);
}

TargetedAction::~TargetedAction() = default;

bool TargetedAction::init(Node* target, Action* action) {
    if (!target || !action) {
        // The message names one culprit only: when both are null, it reports the node.
        logError("TargetedAction: null %s", target ? "action" : "node");
        return false;
    }
    forced_ = target;
    inner_ = action;
    return initWithDuration(action->duration());
}

void TargetedAction::startWithTarget(Node* target) {
    // The base class still gets the node it was run on; only the inner action is redirected.
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(forced_.get());
}

void TargetedAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

double TargetedAction::stepBy(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    const double left = inner_->stepBy(dt);
    if (ActionManager::instance().isStepCancelled()) return 0;
    if (!inner_->isDone()) return 0;
    // Finishing does not stop the inner action; that waits for stop().
    done_ = true;
    return left;
}

void TargetedAction::update(float t) { inner_->update(t); }

TargetedAction* TargetedAction::clone() const { return create(forced_.get(), inner_->clone()); }

TargetedAction* TargetedAction::reverse() const {
    auto* interval = dynamic_cast<ActionInterval*>(inner_.get());
    ActionInterval* r = interval ? interval->reverse() : nullptr;
    // An inner action that is not an ActionInterval gives null here without a log line.
    return r ? create(forced_.get(), r) : nullptr;
}

} // namespace eng
