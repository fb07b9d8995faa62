/*
 * Moves a node's two scale axes in a straight line from the values read in startWithTarget, which
 * must therefore run before update, to the stored end factors.
 */
#include "platform/actions/ScaleTo.h"

#include "platform/scene/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(double duration, float scale) { return createWith<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    return createWith<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(double duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    // At t = 1 the start term is multiplied by 0, leaving the end factor; a t beyond 1 goes past
    // it.
    target_->setScaleX(startX_ * (1 - t) + endX_ * t);
    target_->setScaleY(startY_ * (1 - t) + endY_ * t);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

} // namespace eng
