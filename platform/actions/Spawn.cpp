/*
 * Drives a group of actions on one target, all started together in startWithTarget. Frame time
 * reaches them through stepBy, which hands each one the same dt and stops it as it finishes;
 * update instead scales one progress value to each action's own length. stopped_ runs parallel to
 * actions_ and records which ones have already been stopped.
 */
#include "platform/actions/Spawn.h"

#include "platform/actions/ActionManager.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
    return createWith<Spawn>(std::vector<Action*>(actions));
}

Spawn* Spawn::create(const std::vector<Action*>& actions) { return createWith<Spawn>(actions); }

bool Spawn::init(const std::vector<Action*>& actions) {
    double longest = 0;
    for (Action* a : actions) {
        if (!a) {
            logError("Spawn: a null action was left out");
            continue;
        }
        actions_.emplace_back(a);
        longest = std::max(longest, a->duration());
    }
    stopped_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clearing the flags lets a spawn that has finished be run again in full.
    std::fill(stopped_.begin(), stopped_.end(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!stopped_[i]) {
            actions_[i]->stop();
            stopped_[i] = true;
        }
    ActionInterval::stop();
}

double Spawn::stepBy(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    bool running = false;
    // Starts at the full dt, so a spawn with no actions finishes at once and gives all its time
    // back.
    double left = dt;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (stopped_[i]) continue;
        Action* a = actions_[i].get();
        // Each action gets the whole dt, not what another left over. If dt is 1 and two actions
        // finish with 0.6 and 0.3 left, the spawn returns 0.3.
        const double l = a->stepBy(dt);
        if (ActionManager::instance().isStepCancelled()) return 0;
        if (!a->isDone()) {
            running = true;
            continue;
        }
        // The last to finish is the longest, and it leaves the least over.
        left = std::min(left, l);
        a->stop();
        // Later frames skip this action, and stop() will not stop it a second time.
        stopped_[i] = true;
    }
    if (running) return 0;
    done_ = true;
    return left;
}

void Spawn::update(float t) {
    // Progress over an infinite duration has no time point to hand to the actions.
    if (!std::isfinite(duration_)) return;
    for (auto& a : actions_) {
        const double length = a->duration();
        float local = 1;
        if (t != 1 && length > 0) {
            // With lengths 2 and 4, t = 0.25 is time 1 and gives the shorter action 0.5; t = 0.75
            // is time 3 and gives 1.5, clamped to 1. An action as long as the spawn is not
            // clamped, so overshoot reaches it.
            local = float(double(t) * duration_ / length);
            if (length < duration_) local = std::min(local, 1.0f);
        }
        a->update(local);
        if (ActionManager::instance().isStepCancelled()) return;
    }
}

Spawn* Spawn::clone() const {
    std::vector<Action*> copies;
    copies.reserve(actions_.size());
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<Action*> reversed;
    reversed.reserve(actions_.size());
    for (const auto& a : actions_) {
        auto* interval = dynamic_cast<ActionInterval*>(a.get());
        if (!interval) {
            logError("Spawn::reverse: an action of no fixed duration has no reverse");
            return nullptr;
        }
        ActionInterval* r = interval->reverse(); // logs why when it fails
        if (!r) return nullptr;
        // An action of 1 second in a spawn of 3 ran from 0 to 1, so its reverse must run from 2 to
        // 3: it waits 2 first. The longest needs no delay and is added as it is.
        const double wait = duration_ - r->duration();
        reversed.push_back(wait > 0 ? static_cast<Action*>(Sequence::create({DelayTime::create(wait), r})) : r);
    }
    return create(reversed);
}

} // namespace eng
