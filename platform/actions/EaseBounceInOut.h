#pragma once
// Bounces in during the first half and out during the second.
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseBounceInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace eng
