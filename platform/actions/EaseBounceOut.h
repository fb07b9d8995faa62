#pragma once
// Falls onto the end and bounces a few times, shrinking, like a dropped ball.
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseBounceOut* clone() const override;
    ActionInterval* reverse() const override;
    // The bouncing curve itself, shared by the bounce eases.
    static float bounce(float t);

protected:
    float curve(float t) const override;
};

} // namespace eng
