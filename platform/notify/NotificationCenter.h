#pragma once
// Named broadcasts between objects that do not know each other (the engine
// posts "event_come_to_foreground" when the GL context comes back).
//
// An observer is a (target, name) pair with a handler. The centre does not
// retain targets or posted objects: a target removes its observers before it
// goes away, and the poster keeps the object alive for the post.
//
// A post calls the observers registered for the name when it started, in the
// order they were added. Handlers may add or remove observers, themselves
// included, while it runs: one removed during the post is not called
// afterwards (its handler, if running, finishes safely), and one added
// during the post waits for the next one.
//
// Safe to call from any thread; handlers run on the posting thread with no
// lock held.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Ref;

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* obj)>;

    static NotificationCenter& instance();

    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // A second add for the same target and name is ignored: the first handler stays.
    void addObserver(Ref* target, const std::string& name, Handler handler);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* obj = nullptr);

    bool hasObserver(Ref* target, const std::string& name) const;
    size_t observerCount() const;

private:
    NotificationCenter() = default;

    struct Observer {
        Ref* target;
        std::string name;
        Handler handler;
        bool removed = false; // read by posts that took this observer before it went
    };

    // Removes the matching observers; the caller holds the lock.
    template <class Pred>
    void removeIfLocked(Pred pred);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Observer>> observers_;
};

} // namespace eng
