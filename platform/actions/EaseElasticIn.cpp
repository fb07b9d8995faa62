/*
 * Wraps an interval action in a sine wave whose swings grow exponentially towards the end; the
 * period sets how quickly it swings.
 */
#include "platform/actions/EaseElasticIn.h"

#include "platform/actions/EaseElasticOut.h"
#include "platform/base/Log.h"

#include <cmath>

namespace eng {

namespace {
constexpr double kPi = 3.14159265358979323846;
} // namespace

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return createWith<EaseElasticIn>(action, period);
}

bool EaseElasticIn::init(ActionInterval* action, float period) {
    // Written as a negation so that NaN is refused too; curve divides by the period.
    if (!(period > 0)) {
        logError("EaseElasticIn: period %g must be above 0", double(period));
        return false;
    }
    period_ = period;
    return initWithAction(action);
}

EaseElasticIn* EaseElasticIn::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy, period_) : nullptr;
}

ActionInterval* EaseElasticIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseElasticOut::create(r, period_) : nullptr;
}

float EaseElasticIn::curve(float t) const {
    const double x = t;
    const double p = double(period_);
    // The quarter-period shift puts the sine at -1 when u = 0, so x = 1 gives exactly 1. With
    // period 0.3, x = 0.7 gives about 0.125.
    const double s = p / 4;
    const double u = x - 1;
    return float(-std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / p));
}

} // namespace eng
