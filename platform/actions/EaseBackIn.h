#pragma once
// Pulls back a little (below 0) before moving forward.
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseBackIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace eng
