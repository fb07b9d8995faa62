#pragma once
// Bounces off the start a few times, growing, before leaving it.
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseBounceIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace eng
