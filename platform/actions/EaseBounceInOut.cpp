/*
 * Wraps an interval action in two half-size bounces, the first of them mirrored, both taken from
 * EaseBounceOut::bounce.
 */
#include "platform/actions/EaseBounceInOut.h"

#include "platform/actions/EaseBounceOut.h"

namespace eng {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) { return createWith<EaseBounceInOut>(action); }

bool EaseBounceInOut::init(ActionInterval* action) { return initWithAction(action); }

EaseBounceInOut* EaseBounceInOut::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy) : nullptr;
}

// The halves mirror each other, so reversing keeps this ease.
ActionInterval* EaseBounceInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseBounceInOut::create(r) : nullptr;
}

float EaseBounceInOut::curve(float t) const {
    const double x = t;
    // x = 0.25 gives about 0.117 and x = 0.75 about 0.883; both halves meet at 0.5.
    if (x < 0.5) return float(0.5 * (1 - double(EaseBounceOut::bounce(float(1 - 2 * x)))));
    return float(0.5 * double(EaseBounceOut::bounce(float(2 * x - 1))) + 0.5);
}

} // namespace eng
