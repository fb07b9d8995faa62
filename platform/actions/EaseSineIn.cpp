/*
 * Eases an inner action along the first quarter of a cosine, and hands over to EaseSineOut when
 * reversed.
 */
#include "platform/actions/EaseSineIn.h"

#include "platform/actions/EaseSineOut.h"

#include <cmath>

namespace eng {

namespace {
constexpr double kPi = 3.14159265358979323846;
} // namespace

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createWith<EaseSineIn>(action); }

bool EaseSineIn::init(ActionInterval* action) { return initWithAction(action); }

EaseSineIn* EaseSineIn::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy) : nullptr;
}

ActionInterval* EaseSineIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseSineOut::create(r) : nullptr;
}

float EaseSineIn::curve(float t) const {
    const double x = t;
    return float(1 - std::cos(x * kPi / 2));
}

} // namespace eng
