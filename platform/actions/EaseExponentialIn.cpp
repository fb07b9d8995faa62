/*
 * Wraps an interval action in a power-of-two curve that starts very slowly and speeds up.
 */
#include "platform/actions/EaseExponentialIn.h"

#include "platform/actions/EaseExponentialOut.h"

#include <cmath>

namespace eng {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) { return createWith<EaseExponentialIn>(action); }

bool EaseExponentialIn::init(ActionInterval* action) { return initWithAction(action); }

// A null inner copy is passed on as null, without building an ease around it.
EaseExponentialIn* EaseExponentialIn::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy) : nullptr;
}

ActionInterval* EaseExponentialIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseExponentialOut::create(r) : nullptr;
}

float EaseExponentialIn::curve(float t) const {
    const double x = t;
    // Doubles with each 0.1 of progress: x = 0.5 gives 0.03125, x = 1 gives 1.
    return float(std::pow(2.0, 10 * (x - 1)));
}

} // namespace eng
