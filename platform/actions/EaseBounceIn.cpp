/*
 * Wraps an interval action in the bounce curve of EaseBounceOut, turned about its middle.
 */
#include "platform/actions/EaseBounceIn.h"

#include "platform/actions/EaseBounceOut.h"

namespace eng {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) { return createWith<EaseBounceIn>(action); }

bool EaseBounceIn::init(ActionInterval* action) { return initWithAction(action); }

EaseBounceIn* EaseBounceIn::clone() const {
    ActionInterval* copy = innerClone();
    return copy ? create(copy) : nullptr;
}

ActionInterval* EaseBounceIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? EaseBounceOut::create(r) : nullptr;
}

float EaseBounceIn::curve(float t) const {
    const double x = t;
    // Reads the bounce backwards and upside down: x = 0.5 gives 1 - 0.765625 = 0.234375, and x = 0
    // gives 1 - 1 = 0.
    return float(1 - double(EaseBounceOut::bounce(float(1 - x))));
}

} // namespace eng
