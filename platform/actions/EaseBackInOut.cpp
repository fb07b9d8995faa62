/*
 * Wraps an interval action in two scaled cubic pieces, one dipping below 0 and one rising above 1.
 */
#include "platform/actions/EaseBackInOut.h"

namespace eng {

namespace {
// How far the back eases swing past their ends (about 10 %).
constexpr double kBackOvershoot = 1.70158;
} // namespace

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) { return createWith<EaseBackInOut>(action); }

bool EaseBackInOut::init(ActionInterval* action) { return initWithAction(action); }

EaseBackInOut* EaseBackInOut::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy) : nullptr;
}

// The curve is symmetric about its middle, so the reversed action takes the same ease.
ActionInterval* EaseBackInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseBackInOut::create(r) : nullptr;
}

float EaseBackInOut::curve(float t) const {
    const double x = t;
    constexpr double s = kBackOvershoot * 1.525;
    double u = 2 * x;
    // x = 0.25 gives about -0.1 here, and x = 0.75 about 1.1 below; the pieces meet at 0.5.
    if (u < 1) return float(0.5 * (u * u * ((s + 1) * u - s)));
    u -= 2;
    return float(0.5 * (u * u * ((s + 1) * u + s)) + 1);
}

} // namespace eng
