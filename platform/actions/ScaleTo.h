#pragma once
// Scales a node to a factor, uniform or per axis; it ends exactly on the factors.
#include "platform/actions/Action.h"

namespace eng {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    bool init(double duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

private:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

} // namespace eng
