/*
 * Plays steps in order along two paths: stepBy feeds frame time to the current step and carries on
 * what it leaves over, while update turns a progress value into a step and its local progress.
 * Both start steps through enter and share current_ and states_. startWithTarget resets these two,
 * so it has to run before either path.
 */
#include "platform/actions/Sequence.h"

#include "platform/actions/ActionManager.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {

Sequence* Sequence::create(std::initializer_list<Action*> steps) {
    return createWith<Sequence>(std::vector<Action*>(steps));
}

Sequence* Sequence::create(const std::vector<Action*>& steps) { return createWith<Sequence>(steps); }

bool Sequence::init(const std::vector<Action*>& steps) {
    double total = 0;
    for (Action* a : steps) {
        if (!a) {
            logError("Sequence: a null step was left out");
            continue;
        }
        steps_.emplace_back(a);
        // Recorded before the step's own length is added: steps of 1, 0 and 2 seconds start at 0,
        // 1 and 1, and the total is 3.
        starts_.push_back(total);
        total += a->duration();
    }
    states_.assign(steps_.size(), State::Idle);
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(states_.begin(), states_.end(), State::Idle);
    current_ = 0;
}

void Sequence::enter(size_t i) {
    // A running step is not started again, or it would measure anew from the node's present state
    // on every frame.
    if (states_[i] == State::Running) return;
    steps_[i]->startWithTarget(target_);
    states_[i] = State::Running;
}

void Sequence::stop() {
    // Marking each step Stopped keeps a second call from stopping it twice.
    for (size_t i = 0; i < steps_.size(); ++i)
        if (states_[i] == State::Running) {
            steps_[i]->stop();
            states_[i] = State::Stopped;
        }
    ActionInterval::stop();
}

double Sequence::stepBy(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    while (current_ < steps_.size()) {
        Action* step = steps_[current_].get();
        enter(current_);
        // What is left over becomes the next step's dt: if 0.5 goes in and the step needs 0.2, the
        // next one gets 0.3.
        dt = step->stepBy(dt);
        if (ActionManager::instance().isStepCancelled()) return 0;
        if (!step->isDone()) return 0;
        step->stop();
        states_[current_] = State::Stopped;
        ++current_;
    }
    done_ = true;
    return dt;
}

void Sequence::update(float t) {
    // With no steps, size() - 1 below would wrap round; with an endless step, t times infinity
    // gives no usable time point.
    if (steps_.empty() || !std::isfinite(duration_)) return;
    const size_t last = steps_.size() - 1;
    // The step holding the time point: the last one that has begun by then.
    // At t = 1 that is the last step, which is then taken to exactly 1.
    const double time = double(t) * duration_;
    size_t target = 0;
    if (t >= 1) {
        target = last;
    } else {
        while (target < last && starts_[target + 1] <= time) ++target;
    }
    const double length = steps_[target]->duration();
    float local = 1;
    // A step of zero length counts as complete, which also avoids dividing by zero.
    if (t == 1 || length <= 0) {
        local = 1;
    } else {
        // With steps of 1 and 3 seconds, t = 0.5 is time 2, so the second step gets (2 - 1) / 3,
        // about 0.33. The last step is not clamped, so a t above 1 carries through to it.
        local = float((time - starts_[target]) / length);
        if (target < last) local = std::min(local, 1.0f);
    }

    auto& manager = ActionManager::instance();
    if (target >= current_) {
        // Steps that are jumped over are still entered and taken to 1 in order, so each starts
        // from where the one before left the node.
        for (size_t i = current_; i < target; ++i) {
            enter(i);
            steps_[i]->update(1);
            if (manager.isStepCancelled()) return;
        }
    } else {
        // Goes from the latest step down, so changes are taken back in the opposite order to that
        // in which they were made.
        for (size_t i = current_; i > target; --i) {
            if (states_[i] == State::Running) steps_[i]->update(0);
            if (manager.isStepCancelled()) return;
        }
    }
    current_ = target;
    enter(target);
    steps_[target]->update(local);
}

Sequence* Sequence::clone() const {
    std::vector<Action*> copies;
    copies.reserve(steps_.size());
    for (const auto& s : steps_) copies.push_back(s->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<Action*> reversed;
    reversed.reserve(steps_.size());
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        auto* interval = dynamic_cast<ActionInterval*>(it->get());
        if (!interval) {
            logError("Sequence::reverse: a step of no fixed duration has no reverse");
            // One step without a reverse fails the whole call; no shortened sequence is returned.
            return nullptr;
        }
        ActionInterval* r = interval->reverse(); // logs why when it fails
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

} // namespace eng
