#pragma once
// Turns a node to an angle (degrees clockwise) the short way round: from 350
// to 10 it turns 20 degrees forward. It ends with the rotation reading
// exactly the given angle.
#include "platform/actions/Action.h"

namespace eng {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double duration, float degrees);
    bool init(double duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float end_ = 0;
    float start_ = 0;
    float turn_ = 0;
};

} // namespace eng
