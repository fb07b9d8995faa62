#pragma once
// The frame's deferred releases. The director drains the pool at the end of
// every frame, after drawing; objects released there may autorelease others,
// which are drained in the same call.
#include <cstddef>
#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* obj);
    void drain();
    bool contains(const Ref* obj) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace eng
