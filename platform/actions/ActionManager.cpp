#include "platform/actions/ActionManager.h"

#include "platform/actions/Action.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace eng {

ActionManager& ActionManager::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static ActionManager& m = *new ActionManager();
    return m;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    if (paused) pausedTargets_[target] = 1;
    entries_.push_back(Entry{action, target, frame_, false});
    action->startWithTarget(target);
}

void ActionManager::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    if (stepping_ && stepIndex_ < entries_.size() && &e == &entries_[stepIndex_]) stepCancelled_ = true;
    Action* a = e.action;
    e.action = nullptr;
    a->release();
}

void ActionManager::removeAction(Action* action) {
    ++walking_;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].dead && entries_[i].action == action) {
            kill(entries_[i]);
            break;
        }
    --walking_;
    sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    ++walking_;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].dead && entries_[i].target == target) kill(entries_[i]);
    --walking_;
    pausedTargets_.erase(target);
    sweep();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    ++walking_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            kill(e);
            break;
        }
    }
    --walking_;
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    unsigned n = 0;
    for (const Entry& e : entries_)
        if (!e.dead && e.target == target) ++n;
    return n;
}

void ActionManager::pauseTarget(const Node* target) { pausedTargets_[target] = 1; }

void ActionManager::resumeTarget(const Node* target) { pausedTargets_.erase(target); }

void ActionManager::tick(float dt, uint64_t frame) {
    frame_ = frame;
    ticking_ = true;
    const bool anyPaused = !pausedTargets_.empty();
    const size_t count = entries_.size();
    // A reset from inside a step empties the list under the loop.
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.startFrame >= frame) continue;
        if (anyPaused && pausedTargets_.count(e.target)) continue;
        // The step may run game code that stops this action or frees its
        // node; both stay alive until the step returns.
        Action* action = e.action;
        Node* target = e.target;
        action->retain();
        target->retain();
        stepIndex_ = i;
        stepping_ = true;
        stepCancelled_ = false;
        action->stepBy(dt);
        stepping_ = false;
        stepCancelled_ = false;
        if (action->isDone() && i < entries_.size()) {
            Entry& again = entries_[i];
            if (!again.dead) {
                action->stop();
                kill(again);
            }
        }
        target->release();
        action->release();
    }
    ticking_ = false;
    compact();
}

// Releasing an action may free a node (one a targeted action or a call-back
// held), and that node's destructor comes back here to drop its own actions.
// The list is swept only when no loop over it is under way.
void ActionManager::sweep() {
    if (!ticking_ && walking_ == 0) compact();
}

void ActionManager::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
}

void ActionManager::reset() {
    ticking_ = false;
    stepping_ = false;
    stepCancelled_ = false;
    ++walking_;
    for (size_t i = 0; i < entries_.size(); ++i) kill(entries_[i]);
    --walking_;
    entries_.clear();
    pausedTargets_.clear();
    frame_ = 0;
}

} // namespace eng
