/*
 * Delivers named notifications to handlers registered per target and name. One mutex guards the
 * list and the removed flags, and it is released while a handler runs, so handlers may add, remove
 * or post in turn. Posting works on a snapshot of the matching observers, and the removed flag
 * tells it which of them have been taken off the list since.
 */
#include "platform/notify/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace eng {

NotificationCenter& NotificationCenter::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static NotificationCenter& centre = *new NotificationCenter();
    return centre;
}

void NotificationCenter::addObserver(Ref* target, const std::string& name, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& o : observers_) {
        // A second registration for the same target and name is dropped, and the first handler
        // stays in place.
        if (o->target == target && o->name == name) return;
    }
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler)}));
}

template <class Pred>
void NotificationCenter::removeIfLocked(Pred pred) {
    auto end = std::remove_if(observers_.begin(), observers_.end(), [&](const std::shared_ptr<Observer>& o) {
        if (!pred(*o)) return false;
        // Erasing from the list does not reach a snapshot that a running post holds, so the flag
        // carries the removal there.
        o->removed = true;
        return true;
    });
    observers_.erase(end, observers_.end());
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    removeIfLocked([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    std::lock_guard<std::mutex> lock(mutex_);
    removeIfLocked([&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* obj) {
    // The shared handles keep each handler alive while it runs, even when it
    // removes its own observer.
    std::vector<std::shared_ptr<Observer>> matching;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Observers are called in the order they were added; one added by a handler during this
        // post waits for the next.
        for (const auto& o : observers_) {
            if (o->name == name) matching.push_back(o);
        }
    }
    for (const auto& o : matching) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // If the first of two handlers removes the second, the second is skipped in this same
            // post.
            if (o->removed) continue;
        }
        if (o->handler) o->handler(obj);
    }
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

size_t NotificationCenter::observerCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return observers_.size();
}

} // namespace eng
