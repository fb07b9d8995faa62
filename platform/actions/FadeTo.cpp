#include "platform/actions/FadeTo.h"

#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

FadeTo* FadeTo::create(double duration, uint8_t opacity) { return createWith<FadeTo>(duration, opacity); }

bool FadeTo::init(double duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Rounded, not truncated, so the end value survives the float round trip;
    // clamped because an overshooting ease may push it past either end.
    const float v = std::round(start_ * (1 - t) + float(end_) * t);
    target_->setOpacity(uint8_t(std::clamp(v, 0.0f, 255.0f)));
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

} // namespace eng
