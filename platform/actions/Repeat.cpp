/*
 * Plays an inner action a fixed number of rounds, driven either by time through stepBy() or by
 * progress through update(). Both routes count finished rounds in rounds_ and restart the inner
 * action between rounds, so startWithTarget() must come first to reset that count. innerRunning_
 * tells stop() whether the inner action still needs stopping.
 */
#include "platform/actions/Repeat.h"

#include "platform/actions/ActionManager.h"
#include "platform/base/Log.h"

#include <cmath>

namespace eng {

Repeat* Repeat::create(ActionInterval* action, unsigned times) { return createWith<Repeat>(action, times); }

bool Repeat::init(ActionInterval* action, unsigned times) {
    if (!action) {
        logError("Repeat: null action");
        return false;
    }
    inner_ = action;
    times_ = times;
    return initWithDuration(action->duration() * times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    rounds_ = 0;
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

double Repeat::stepBy(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    while (rounds_ < times_) {
        // The inner action returns the time it did not use, which feeds the next round: 2.5 s over
        // 1 s rounds finishes two and puts 0.5 s into the third.
        dt = inner_->stepBy(dt);
        // A cancelled step leaves before the round is counted or the inner action restarted.
        if (ActionManager::instance().isStepCancelled()) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        // Cleared before the break, so that stop() does not stop the inner action a second time
        // after the last round.
        innerRunning_ = false;
        if (++rounds_ == times_) break;
        inner_->startWithTarget(target_);
        innerRunning_ = true;
    }
    done_ = true;
    return dt;
}

void Repeat::update(float t) {
    if (times_ == 0) return;
    // Round r holds progress [r / times, (r + 1) / times); t = 1 ends the last round exactly.
    const double scaled = double(t) * times_;
    unsigned round = 0;
    float local = 1;
    if (t >= 1) {
        round = times_ - 1;
        // Past 1 the overshoot goes to the last round: 3 rounds at t = 1.1 give a local progress
        // of about 1.3.
        local = t == 1 ? 1.0f : float(scaled - round);
    } else if (scaled > 0) {
        round = unsigned(std::floor(scaled));
        local = float(scaled - round);
    } else {
        local = float(scaled);
    }
    auto& manager = ActionManager::instance();
    // Rounds skipped by a jump in progress are still finished and restarted in order, so
    // By-actions add up. With 3 rounds, t = 0.5 finishes round 0, then sets round 1 to 0.5.
    while (rounds_ < round) {
        inner_->update(1);
        if (manager.isStepCancelled()) return;
        inner_->stop();
        ++rounds_;
        inner_->startWithTarget(target_);
        innerRunning_ = true;
    }
    if (round < rounds_) local = 0;
    inner_->update(local);
}

Repeat* Repeat::clone() const {
    auto* copy = dynamic_cast<ActionInterval*>(inner_->clone());
    return copy ? create(copy, times_) : nullptr;
}

Repeat* Repeat::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

} // namespace eng
