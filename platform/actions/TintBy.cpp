/*
 * Works out the end colour once, in startWithTarget, from the node's colour and the signed shifts,
 * and then blends between the two colours in update.
 */
#include "platform/actions/TintBy.h"

#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Adds as int so that the sum cannot wrap: 250 + 20 is 270 and becomes 255, where a uint8_t would
// hold 14.
uint8_t shifted(uint8_t from, int delta) { return uint8_t(std::clamp(int(from) + delta, 0, 255)); }

uint8_t channel(uint8_t from, uint8_t to, float t) {
    // Rounds to the nearest value instead of cutting off, so 2.5 becomes 3. The clamp below is
    // needed because t may overshoot, and converting an out-of-range float to uint8_t is
    // undefined.
    const float v = std::round(float(from) * (1 - t) + float(to) * t);
    return uint8_t(std::clamp(v, 0.0f, 255.0f));
}
} // namespace

TintBy* TintBy::create(double duration, int deltaRed, int deltaGreen, int deltaBlue) {
    return createWith<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(double duration, int deltaRed, int deltaGreen, int deltaBlue) {
    dr_ = deltaRed;
    dg_ = deltaGreen;
    db_ = deltaBlue;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
    end_ = Color3B{shifted(start_.r, dr_), shifted(start_.g, dg_), shifted(start_.b, db_)};
}

void TintBy::update(float t) {
    target_->setColor(
        Color3B{channel(start_.r, end_.r, t), channel(start_.g, end_.g, t), channel(start_.b, end_.b, t)});
}

TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

TintBy* TintBy::reverse() const { return create(duration_, -dr_, -dg_, -db_); }

} // namespace eng
