/*
 * Multiplies a node's scale by a factor per axis, moving linearly between the scale read at the
 * start and the product.
 */
#include "platform/actions/ScaleBy.h"

#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace eng {

ScaleBy* ScaleBy::create(double duration, float factor) { return createWith<ScaleBy>(duration, factor, factor); }

ScaleBy* ScaleBy::create(double duration, float factorX, float factorY) {
    return createWith<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(double duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // Factors apply to the scale found at the start, not to 1: a scale of 3 with factor 2 ends at
    // 6.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

void ScaleBy::update(float t) {
    target_->setScaleX(startX_ * (1 - t) + endX_ * t);
    target_->setScaleY(startY_ * (1 - t) + endY_ * t);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    // Reversing divides by each factor, so a 0 on either axis gives null. Otherwise factor 2
    // becomes 0.5, taking that 6 back to 3.
    if (factorX_ == 0 || factorY_ == 0) {
        logError("ScaleBy::reverse: a factor of 0 cannot be undone");
        return nullptr;
    }
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

} // namespace eng
