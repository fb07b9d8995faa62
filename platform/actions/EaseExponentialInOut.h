#pragma once
// The exponential ease in for the first half, out for the second.
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseExponentialInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace eng
