#pragma once
// Starts very slowly and speeds up sharply: 2^(10 (t - 1)).
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseExponentialIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace eng
