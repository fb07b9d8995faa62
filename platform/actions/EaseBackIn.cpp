/*
 * Wraps an interval action in a cubic curve that dips below 0 before rising to 1.
 */
#include "platform/actions/EaseBackIn.h"

#include "platform/actions/EaseBackOut.h"

namespace eng {

namespace {
// How far the back eases swing past their ends (about 10 %).
constexpr double kBackOvershoot = 1.70158;
} // namespace

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return createWith<EaseBackIn>(action); }

bool EaseBackIn::init(ActionInterval* action) { return initWithAction(action); }

EaseBackIn* EaseBackIn::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy) : nullptr;
}

// EaseBackOut is this curve turned about its middle, Out(t) = 1 - In(1 - t), so the reversed
// action retraces the same motion.
ActionInterval* EaseBackIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseBackOut::create(r) : nullptr;
}

float EaseBackIn::curve(float t) const {
    const double x = t;
    constexpr double s = kBackOvershoot;
    // x = 0.5 gives about -0.088; x = 1 gives 1.
    return float(x * x * ((s + 1) * x - s));
}

} // namespace eng
