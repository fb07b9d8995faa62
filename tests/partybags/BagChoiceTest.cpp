/*
 * Runs the bag choice scene on a stepped clock and checks the random draw behind its spoken line.
 * The scene tests open the scene, wait until just before or after something is due, tap, and then
 * judge the result by check_bag, the sounds played and the layer on show. Taps count only while
 * touch is on, which is the case by 2.5 s, and a pick turns it off again. The fixture presets
 * check_bag to 1, so the picks here use other bags.
 */
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/partybags/P2_V6_making_chooes_bag.h"
#include "Classes/partybags/P2_V6_making_party_bags_main.h"
#include "Classes/partybags/VoiceDraw.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/partybags/PartyBagsFixture.h"

namespace {

using bagtest::PartyBagsTest;
using eng::Vec2;
using Scene = P2_V6_making_chooes_bag;

constexpr uint32_t kTopDraw = 4294967295u;

class BagChoiceTest : public PartyBagsTest {
protected:
    Scene* open() { return start<Scene>(Scene::scene()); }
};

TEST(VoiceDrawTest, SinglePrecisionDrawAndItsRareExtraLine) {
    // Single-precision values just below 2^32 lie 256 apart, so 2^32 - 129 rounds down while 2^32
    // - 128 rounds up to 2^32. The fraction is then a full 1 and the result is first + count: 2 +
    // 5 = 7, one past the usual top of 6. A half gives 2 + 2.5, cut to 4.
    const struct {
        uint32_t draw;
        int first, count, expected;
    } cases[] = {
        {0, 2, 5, 2},
        {2147483648u, 2, 5, 4},    // a half
        {kTopDraw - 128, 2, 5, 6}, // the last draw below the rounding
        {kTopDraw - 127, 2, 5, 7}, // 2^32 - 128 rounds to 2^32: the extra line
        {kTopDraw, 2, 5, 7},
        {0, 5, 7, 5},
        {2147483648u, 5, 7, 8},
        {kTopDraw - 128, 5, 7, 11},
        {kTopDraw, 5, 7, 12},
    };
    for (const auto& c : cases) EXPECT_EQ(VoiceDraw::fromDraw(c.draw, c.first, c.count), c.expected) << c.draw;
}

TEST_F(BagChoiceTest, BagsDropInTurnWhileTouchWaits) {
    Scene* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isTouchEnabled());
    EXPECT_EQ(s->bag(4)->getPositionY(), 900);

    wait(0.95f);
    EXPECT_EQ(s->bag(1)->getPosition(), Vec2(230, 592));
    EXPECT_EQ(s->bag(3)->getPositionY(), 1200) << "still waiting its 1 s";
    clearAudio();
    wait(0.1f);
    EXPECT_EQ(stopAllCount(), 1u);
    EXPECT_EQ(played(), bagtest::Strings{"select the favorite color bag.mp3"});

    // A tap before touch comes on changes nothing.
    tap(s->bag(1)->getPosition());
    EXPECT_EQ(check_bag, 1) << "the fixture's value, untouched";
    EXPECT_EQ(s->pickBurst(), nullptr);

    wait(1.45f); // 2.5 s
    EXPECT_TRUE(s->isTouchEnabled());
    wait(0.5f);
    for (int b = 1; b <= Scene::kBagCount; ++b) EXPECT_EQ(s->bag(b)->numberOfRunningActions(), 0u) << b;
    EXPECT_EQ(s->bag(6)->getPosition(), Vec2(822, 300));
}

TEST_F(BagChoiceTest, PickStoresTheBagPraisesAndOpensTheWorkshop) {
    Scene* s = open();
    wait(3.1f);
    clearAudio();
    // Scripted before the tap, because the pick makes the draw at once; the top draw gives 2 + 5 =
    // 7.
    eng::scriptRandom({kTopDraw});
    tap(Vec2(538, 300));
    EXPECT_EQ(check_bag, 5);
    ASSERT_NE(s->pickBurst(), nullptr);
    EXPECT_EQ(s->pickBurst()->getPosition(), Vec2(538, 300));
    EXPECT_EQ(s->pickBurst()->getZOrder(), 10);
    EXPECT_EQ(played(), bagtest::Strings{"Particle.mp3"});
    EXPECT_EQ(s->getVoiceIndex(), 7) << "the rare draw";
    EXPECT_FALSE(s->isTouchEnabled());
    EXPECT_GT(s->bag(5)->numberOfRunningActions(), 0u) << "the jelly";

    wait(0.55f);
    EXPECT_EQ(played().back(), "beautiful.mp3");

    // Touch is off for good: a second tap changes nothing.
    tap(Vec2(230, 300));
    EXPECT_EQ(check_bag, 5);

    wait(2.4f); // 2.95 s after the pick
    EXPECT_NE(layer<Scene>(), nullptr);
    wait(0.1f);
    EXPECT_NE(layer<P2_V6_making_party_bags_main>(), nullptr);
}

TEST_F(BagChoiceTest, LowerNumberWinsWhereAFallingBagOverlaps) {
    Scene* s = open();
    // Bag 6 falls from (822, 900) to (822, 300) between 2.5 s and 3 s and
    // passes in front of bag 3 at (822, 592).
    wait(2.5f);
    while (s->bag(6)->getPositionY() > 700) step();
    // Bags are 220 x 260, so bag 3 covers y 462 to 722, and bag 6, just under 700, reaches down to
    // about 570. Both must contain y 600, or the tap would not test which one wins.
    ASSERT_TRUE(s->bag(6)->boundingBox().containsPoint(Vec2(822, 600)));
    ASSERT_TRUE(s->bag(3)->boundingBox().containsPoint(Vec2(822, 600)));
    tap(Vec2(822, 600));
    EXPECT_EQ(check_bag, 3);
}

TEST_F(BagChoiceTest, TapBetweenBagsDoesNothing) {
    Scene* s = open();
    wait(3.1f);
    clearAudio();
    // The gap between columns (x 340 to 428) and between rows (y 430 to 462).
    tap(Vec2(384, 446));
    EXPECT_TRUE(s->isTouchEnabled());
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(s->pickBurst(), nullptr);
    wait(3.5f);
    EXPECT_NE(layer<Scene>(), nullptr);
}

TEST_F(BagChoiceTest, BackKeyAfterAPickKeepsTheChoiceAndCancelsTheWorkshop) {
    open();
    wait(3.1f);
    tap(Vec2(822, 592));
    clearAudio();
    eng::Director::instance().handleBackKey();
    EXPECT_EQ(stopAllCount(), 1u);
    step();
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
    // Longer than the 3 s between a pick and the workshop, so a timer that outlived the scene
    // would show up here.
    wait(3.5f);
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
    EXPECT_EQ(check_bag, 3);
}

TEST_F(BagChoiceTest, VoiceLinesByIndex) {
    const struct {
        int index;
        const char* line;
    } cases[] = {{1, "select the favorite color bag.mp3"}, {2, "wow i love that color.mp3"},
                 {4, "this 1 is very nice.mp3"},           {7, "beautiful.mp3"},
                 {0, nullptr},                             {8, nullptr}};
    for (const auto& c : cases) {
        if (c.line) EXPECT_STREQ(Scene::voiceLineFor(c.index), c.line) << c.index;
        else EXPECT_EQ(Scene::voiceLineFor(c.index), nullptr) << c.index;
    }
}

} // namespace
