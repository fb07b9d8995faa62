#pragma once
// Winds up in growing swings before leaving the start, like a spring (period > 0, default 0.3).
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    bool init(ActionInterval* action, float period);

    EaseElasticIn* clone() const override;
    ActionInterval* reverse() const override;
    float getPeriod() const { return period_; }

protected:
    float curve(float t) const override;

private:
    float period_ = 0.3f;
};

} // namespace eng
