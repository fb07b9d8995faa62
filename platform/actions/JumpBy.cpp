#include "platform/actions/JumpBy.h"

#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

JumpBy* JumpBy::create(double duration, Vec2 offset, float height, int jumps) {
    return createWith<JumpBy>(duration, offset, height, jumps);
}

bool JumpBy::init(double duration, Vec2 offset, float height, int jumps) {
    offset_ = offset;
    height_ = height;
    jumps_ = std::max(0, jumps);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + offset_;
}

void JumpBy::update(float t) {
    // Each hop is a parabola over its share of the time; at t = 1 the phase
    // is 0 and the hop adds exactly nothing.
    const float phase = std::fmod(t * float(jumps_), 1.0f);
    const float hop = height_ * 4 * phase * (1 - phase);
    const Vec2 line = start_ * (1 - t) + end_ * t;
    target_->setPosition(line.x, line.y + hop);
}

JumpBy* JumpBy::clone() const { return create(duration_, offset_, height_, jumps_); }

JumpBy* JumpBy::reverse() const { return create(duration_, Vec2(-offset_.x, -offset_.y), height_, jumps_); }

} // namespace eng
