#pragma once
// Slow at both ends: the rate curve in the first half, mirrored in the second (rate > 0).
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);

    EaseInOut* clone() const override;
    ActionInterval* reverse() const override;
    float getRate() const { return rate_; }

protected:
    float curve(float t) const override;

private:
    float rate_ = 1;
};

} // namespace eng
