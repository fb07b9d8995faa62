/*
 * Wraps an interval action in a cubic curve that rises above 1 and then comes back to it.
 */
#include "platform/actions/EaseBackOut.h"

#include "platform/actions/EaseBackIn.h"

namespace eng {

namespace {
// How far the back eases swing past their ends (about 10 %).
constexpr double kBackOvershoot = 1.70158;
} // namespace

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return createWith<EaseBackOut>(action); }

bool EaseBackOut::init(ActionInterval* action) { return initWithAction(action); }

EaseBackOut* EaseBackOut::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy) : nullptr;
}

// The mirrored ease goes around the reversed action, so the overshoot moves to its beginning; a
// null inner reverse yields null.
ActionInterval* EaseBackOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseBackIn::create(r) : nullptr;
}

float EaseBackOut::curve(float t) const {
    const double x = t;
    constexpr double s = kBackOvershoot;
    const double u = x - 1;
    // x = 0 gives 0, x = 0.5 about 1.088 and x = 1 gives 1.
    return float(u * u * ((s + 1) * u + s) + 1);
}

} // namespace eng
