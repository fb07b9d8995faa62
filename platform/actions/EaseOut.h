#pragma once
// Starts fast and slows down: progress t^(1/rate) (rate > 0).
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);

    EaseOut* clone() const override;
    ActionInterval* reverse() const override;
    float getRate() const { return rate_; }

protected:
    float curve(float t) const override;

private:
    float rate_ = 1;
};

} // namespace eng
