/*
 * Checks the arithmetic that turns finger moves into a sticker's position, rotation and scale, on
 * bare nodes without a scene or touches. With two fingers, the sticker follows their midpoint,
 * turns by the change of their angle and scales by the ratio of their distances. The gesture
 * remembers the last angle between calls, so its first move cannot turn anything, and end() makes
 * it forget.
 */
#include "Classes/invitations/StickerGesture.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Vec2;

TEST(StickerGesture, FingerAngleIsClockwiseFromTheVertical) {
    // The angle is that of p0 seen from p1, so the order of the points matters. A point to the
    // left gives -90, not 270.
    const struct {
        Vec2 p0, p1;
        float degrees;
    } cases[] = {
        {{0, 10}, {0, 0}, 0},     // p0 straight above p1
        {{10, 0}, {0, 0}, 90},    // to the right: a quarter turn clockwise
        {{0, -10}, {0, 0}, 180},  // below
        {{-10, 0}, {0, 0}, -90},  // to the left
        {{10, 10}, {0, 0}, 45},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(StickerGesture::fingerAngle(c.p0, c.p1), c.degrees, 1e-3f) << c.p0.x << "," << c.p0.y;
}

// One two-finger move from (q0, q1) to (p0, p1) on a sticker at (100, 100),
// scale 1, rotation 10, after the gesture's first move recorded the angle of
// (q0, q1) (when `angleKnown`).
TEST(StickerGesture, TwoFingerStepsAsATable) {
    // A scale outside the limits is refused, not clamped: from distance 10 to 16 the factor would
    // be 1.6, so the scale stays 1 and does not become 1.5. The position follows the midpoint in
    // any case: (0, 5) to (5, 0) moves the sticker from (100, 100) to (105, 95).
    const struct {
        const char* what;
        Vec2 q0, q1, p0, p1;
        bool angleKnown;
        float rotation, scale;
        Vec2 position;
    } cases[] = {
        {"first move only records the angle", {0, 10}, {0, 0}, {10, 0}, {0, 0}, false, 10, 1, {105, 95}},
        {"quarter turn", {0, 10}, {0, 0}, {10, 0}, {0, 0}, true, 100, 1, {105, 95}},
        {"spread within the limits", {0, 0}, {0, 10}, {0, -2}, {0, 12}, true, 10, 1.4f, {100, 100}},
        {"spread past the upper limit keeps the scale", {0, 0}, {0, 10}, {0, -3}, {0, 13}, true, 10, 1, {100, 100}},
        {"exactly the upper limit is refused", {0, 0}, {0, 10}, {0, -2.5f}, {0, 12.5f}, true, 10, 1, {100, 100}},
        {"pinch within the limits", {0, 0}, {0, 10}, {0, 2}, {0, 8}, true, 10, 0.6f, {100, 100}},
        {"pinch past the lower limit keeps the scale", {0, 0}, {0, 10}, {0, 3}, {0, 7}, true, 10, 1, {100, 100}},
        {"fingers that were together keep the scale", {0, 0}, {0, 0}, {0, 10}, {0, 0}, true, 10, 1, {100, 105}},
        {"both fingers slide together", {0, 0}, {0, 10}, {4, -3}, {4, 7}, true, 10, 1, {104, 97}},
    };
    for (const auto& c : cases) {
        eng::Node* sticker = eng::Node::create();
        sticker->setPosition(100, 100);
        sticker->setRotation(10);
        StickerGesture g(0.5f, 1.5f);
        // Passing the same points as new and old stores their angle with no shift and no change of
        // distance.
        if (c.angleKnown) g.twoFingers(*sticker, c.q0, c.q1, c.q0, c.q1); // records, moves nothing
        ASSERT_EQ(sticker->getRotation(), 10) << c.what;
        g.twoFingers(*sticker, c.p0, c.p1, c.q0, c.q1);
        EXPECT_NEAR(sticker->getRotation(), c.rotation, 1e-3f) << c.what;
        EXPECT_NEAR(sticker->getScale(), c.scale, 1e-5f) << c.what;
        EXPECT_NEAR(sticker->getPositionX(), c.position.x, 1e-4f) << c.what;
        EXPECT_NEAR(sticker->getPositionY(), c.position.y, 1e-4f) << c.what;
        EXPECT_TRUE(g.isAngleKnown());
        // The new angle is stored even by a move that turned nothing, ready for the next one.
        EXPECT_NEAR(g.getPreviousAngle(), StickerGesture::fingerAngle(c.p0, c.p1), 1e-4f) << c.what;
    }
}

TEST(StickerGesture, RepeatedPinchesStopShortOfTheLimitsAndEndForgetsTheAngle) {
    eng::Node* sticker = eng::Node::create();
    StickerGesture g(0.5f, 1.5f);
    // Spread by 10 % a move: the scale climbs 1.1, 1.21, 1.331, 1.4641 and
    // then stays there, as 1.61 is out of range.
    float d = 10;
    // Only the first four of the eight moves change the scale; the other four would each lead to
    // 1.61 and are refused.
    for (int i = 0; i < 8; ++i) {
        g.twoFingers(*sticker, Vec2(0, 0), Vec2(0, d * 1.1f), Vec2(0, 0), Vec2(0, d));
        d *= 1.1f;
    }
    EXPECT_NEAR(sticker->getScale(), 1.4641f, 1e-4f);
    EXPECT_LT(sticker->getScale(), 1.5f);

    g.end();
    EXPECT_FALSE(g.isAngleKnown());
    // The spreads left an angle of 180 behind, and these fingers stand at 90. Had end() kept the
    // old angle, the sticker would turn by -90 here.
    g.twoFingers(*sticker, Vec2(10, 0), Vec2(0, 0), Vec2(10, 0), Vec2(0, 0));
    EXPECT_EQ(sticker->getRotation(), 0) << "after end() the next move only records";
}

TEST(StickerGesture, OneFingerMovesByTheFingersShift) {
    eng::Node* sticker = eng::Node::create();
    sticker->setPosition(50, 60);
    StickerGesture g;
    // The new point comes first, then the old one. The shift is (10, -10), so (50, 60) becomes
    // (60, 50).
    g.oneFinger(*sticker, Vec2(210, 190), Vec2(200, 200));
    EXPECT_EQ(sticker->getPosition(), Vec2(60, 50));
    EXPECT_EQ(sticker->getRotation(), 0);
    EXPECT_EQ(sticker->getScale(), 1);
}

} // namespace
