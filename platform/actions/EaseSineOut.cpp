/*
 * Eases an inner action along the first quarter of a sine, and hands over to EaseSineIn when
 * reversed.
 */
#include "platform/actions/EaseSineOut.h"

#include "platform/actions/EaseSineIn.h"

#include <cmath>

namespace eng {

namespace {
constexpr double kPi = 3.14159265358979323846;
} // namespace

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createWith<EaseSineOut>(action); }

bool EaseSineOut::init(ActionInterval* action) { return initWithAction(action); }

EaseSineOut* EaseSineOut::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy) : nullptr;
}

// Played backwards, the slow end comes first, and 1 - sin((1 - t) pi / 2) equals 1 - cos(t pi /
// 2), the EaseSineIn curve.
ActionInterval* EaseSineOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseSineIn::create(r) : nullptr;
}

float EaseSineOut::curve(float t) const {
    const double x = t;
    return float(std::sin(x * kPi / 2));
}

} // namespace eng
