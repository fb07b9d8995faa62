/*
 * Eases an inner action by raising its progress to one over the rate, and turns into an EaseIn of
 * equal rate when reversed.
 */
#include "platform/actions/EaseOut.h"

#include "platform/actions/EaseIn.h"
#include "platform/base/Log.h"

#include <cmath>

namespace eng {

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createWith<EaseOut>(action, rate); }

bool EaseOut::init(ActionInterval* action, float rate) {
    // A rate of 0 would divide by zero in curve(); NaN fails this test as well.
    if (!(rate > 0)) {
        logError("EaseOut: rate %g must be above 0", double(rate));
        return false;
    }
    rate_ = rate;
    return initWithAction(action);
}

EaseOut* EaseOut::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy, rate_) : nullptr;
}

ActionInterval* EaseOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseIn::create(r, rate_) : nullptr;
}

// With rate 2, t = 0.25 already gives 0.5.
float EaseOut::curve(float t) const {
    const double x = t;
    return float(std::pow(x, 1.0 / double(rate_)));
}

} // namespace eng
