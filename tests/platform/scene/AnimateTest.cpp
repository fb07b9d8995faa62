#include "NodeTestSupport.h"

#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrame.h"

namespace {

using eng::Animate;
using eng::Animation;
using eng::Sprite;
using eng::SpriteFrame;

class AnimateTest : public nodetest::NodeFixture {
protected:
    void SetUp() override {
        NodeFixture::SetUp();
        writePng("base.png", 10, 10);
        for (int i = 1; i <= 4; ++i) writePng("door" + std::to_string(i) + ".png", 10 + i, 10);
        sprite = Sprite::create("base.png");
        scene->addChild(sprite);
    }
    Animation* door(float delay) {
        Animation* a = Animation::create();
        for (int i = 1; i <= 4; ++i) a->addSpriteFrameWithFileName("door" + std::to_string(i) + ".png");
        a->setDelayPerUnit(delay);
        return a;
    }
    // Width of the frame showing (frame i is 10 + i wide), 10 for the base picture.
    int shownFrame() const { return int(sprite->getContentSize().width) - 10; }

    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameInItsTimeSliceAndKeepsTheLastOne) {
    // 0.2 s a frame at 1/60 s steps: frame k (from 1) from step 12 (k - 1) on.
    // The checks sit between the boundaries, away from rounding.
    sprite->runAction(Animate::create(door(0.2f)));
    EXPECT_NEAR(Animate::create(door(0.2f))->duration(), 0.8, 1e-6);
    EXPECT_EQ(shownFrame(), 0); // nothing changes before the first step
    std::vector<int> seen{0};
    for (int f = 1; f <= 60; ++f) {
        step();
        seen.push_back(shownFrame());
    }
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[6], 1);
    EXPECT_EQ(seen[18], 2);
    EXPECT_EQ(seen[30], 3);
    EXPECT_EQ(seen[42], 4);
    EXPECT_EQ(seen[60], 4); // finished at 0.8 s, still on the last frame
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameOnlyWhenAskedAndLoops) {
    Animation* a = door(0.1f);
    a->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(a));
    step(3);
    EXPECT_EQ(shownFrame(), 1);
    step(30);
    EXPECT_EQ(shownFrame(), 0);

    Animation* twice = door(0.1f);
    twice->setLoops(2);
    Animate* anim = Animate::create(twice);
    EXPECT_NEAR(anim->duration(), 0.8, 1e-6);
    sprite->runAction(anim);
    step(27); // 0.45 s in: the second loop's first frame
    EXPECT_EQ(shownFrame(), 1);
    step(30);
    EXPECT_EQ(shownFrame(), 4);
}

TEST_F(AnimateTest, StoppingEarlyLeavesTheCurrentFrameAndOddTargetsAreLogged) {
    Animate* anim = Animate::create(door(0.2f));
    sprite->runAction(anim);
    step(30); // 0.5 s: frame 3
    EXPECT_EQ(shownFrame(), 3);
    sprite->stopAction(anim);
    step(30);
    EXPECT_EQ(shownFrame(), 3);

    testing_support::LogCapture log;
    eng::Node* plain = eng::Node::create();
    scene->addChild(plain);
    plain->runAction(Animate::create(door(0.1f)));
    step(60);
    EXPECT_EQ(log.count("not a sprite"), 1u);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimateTest, ReverseAndZeroDelayEndOnTheRightFrame) {
    sprite->runAction(Animate::create(door(0.1f))->reverse());
    step(1);
    EXPECT_EQ(shownFrame(), 4);
    step(60);
    EXPECT_EQ(shownFrame(), 1);

    sprite->runAction(Animate::create(door(0)));
    step(1);
    EXPECT_EQ(shownFrame(), 4);
}

} // namespace
