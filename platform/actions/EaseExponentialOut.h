#pragma once
// Starts very fast and settles sharply: 1 - 2^(-10 t).
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseExponentialOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace eng
