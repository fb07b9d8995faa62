#pragma once
// The one clock of the engine: per-frame updates and timers.
//
// Rules the game relies on:
// - A timer or update scheduled during frame k first advances on frame k+1,
//   with that frame's time.
// - Per-frame updates run before timers; timers due in the same frame fire in
//   the order they were first scheduled.
// - Asking again for a timer that is still pending keeps its pending time and
//   only changes its interval. A one-shot that has fired is gone, so asking
//   again schedules anew. A one-shot with delay 0 fires on the next tick.
// - Timers of a paused target (a node off the stage) do not advance.
// - A timer fires once for every interval its frame crossed.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    static Scheduler& instance();

    // `repeat` extra firings after the first (0: once). `target` is not retained;
    // a node unschedules itself when it is cleaned up or destroyed.
    void schedule(const Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const Node* target, const std::string& key);
    void unscheduleAllForTarget(const Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;

    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(const Node* target);

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps updates then timers by dt. `frame` is the director's frame number.
    void tick(float dt, uint64_t frame);
    // Frame number stamped on anything scheduled from now on.
    void setCurrentFrame(uint64_t frame) { frame_ = frame; }

    // Drops everything (tests, shutdown).
    void reset();

private:
    struct Timer {
        const Node* target;
        std::string key;
        std::function<void(float)> fn;
        double interval;
        double delay;
        double elapsed;
        unsigned repeat;
        unsigned fired;
        uint64_t startFrame;
        bool delayDone;
        bool dead;
    };
    struct Update {
        Node* target;
        uint64_t startFrame;
        bool dead;
    };

    Timer* find(const Node* target, const std::string& key);
    const Timer* find(const Node* target, const std::string& key) const;
    void fireTimer(size_t index, float dt);
    void compact();

    std::vector<Timer> timers_;
    std::vector<Update> updates_;
    std::unordered_map<const Node*, bool> paused_;
    uint64_t frame_ = 0;
    bool ticking_ = false;
};

} // namespace eng
