/*
 * Wraps an interval action in a sine wave that grows up to the middle and dies away after it, with
 * one period for both halves.
 */
#include "platform/actions/EaseElasticInOut.h"

#include "platform/base/Log.h"

#include <cmath>

namespace eng {

namespace {
constexpr double kPi = 3.14159265358979323846;
} // namespace

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    return createWith<EaseElasticInOut>(action, period);
}

bool EaseElasticInOut::init(ActionInterval* action, float period) {
    // The negated test also refuses NaN, which period <= 0 would let through to the division in
    // curve.
    if (!(period > 0)) {
        logError("EaseElasticInOut: period %g must be above 0", double(period));
        return false;
    }
    period_ = period;
    return initWithAction(action);
}

EaseElasticInOut* EaseElasticInOut::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy, period_) : nullptr;
}

// The same ease and period serve for the reversed action, as the curve is symmetric about its
// middle.
ActionInterval* EaseElasticInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseElasticInOut::create(r, period_) : nullptr;
}

float EaseElasticInOut::curve(float t) const {
    const double x = t;
    const double p = double(period_);
    const double s = p / 4;
    // Puts the middle at u = 0, where the sine is -1 and both branches give 0.5.
    const double u = 2 * x - 1;
    if (u < 0) return float(-0.5 * std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / p));
    return float(0.5 * std::pow(2.0, -10 * u) * std::sin((u - s) * 2 * kPi / p) + 1);
}

} // namespace eng
