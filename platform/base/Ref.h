#pragma once
// Intrusive reference counting for every engine object.
//
// A new object starts with one reference held by its creator. `autorelease()`
// hands that reference to the frame's release pool, which drops it when the
// frame ends; a parent, an action manager or a `RefPtr` that retained the
// object in the meantime keeps it alive. Objects are used from the main thread
// only, except where a service says otherwise (the HTTP client retains and
// releases its targets on the main thread too).
#include <cstdint>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference and deletes the object when none is left.
    void release();
    // Queues one release for the end of the current frame; returns this.
    Ref* autorelease();

    uint32_t referenceCount() const { return refs_; }

    // Number of live Ref objects in the process; tests use it to find leaks.
    static int64_t liveObjects();

protected:
    Ref();
    virtual ~Ref();

private:
    uint32_t refs_ = 1;
};

// Creates a T with a value-initialised body, runs `init(args...)` on it and
// hands it back autoreleased, or deletes it and returns null when set-up fails.
template <class T, class... Args>
T* createWith(Args&&... args) {
    T* obj = new T();
    if (obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

} // namespace eng
