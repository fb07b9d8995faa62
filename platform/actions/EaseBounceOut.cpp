/*
 * Wraps an interval action in a piecewise bounce curve, which the other bounce eases reuse through
 * the static bounce.
 */
#include "platform/actions/EaseBounceOut.h"

#include "platform/actions/EaseBounceIn.h"

namespace eng {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return createWith<EaseBounceOut>(action); }

bool EaseBounceOut::init(ActionInterval* action) { return initWithAction(action); }

EaseBounceOut* EaseBounceOut::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy) : nullptr;
}

ActionInterval* EaseBounceOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseBounceIn::create(r) : nullptr;
}

float EaseBounceOut::bounce(float t) {
    // Four parabolas, each lower than the last; the final one lands on 1 at t = 1.
    double x = t;
    // 7.5625 is 2.75 squared, so this piece climbs from 0 to exactly 1 at x = 1 / 2.75.
    if (x < 1 / 2.75) return float(7.5625 * x * x);
    if (x < 2 / 2.75) {
        // Centres the parabola on its span: it is 1 at both edges and dips to 0.75 between them.
        // The later pieces dip to 0.9375 and 0.984375, so the curve has no jumps.
        x -= 1.5 / 2.75;
        return float(7.5625 * x * x + 0.75);
    }
    if (x < 2.5 / 2.75) {
        x -= 2.25 / 2.75;
        return float(7.5625 * x * x + 0.9375);
    }
    x -= 2.625 / 2.75;
    return float(7.5625 * x * x + 0.984375);
}

float EaseBounceOut::curve(float t) const {
    return bounce(t);
}

} // namespace eng
