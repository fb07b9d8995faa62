#pragma once
// Springs out of the start and into the end (period > 0, default 0.3).
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseElasticInOut : public ActionEase {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);

    EaseElasticInOut* clone() const override;
    ActionInterval* reverse() const override;
    float getPeriod() const { return period_; }

protected:
    float curve(float t) const override;

private:
    float period_ = 0.3f;
};

} // namespace eng
