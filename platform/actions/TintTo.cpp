/*
 * Blends each colour channel from the node's colour at the start to a fixed end colour, set in
 * init and reused by clone.
 */
#include "platform/actions/TintTo.h"

#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
uint8_t channel(uint8_t from, uint8_t to, float t) {
    // From 0 to 10 at t = 0.25 this gives 2.5, rounded to 3. From 100 to 250 at t = 1.5 it gives
    // 325, which the clamp brings to 255 before the narrowing cast.
    const float v = std::round(float(from) * (1 - t) + float(to) * t);
    return uint8_t(std::clamp(v, 0.0f, 255.0f));
}
} // namespace

TintTo* TintTo::create(double duration, uint8_t red, uint8_t green, uint8_t blue) {
    return createWith<TintTo>(duration, red, green, blue);
}

bool TintTo::init(double duration, uint8_t red, uint8_t green, uint8_t blue) {
    end_ = Color3B{red, green, blue};
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor(
        Color3B{channel(start_.r, end_.r, t), channel(start_.g, end_.g, t), channel(start_.b, end_.b, t)});
}

TintTo* TintTo::clone() const { return create(duration_, end_.r, end_.g, end_.b); }

} // namespace eng
