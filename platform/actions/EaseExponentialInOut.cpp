/*
 * Eases an inner action with an exponential curve in two halves, keeping no state beyond the inner
 * action.
 */
#include "platform/actions/EaseExponentialInOut.h"

#include <cmath>

namespace eng {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return createWith<EaseExponentialInOut>(action);
}

bool EaseExponentialInOut::init(ActionInterval* action) { return initWithAction(action); }

EaseExponentialInOut* EaseExponentialInOut::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy) : nullptr;
}

// Stays in the same class because the curve mirrors itself, f(1 - t) = 1 - f(t).
ActionInterval* EaseExponentialInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseExponentialInOut::create(r) : nullptr;
}

float EaseExponentialInOut::curve(float t) const {
    const double x = t;
    const double u = 2 * x;
    if (u < 1) return float(0.5 * std::pow(2.0, 10 * (u - 1)));
    // At t = 0.5, u is 1 and this gives 0.5, just where the first half arrives.
    return float(0.5 * (2 - std::pow(2.0, -10 * (u - 1))));
}

} // namespace eng
