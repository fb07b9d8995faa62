#include "Classes/invitations/StickerGesture.h"

#include "platform/scene/Node.h"

#include <cmath>

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

float StickerGesture::fingerAngle(eng::Vec2 p0, eng::Vec2 p1) {
    return std::atan2(p0.x - p1.x, p0.y - p1.y) * kDegreesPerRadian;
}

void StickerGesture::twoFingers(eng::Node& sticker, eng::Vec2 p0, eng::Vec2 p1, eng::Vec2 q0, eng::Vec2 q1) {
    const float a = fingerAngle(p0, p1);
    currentAngle = a;
    if (angleKnown) sticker.setRotation(sticker.getRotation() + (a - previousAngle));
    angleKnown = true;
    previousAngle = a;

    // Fingers that were at one point give an infinite or undefined ratio,
    // which the strict limits refuse like any other scale out of range.
    const float s = sticker.getScale() * p0.distance(p1) / q0.distance(q1);
    if (minScale < s && s < maxScale) sticker.setScale(s);

    const eng::Vec2 m = (p0 + p1) * 0.5f;
    const eng::Vec2 mPrev = (q0 + q1) * 0.5f;
    if (!(m == mPrev)) sticker.setPosition(sticker.getPosition() + (m - mPrev));
}

void StickerGesture::oneFinger(eng::Node& sticker, eng::Vec2 p, eng::Vec2 q) {
    sticker.setPosition(sticker.getPosition() + (p - q));
}
