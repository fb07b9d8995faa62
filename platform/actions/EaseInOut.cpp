/*
 * Eases an inner action with a power curve on each half of the time, joined at the midpoint.
 */
#include "platform/actions/EaseInOut.h"

#include "platform/base/Log.h"

#include <cmath>

namespace eng {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return createWith<EaseInOut>(action, rate); }

bool EaseInOut::init(ActionInterval* action, float rate) {
    // The negated test also refuses NaN, which rate <= 0 would let through.
    if (!(rate > 0)) {
        logError("EaseInOut: rate %g must be above 0", double(rate));
        return false;
    }
    rate_ = rate;
    return initWithAction(action);
}

EaseInOut* EaseInOut::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy, rate_) : nullptr;
}

// The two halves mirror each other, so the same class and rate serve backwards: with rate 2, t =
// 0.25 gives 0.125 and t = 0.75 gives 0.875.
ActionInterval* EaseInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseInOut::create(r, rate_) : nullptr;
}

float EaseInOut::curve(float t) const {
    const double x = t;
    const double u = 2 * x;
    if (u < 1) return float(0.5 * std::pow(u, double(rate_)));
    return float(1 - 0.5 * std::pow(2 - u, double(rate_)));
}

} // namespace eng
