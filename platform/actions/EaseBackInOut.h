#pragma once
// Pulls back at the start and overshoots at the end.
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseBackInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace eng
