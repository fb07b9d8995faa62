/*
 * Counts references per object in a plain integer and live objects process-wide in a relaxed
 * atomic, which is enough because no other data is ordered by it.
 */
#include "platform/base/Ref.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<int64_t> g_live{0};
}

Ref::Ref() { g_live.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { g_live.fetch_sub(1, std::memory_order_relaxed); }

void Ref::retain() { ++refs_; }

void Ref::release() {
    // A bare release from the object's own destructor also lands here, so it cannot start a second
    // delete.
    if (refs_ == 0) {
        logError("Ref::release on an object with no references left");
        return;
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

int64_t Ref::liveObjects() { return g_live.load(std::memory_order_relaxed); }

} // namespace eng
