/*
 * Eases an inner action along a decaying exponential, and pairs with EaseExponentialIn for playing
 * backwards.
 */
#include "platform/actions/EaseExponentialOut.h"

#include "platform/actions/EaseExponentialIn.h"

#include <cmath>

namespace eng {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return createWith<EaseExponentialOut>(action);
}

bool EaseExponentialOut::init(ActionInterval* action) { return initWithAction(action); }

EaseExponentialOut* EaseExponentialOut::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy) : nullptr;
}

// The ease has to change along with the inner action: 1 - curve(1 - t) is 2^(10 (t - 1)), the
// ease-in formula. Null when the inner action gives no reverse.
ActionInterval* EaseExponentialOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseExponentialIn::create(r) : nullptr;
}

float EaseExponentialOut::curve(float t) const {
    const double x = t;
    return float(1 - std::pow(2.0, -10 * x));
}

} // namespace eng
