#pragma once
// Turns a node by an angle (degrees clockwise) from its rotation when the
// action starts; it ends exactly on start + angle.
#include "platform/actions/Action.h"

namespace eng {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(double duration, float degrees);
    bool init(double duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    // The opposite angle.
    RotateBy* reverse() const override;

private:
    float angle_ = 0;
    float start_ = 0;
    float end_ = 0;
};

} // namespace eng
