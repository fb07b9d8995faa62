/*
 * Wraps an interval action in a sine wave around 1 whose swings shrink exponentially, the mirror
 * image of EaseElasticIn.
 */
#include "platform/actions/EaseElasticOut.h"

#include "platform/actions/EaseElasticIn.h"
#include "platform/base/Log.h"

#include <cmath>

namespace eng {

namespace {
constexpr double kPi = 3.14159265358979323846;
} // namespace

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createWith<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float period) {
    // NaN fails this test too, so the period that curve divides by is above 0.
    if (!(period > 0)) {
        logError("EaseElasticOut: period %g must be above 0", double(period));
        return false;
    }
    period_ = period;
    return initWithAction(action);
}

EaseElasticOut* EaseElasticOut::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy, period_) : nullptr;
}

// The period goes along, so the reversed motion swings at the same rate.
ActionInterval* EaseElasticOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseElasticIn::create(r, period_) : nullptr;
}

float EaseElasticOut::curve(float t) const {
    const double x = t;
    const double p = double(period_);
    // With this shift x = 0 gives -1 + 1 = 0. For period 0.3, x = 0.3 gives 1 - 1/8 = 0.875.
    const double s = p / 4;
    return float(std::pow(2.0, -10 * x) * std::sin((x - s) * 2 * kPi / p) + 1);
}

} // namespace eng
