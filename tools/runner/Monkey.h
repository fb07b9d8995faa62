#pragma once
// Random play from a seed: taps, drags over several frames, two-finger
// gestures, back keys, now and then a trip to the background, and waits in
// between. The same seed gives the same events, so a run that breaks can be
// replayed exactly.
#include <cstdint>
#include <optional>

namespace runner {

class Session;

class Monkey {
public:
    Monkey(uint64_t seed, int events) : state_(seed), events_(events) {}

    // Plays the events, stopping early once the session has run `capSeconds`
    // (when given). Returns the number of events played.
    int run(Session& session, std::optional<double> capSeconds);

private:
    // splitmix64: fixed arithmetic, so the sequence is the same on every
    // standard library.
    uint64_t next();
    double unit();               // [0, 1)
    double between(double lo, double hi);
    int below(int n);            // [0, n)

    uint64_t state_;
    int events_;
};

} // namespace runner
