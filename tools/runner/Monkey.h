#pragma once
// Random play from a seed: taps, drags over several frames, two-finger
// gestures, back keys, now and then a trip to the background, and waits in
// between. The same seed gives the same events, so a run that breaks can be
// replayed exactly.
//
// The stay mode plays the scene it starts in instead of wandering off: it
// never sends the back key (those rolls become taps), and for the first
// three quarters of its events (rounded up) no touch point, start, end or
// second finger, falls in an exit area (Session::exitAreas, read at every
// event: the scene's completion button, the setting panel's home button,
// the level map's cards and back button, the main menu's play button, a
// language pop-up's languages); a point that would is drawn again, and an
// event that finds no free point in 64 draws becomes a wait. A second finger
// that goes down a frame after the first is checked against the exits of
// that frame, since they may have moved, and drawn again (left up when no
// point is free). From then on exits may be touched, so the scenes they
// lead to get some play too; a runner note marks the moment. The stay mode
// repeats for a seed as the plain one does (the exit areas come from the
// scene, which the seed determines).
#include "platform/base/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace runner {

class Session;

class Monkey {
public:
    Monkey(uint64_t seed, int events, bool stay = false) : state_(seed), events_(events), stay_(stay) {}

    // Plays the events, stopping before the next one once the session's
    // clock (Session::elapsedSeconds, the trace's `t`) has reached
    // `capSeconds` (when given). Returns the number of events played.
    int run(Session& session, std::optional<double> capSeconds);

    // The number of events, from the start, that keep out of exit areas.
    int avoidingEvents() const { return stay_ ? events_ - events_ / 4 : 0; }

private:
    // splitmix64: fixed arithmetic, so the sequence is the same on every
    // standard library.
    uint64_t next();
    double unit();               // [0, 1)
    double between(double lo, double hi);
    int below(int n);            // [0, n)
    // A point of the design area outside `avoid`; none after 64 draws.
    std::optional<eng::Vec2> freePoint(eng::Size size, const std::vector<eng::Rect>& avoid);

    uint64_t state_;
    int events_;
    bool stay_;
};

} // namespace runner
