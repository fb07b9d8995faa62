#include "platform/base/AutoreleasePool.h"

#include "platform/base/Ref.h"

#include <algorithm>

namespace eng {

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static AutoreleasePool& pool = *new AutoreleasePool();
    return pool;
}

void AutoreleasePool::add(Ref* obj) { objects_.push_back(obj); }

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* obj : batch) obj->release();
    }
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

} // namespace eng
