#pragma once
// Waits; in a sequence it spaces out the steps around it.
#include "platform/actions/Action.h"

namespace eng {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double duration);
    bool init(double duration);

    DelayTime* clone() const override;
    // The same wait.
    DelayTime* reverse() const override;
};

} // namespace eng
