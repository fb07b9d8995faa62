/*
 * Eases an inner action along half a cosine wave, scaled to run from 0 to 1.
 */
#include "platform/actions/EaseSineInOut.h"

#include <cmath>

namespace eng {

namespace {
constexpr double kPi = 3.14159265358979323846;
} // namespace

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return createWith<EaseSineInOut>(action); }

bool EaseSineInOut::init(ActionInterval* action) { return initWithAction(action); }

EaseSineInOut* EaseSineInOut::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy) : nullptr;
}

ActionInterval* EaseSineInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseSineInOut::create(r) : nullptr;
}

float EaseSineInOut::curve(float t) const {
    const double x = t;
    return float(0.5 * (1 - std::cos(x * kPi)));
}

} // namespace eng
