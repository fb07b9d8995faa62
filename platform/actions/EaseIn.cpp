/*
 * Eases an inner action by raising its progress to the power of a rate, which copies and reverses
 * carry along.
 */
#include "platform/actions/EaseIn.h"

#include "platform/actions/EaseOut.h"
#include "platform/base/Log.h"

#include <cmath>

namespace eng {

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createWith<EaseIn>(action, rate); }

bool EaseIn::init(ActionInterval* action, float rate) {
    // Written as a negated test so that a NaN rate is refused too.
    if (!(rate > 0)) {
        logError("EaseIn: rate %g must be above 0", double(rate));
        return false;
    }
    rate_ = rate;
    return initWithAction(action);
}

EaseIn* EaseIn::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy, rate_) : nullptr;
}

ActionInterval* EaseIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseOut::create(r, rate_) : nullptr;
}

// With rate 2, t = 0.5 gives 0.25; the EaseOut built by reverse() maps 0.25 back to 0.5.
float EaseIn::curve(float t) const {
    const double x = t;
    return float(std::pow(x, double(rate_)));
}

} // namespace eng
