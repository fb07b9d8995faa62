#pragma once
// Starts slowly and speeds up: progress t^rate (rate > 0).
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);

    EaseIn* clone() const override;
    ActionInterval* reverse() const override;
    float getRate() const { return rate_; }

protected:
    float curve(float t) const override;

private:
    float rate_ = 1;
};

} // namespace eng
