/*
 * Carries a node along a straight line to a fixed end while adding a parabolic height to y, with
 * the start read from the node at each start.
 */
#include "platform/actions/JumpTo.h"

#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

JumpTo* JumpTo::create(double duration, Vec2 position, float height, int jumps) {
    return createWith<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(double duration, Vec2 position, float height, int jumps) {
    end_ = position;
    height_ = height;
    // A negative count becomes 0, which keeps the phase at 0 and leaves a plain move.
    jumps_ = std::max(0, jumps);
    return initWithDuration(duration);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    const float phase = std::fmod(t * float(jumps_), 1.0f);
    // Peaks at height_ when phase is 0.5: with 2 jumps, at t = 0.25 and 0.75. At t = 1 the phase
    // wraps to 0, so no height is left over.
    const float hop = height_ * 4 * phase * (1 - phase);
    const Vec2 line = start_ * (1 - t) + end_ * t;
    target_->setPosition(line.x, line.y + hop);
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

} // namespace eng
