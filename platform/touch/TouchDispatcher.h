#pragma once
// Routes touches to handlers.
//
// Order: targeted handlers first, by priority (lower first; equal priority:
// the later registration first), then standard handlers in the same order.
// For each phase every targeted handler sees the phase before any standard
// handler does; touches are taken in touch-id order. A swallowing targeted
// handler that claimed a touch hides it from every later handler. Adding or
// removing handlers during a dispatch takes effect after it (a handler removed
// mid-dispatch is not called again).
#include "platform/touch/TouchDelegate.h"

#include <cstdint>
#include <vector>

namespace eng {

// Menus register here: between the scroll strip (-150) and the scenes (0).
constexpr int kMenuTouchPriority = -128;

class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    static TouchDispatcher& instance();

    void addTargetedDelegate(TouchDelegate* d, int priority, bool swallows);
    void addStandardDelegate(TouchDelegate* d, int priority);
    void removeDelegate(TouchDelegate* d);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* d) const;

    // Switched off while a scene transition runs.
    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }

    void dispatch(Phase phase, const TouchSet& touches);

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        uint64_t order;
        bool targeted;
        bool swallows;
        bool removed;
        std::vector<Touch*> claimed;
    };
    void add(TouchDelegate* d, int priority, bool targeted, bool swallows);
    void sortHandlers();
    Handler* handlerFor(TouchDelegate* d);

    std::vector<Handler*> handlers_;
    uint64_t nextOrder_ = 0;
    bool enabled_ = true;
};

} // namespace eng
