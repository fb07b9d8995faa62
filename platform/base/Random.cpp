/*
 * Serves random draws from three sources in fixed priority: scripted values, then the seeded
 * engine, then the system's generators. Both draw functions share one state under one mutex, so
 * they consume the same script and the same engine sequence. Seeding discards a pending script, so
 * a script has to be set after the seed.
 */
#include "platform/base/Random.h"

#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>

namespace eng {

namespace {

struct RandomState {
    std::mutex mutex;
    bool seeded = false;
    std::mt19937_64 engine;
    std::deque<uint32_t> script;
};

RandomState& state() {
    // Never destroyed: objects torn down at exit may still call it.
    static RandomState& s = *new RandomState();
    return s;
}

uint32_t systemArc4() {
    static std::random_device device;
    return device();
}

} // namespace

uint32_t arc4random() {
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.script.empty()) {
        uint32_t v = s.script.front();
        s.script.pop_front();
        return v;
    }
    if (s.seeded) return static_cast<uint32_t>(s.engine() >> 32);
    return systemArc4();
}

long lrand48() {
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.script.empty()) {
        uint32_t v = s.script.front();
        s.script.pop_front();
        // The mask keeps lrand48's range of 0 to 2^31 - 1: a scripted 0xffffffff comes out as
        // 0x7fffffff.
        return static_cast<long>(v & 0x7fffffffu);
    }
    if (s.seeded) return static_cast<long>(s.engine() >> 33);
    // The leading :: selects the C library's function; without it this would call itself while
    // holding the mutex.
    return ::lrand48();
}

void seedRandom(uint64_t seed) {
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.seeded = true;
    s.engine.seed(seed);
    s.script.clear();
}

void scriptRandom(std::vector<uint32_t> values) {
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.script.assign(values.begin(), values.end());
}

void resetRandom() {
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.seeded = false;
    s.script.clear();
}

} // namespace eng
