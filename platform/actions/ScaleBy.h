#pragma once
// Multiplies a node's scale by a factor, uniform or per axis, from the scale
// it has when the action starts; it ends exactly on start * factor.
#include "platform/actions/Action.h"

namespace eng {

class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(double duration, float factor);
    static ScaleBy* create(double duration, float factorX, float factorY);
    bool init(double duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    // The inverse factors (a factor of 0 has none).
    ScaleBy* reverse() const override;

private:
    float factorX_ = 1, factorY_ = 1;
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

} // namespace eng
