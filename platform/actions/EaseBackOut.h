#pragma once
// Overshoots the end a little (above 1) and settles back onto it.
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseBackOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace eng
