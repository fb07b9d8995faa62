/*
 * Keeps two flat lists, per-frame updates and keyed timers, and steps both once per tick, updates
 * first. Callbacks may schedule or unschedule while a tick is walking the lists, so new entries
 * are appended, removed ones are only marked dead, and compact() erases them when the tick ends. A
 * node is identified by its address alone, so its entries have to be removed before it is
 * destroyed. Pausing is kept per node, apart from the lists, and holds back its updates and timers
 * alike.
 */
#include "platform/scheduler/Scheduler.h"

#include "platform/base/Log.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace eng {

namespace {
// A frame that crosses more intervals than this (a timer of interval 0.0001 s
// and a long stall) fires this many times; the rest of the time is dropped.
constexpr unsigned kMaxFiringsPerTick = 1000;
} // namespace

Scheduler& Scheduler::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static Scheduler& s = *new Scheduler();
    return s;
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) {
    for (Timer& t : timers_)
        if (!t.dead && t.target == target && t.key == key) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

// A key that is still pending keeps its old callback, repeat count and delay too; the new ones are
// ignored.
void Scheduler::schedule(const Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (Timer* t = find(target, key)) {
        t->interval = std::max(0.0f, interval);
        return;
    }
    // The pause covers the whole target, earlier timers and updates included; passing false does
    // not lift one already set.
    if (paused) paused_[target] = true;
    timers_.push_back(Timer{target, key, std::move(fn), std::max(0.0, double(interval)), std::max(0.0, double(delay)),
                            0.0, repeat, 0, frame_, delay <= 0, false});
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (Timer* t = find(target, key)) {
        t->dead = true;
        if (!ticking_) compact();
    }
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (Timer& t : timers_)
        if (t.target == target) t.dead = true;
    for (Update& u : updates_)
        if (u.target == target) u.dead = true;
    // Forget the pause as well, or a later node at the same address would start out paused.
    paused_.erase(target);
    if (!ticking_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const { return find(target, key) != nullptr; }

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    for (Update& u : updates_)
        if (!u.dead && u.target == target) return;
    if (paused) paused_[target] = true;
    updates_.push_back(Update{target, frame_, false});
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (Update& u : updates_)
        if (u.target == target) u.dead = true;
    if (!ticking_) compact();
}

void Scheduler::pauseTarget(const Node* target) { paused_[target] = true; }

void Scheduler::resumeTarget(const Node* target) { paused_.erase(target); }

bool Scheduler::isTargetPaused(const Node* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

void Scheduler::fireTimer(size_t index, float dt) {
    // Callbacks may schedule (growing timers_) or unschedule; re-read by index.
    auto call = [&](float arg) {
        // Call a copy: if the callback grows timers_, the stored function moves while it is
        // running.
        std::function<void(float)> fn = timers_[index].fn;
        fn(arg);
    };
    Timer* t = &timers_[index];
    t->elapsed += dt;
    if (!t->delayDone) {
        if (t->elapsed < t->delay) return;
        // Time past the delay counts toward the first interval: with delay 0.5 and 0.6 elapsed,
        // 0.1 carries over.
        t->elapsed -= t->delay;
        t->delayDone = true;
        t->fired = 1;
        const bool last = t->repeat != kRepeatForever && t->repeat == 0;
        // Dead before the call, so find() no longer sees it and the callback can schedule the same
        // key afresh.
        if (last) t->dead = true;
        call(float(t->delay > 0 ? t->delay : dt));
        t = &timers_[index];
        if (t->dead) return;
        if (t->interval <= 0) {
            t->elapsed = 0;
            return;
        }
    }
    if (t->interval <= 0) {
        // Interval 0: once per frame.
        t->elapsed = 0;
        if (t->repeat != kRepeatForever && t->fired > t->repeat) {
            t->dead = true;
            return;
        }
        ++t->fired;
        if (t->repeat != kRepeatForever && t->fired > t->repeat) t->dead = true;
        call(dt);
        return;
    }
    unsigned firings = 0;
    // Fires once per whole interval, passing the interval and not dt: interval 0.1 with 0.25
    // elapsed fires twice and keeps 0.05. fired counts the first firing too, so repeat 2 allows
    // three.
    while (!t->dead && t->elapsed >= t->interval && firings < kMaxFiringsPerTick) {
        t->elapsed -= t->interval;
        ++firings;
        ++t->fired;
        if (t->repeat != kRepeatForever && t->fired > t->repeat) t->dead = true;
        const double interval = t->interval;
        call(float(interval));
        t = &timers_[index];
    }
    if (firings == kMaxFiringsPerTick) t->elapsed = 0;
}

void Scheduler::tick(float dt, uint64_t frame) {
    frame_ = frame;
    ticking_ = true;
    // Entries appended by callbacks lie past this count and wait for a later tick.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Update u = updates_[i];
        if (u.dead || u.startFrame >= frame || isTargetPaused(u.target)) continue;
        Node* node = u.target;
        // Keeps the node alive if its own update drops the last other reference to it.
        node->retain();
        node->update(dt);
        node->release();
    }
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        const Timer& t = timers_[i];
        if (t.dead || t.startFrame >= frame || isTargetPaused(t.target)) continue;
        Node* node = const_cast<Node*>(t.target);
        node->retain();
        fireTimer(i, dt);
        node->release();
    }
    ticking_ = false;
    compact();
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }), timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.dead; }),
                   updates_.end());
}

void Scheduler::reset() {
    timers_.clear();
    updates_.clear();
    paused_.clear();
    frame_ = 0;
}

} // namespace eng
