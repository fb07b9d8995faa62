#include "platform/actions/ActionManager.h"

#include "platform/actions/Action.h"
#include "platform/scene/Node.h"

namespace eng {

ActionManager& ActionManager::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static ActionManager& m = *new ActionManager();
    return m;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    Target& t = targets_[target];
    if (paused && !t.paused) {
        t.paused = true;
        ++pausedCount_;
    }
    const auto index = static_cast<uint32_t>(entries_.size());
    entries_.push_back(Entry{action, target, frame_, t.tail, kNone, false});
    if (t.tail != kNone) entries_[t.tail].next = index;
    else t.head = index;
    t.tail = index;
    ++t.live;
    action->startWithTarget(target);
}

void ActionManager::kill(size_t index) {
    Entry& e = entries_[index];
    if (e.dead) return;
    unlink(index, targets_.find(e.target));
}

void ActionManager::unlink(size_t index, TargetMap::iterator record) {
    Entry& e = entries_[index];
    e.dead = true;
    ++dead_;
    if (stepping_ && index == stepIndex_) stepCancelled_ = true;
    Action* a = e.action;
    e.action = nullptr;
    if (record != targets_.end()) {
        Target& t = record->second;
        if (e.prev != kNone) entries_[e.prev].next = e.next;
        else t.head = e.next;
        if (e.next != kNone) entries_[e.next].prev = e.prev;
        else t.tail = e.prev;
        if (--t.live == 0 && !t.paused) targets_.erase(record);
    }
    // Last: the release may free nodes whose destructors come back here and
    // grow the list under `e`.
    a->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    ++walking_;
    bool found = false;
    // The node it was run on knows it, unless game code moved it since.
    if (auto it = targets_.find(action->getOriginalTarget()); it != targets_.end()) {
        for (uint32_t i = it->second.head; i != kNone; i = entries_[i].next)
            if (entries_[i].action == action) {
                found = true;
                kill(i); // the loop ends here: the chain may be gone
                break;
            }
    }
    for (size_t i = 0; !found && i < entries_.size(); ++i)
        if (!entries_[i].dead && entries_[i].action == action) {
            found = true;
            kill(i);
        }
    --walking_;
    sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    ++walking_;
    // A kill takes the entry out of the chain and may free nodes, which come
    // back here: the record is looked up afresh each time, and actions started
    // meanwhile go too.
    for (;;) {
        auto it = targets_.find(target);
        if (it == targets_.end() || it->second.head == kNone) break;
        unlink(it->second.head, it);
    }
    --walking_;
    if (auto it = targets_.find(target); it != targets_.end()) {
        // Paused and running nothing: the record only kept the pause.
        if (it->second.paused) --pausedCount_;
        targets_.erase(it);
    }
    sweep();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    ++walking_;
    if (auto it = targets_.find(target); it != targets_.end()) {
        for (uint32_t i = it->second.head; i != kNone; i = entries_[i].next)
            if (entries_[i].action->getTag() == tag) {
                kill(i); // the loop ends here: the chain may be gone
                break;
            }
    }
    --walking_;
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (uint32_t i = it->second.head; i != kNone; i = entries_[i].next)
        if (entries_[i].action->getTag() == tag) return entries_[i].action;
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.live;
}

void ActionManager::setPaused(const Node* target, bool paused) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        if (paused) {
            targets_[target].paused = true;
            ++pausedCount_;
        }
        return;
    }
    Target& t = it->second;
    if (t.paused == paused) return;
    t.paused = paused;
    if (paused) {
        ++pausedCount_;
    } else {
        --pausedCount_;
        if (t.live == 0) targets_.erase(it);
    }
}

bool ActionManager::isPaused(const Node* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void ActionManager::pauseTarget(const Node* target) { setPaused(target, true); }

void ActionManager::resumeTarget(const Node* target) { setPaused(target, false); }

void ActionManager::tick(float dt, uint64_t frame) {
    frame_ = frame;
    ticking_ = true;
    const size_t count = entries_.size();
    // A reset from inside a step empties the list under the loop.
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.startFrame >= frame) continue;
        if (pausedCount_ > 0 && isPaused(e.target)) continue;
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
        if (action->isDone() && i < entries_.size() && !entries_[i].dead) {
            action->stop();
            kill(i);
        }
        target->release();
        action->release();
    }
    ticking_ = false;
    sweep();
}

// Releasing an action may free a node (one a targeted action or a call-back
// held), and that node's destructor comes back here to drop its own actions.
// The list is compacted only when no loop over it is under way, and only once
// dead entries outnumber live ones.
void ActionManager::sweep() {
    if (!ticking_ && walking_ == 0 && dead_ > entries_.size() - dead_) compact();
}

// Moves the live entries down over the dead ones and links every chain anew;
// a chain is restarted at the first of its node's entries met in this pass.
void ActionManager::compact() {
    ++compactions_;
    uint32_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry e = entries_[i];
        if (e.dead) continue;
        Target& t = targets_[e.target]; // every live entry's node has a record
        if (t.epoch != compactions_) {
            t.epoch = compactions_;
            t.head = t.tail = kNone;
        }
        e.prev = t.tail;
        e.next = kNone;
        if (t.tail != kNone) entries_[t.tail].next = kept;
        else t.head = kept;
        t.tail = kept;
        entries_[kept++] = e;
    }
    entries_.resize(kept);
    dead_ = 0;
}

void ActionManager::reset() {
    ticking_ = false;
    stepping_ = false;
    stepCancelled_ = false;
    ++walking_;
    for (size_t i = 0; i < entries_.size(); ++i) kill(i);
    --walking_;
    entries_.clear();
    dead_ = 0;
    targets_.clear();
    pausedCount_ = 0;
    frame_ = 0;
}

} // namespace eng
