/*
 * Plays the oven stage of the cake kitchen with simulated touches and checks state numbers,
 * pictures, sounds, touch locks and the stored level flag after each action. The fixture opens the
 * kitchen and brings the oven to state 1; from there one test walks the whole chain to state 12 by
 * hand, while the others jump to a state with bakeTo(). The waits belong to the script: several
 * steps lock touch for a while, and a tap sent during a lock is lost. Checks placed just before
 * and just after a deadline pin down when a delayed change happens.
 */
#include "Classes/frontend/QuintalooLevel.h"
#include "platform/director/TransitionScene.h"
#include "tests/cake/KitchenFixture.h"

namespace {

using caketest::KitchenFixture;
using caketest::Strings;
using eng::Vec2;

class OvenTest : public KitchenFixture {
protected:
    // The base fixture has to be set up before open() and toOven() can use it. Audio is cleared
    // last, so played() starts empty in state 1. If the assertion fails here, googletest does not
    // run the test body.
    void SetUp() override {
        KitchenFixture::SetUp();
        open();
        toOven();
        ASSERT_EQ(oven().state(), 1);
        clearAudio();
    }
    // Taps every oven target but `except`; none may react.
    void tapAllBut(Vec2 except) {
        // The dish moves during the chain, so its centre is read at the time of the call. The
        // comparison is exact: `except` has to equal one of the five points, or all five are
        // tapped.
        for (Vec2 p : {kWindow, kPower, kTemperature, kTimer, centreOf(oven().dish())})
            if (!(p == except)) tap(p);
    }
};

TEST_F(OvenTest, TheChainBakesTheCakeAndStoresTheLevelTwoSecondsAfterTheStand) {
    // 1: the door opens; touch is locked for 2.2 s.
    tapAllBut(kWindow);
    EXPECT_EQ(oven().state(), 1) << "out of turn";
    EXPECT_TRUE(played().empty());
    tap(kWindow);
    EXPECT_EQ(oven().state(), 2);
    EXPECT_EQ(oven().loadable(), 1);
    // Comparing the whole list shows that nothing else has sounded yet; the spoken line follows
    // within the next 0.25 s.
    EXPECT_EQ(played(), Strings{"v8_sfx_Oven open.mp3"});
    EXPECT_FALSE(kitchen->isTouchOn());
    wait(0.25f);
    EXPECT_TRUE(wasPlayed("ph3_out the mixture in the oven.mp3"));
    EXPECT_EQ(pictureOf(oven().window()), "P3_V8_oven_Win_ani4.png") << "the door stands open";
    tapOn(oven().dish());
    EXPECT_EQ(kitchen->carried(), P3_V8_Cake::kNothing) << "locked";
    // Together with the 0.25 s above this makes 2.25 s, just past the 2.2 s lock.
    wait(2.0f);
    EXPECT_TRUE(kitchen->isTouchOn());

    // 2: the dish goes in.
    carry(centreOf(oven().dish()), {735, 290});
    // The state changes on release. The dish then travels from the release point to its own place
    // at (765, 244), which is why its position is checked only after the next wait.
    EXPECT_EQ(oven().state(), 3);
    EXPECT_EQ(oven().loadable(), 2);
    EXPECT_EQ(oven().dish()->getZOrder(), 12) << "behind the door";
    EXPECT_FALSE(kitchen->isTouchOn());
    wait(0.25f);
    EXPECT_EQ(oven().dish()->getPosition(), Vec2(765, 244));
    EXPECT_TRUE(wasPlayed("ph3_close the door.mp3"));
    // 0.25 + 1.3 gives the same 1.55 s that the door and power steps below wait before the next
    // tap.
    wait(1.3f);

    // 3 to 6: door, power, temperature, timer.
    tap(kWindow);
    EXPECT_EQ(oven().state(), 4);
    EXPECT_TRUE(wasPlayed("ph3_awitch on the oven.mp3"));
    wait(1.55f);
    tap(kPower);
    EXPECT_EQ(oven().state(), 5);
    EXPECT_EQ(pictureOf(oven().power()), "P3_V8_Oven_on_button.png");
    EXPECT_TRUE(wasPlayed("ph3_set the tamperature.mp3"));
    wait(1.55f);
    tap(kTemperature);
    EXPECT_EQ(oven().state(), 6);
    EXPECT_TRUE(kitchen->isTouchOn()) << "no lock after the temperature";
    // No wait comes before this tap, so it would fail if the temperature step locked touch.
    tap(kTimer);
    EXPECT_EQ(oven().state(), 7);
    EXPECT_TRUE(kitchen->clock()->isShowing());
    EXPECT_EQ(eng::AudioEngine::instance().effectState(kitchen->clock()->tickSoundId()),
              eng::EffectState::Playing);
    EXPECT_TRUE(wasPlayed("ph3_leave it for sometime.mp3"));
    wait(0.2f);
    EXPECT_EQ(oven().temperature()->getRotation(), 30);
    EXPECT_EQ(oven().timer()->getRotation(), 0);
    wait(1.5f);
    // 0.2 + 1.5 = 1.7 s have passed since the timer tap. The hand starts at -180 and makes a full
    // turn in 3 s, so it has turned 204 degrees and should stand near 24. The tolerance of 2
    // degrees is what it covers in 1/60 s.
    EXPECT_NEAR(kitchen->clock()->hand(3)->getRotation(), -180 + 360 * 1.7f / 3, 2);

    // 7 -> 8 when the clock has run: touch is back in the same moment.
    wait(1.25f); // 2.95 s after the timer tap
    EXPECT_EQ(oven().state(), 7);
    EXPECT_FALSE(kitchen->isTouchOn());
    // This takes the time since the timer tap from 2.95 s to 3.05 s, across the end of the 3 s
    // run.
    wait(0.1f);
    EXPECT_EQ(oven().state(), 8);
    EXPECT_TRUE(kitchen->isTouchOn());
    EXPECT_FALSE(kitchen->clock()->isShowing());
    EXPECT_EQ(kitchen->clock()->getPosition(), CakeNodes::kParked);
    EXPECT_EQ(eng::AudioEngine::instance().effectState(kitchen->clock()->tickSoundId()), eng::EffectState::None);
    EXPECT_EQ(pictureOf(oven().dish()), "P3_V8_Oven_dish-cake.png");
    EXPECT_TRUE(wasPlayed("V8_switch of the oven.mp3"));
    EXPECT_FALSE(wasPlayed("ph3_wow the cake is ready.mp3")) << "it would be cut in the same moment";

    // 8 to 10: switch off and open at once, no locks.
    tap(kPower);
    EXPECT_EQ(oven().state(), 9);
    EXPECT_EQ(pictureOf(oven().power()), "P3_V8_Oven_off_button.png");
    tap(kWindow);
    EXPECT_EQ(oven().state(), 10);
    wait(2.5f);
    EXPECT_TRUE(wasPlayed("ph3_open the oven and take out  the cake.mp3"));

    // 10: the dish comes out onto the counter, the cake shows 0.2 s later.
    carry(centreOf(oven().dish()), {412, 240});
    EXPECT_EQ(oven().state(), 11);
    EXPECT_FALSE(kitchen->isTouchOn());
    EXPECT_FALSE(oven().cake()->isVisible());
    wait(0.25f);
    EXPECT_TRUE(oven().cake()->isVisible());
    EXPECT_TRUE(oven().emptyDish()->isVisible());
    EXPECT_EQ(oven().dish()->getPosition(), CakeNodes::kParked);
    wait(1.8f);

    // 11: the cake onto its stand; the flag 2 s later, once.
    carry(centreOf(oven().cake()), {146, 330});
    EXPECT_EQ(oven().state(), 12);
    EXPECT_TRUE(kitchen->isTouchOn()) << "no lock after the cake";
    wait(0.25f);
    EXPECT_EQ(oven().cake()->getPosition(), Vec2(145, 270));
    EXPECT_TRUE(wasPlayed("ph3_i'm very exited.mp3"));
    wait(1.7f); // 1.95 s
    EXPECT_EQ(writesOf("Level_5_Status"), 0u);
    EXPECT_EQ(kitchen->completionStage(), P3_V8_Cake::kBakingRuns);
    // Crosses the 2 s mark, from 1.95 s to 2.05 s after the release. The write count, unlike the
    // stored value, would also reveal a second write.
    wait(0.1f);
    EXPECT_EQ(writesOf("Level_5_Status"), 1u);
    EXPECT_TRUE(eng::UserSettings::instance().getBool("Level_5_Status"));
    eng::UserSettings::instance().reloadForTests();
    EXPECT_TRUE(eng::UserSettings::instance().getBool("Level_5_Status")) << "flushed";
    EXPECT_TRUE(wasPlayed("particle 3.mp3"));
    EXPECT_EQ(kitchen->completionStage(), P3_V8_Cake::kBakingDone);
    wait(0.2f);
    EXPECT_GT(kitchen->completionItem()->getScaleX(), 0);
}

TEST_F(OvenTest, TheClockTakesEveryTapWhileItRuns) {
    bakeTo(6);
    tap(kTimer);
    ASSERT_TRUE(kitchen->clock()->isShowing());
    // Even with the layer's touch on, the clock's full-screen item claims the
    // finger before the scene sees it.
    kitchen->Touch_On();
    clearAudio();
    down(5, {300, 300});
    up(5, {300, 300});
    EXPECT_EQ(kitchen->lastTouchPoint(), kTimer) << "the scene saw nothing";
    // Outlasts the 3 s run, so the clock is parked again and the same touch now reaches the scene.
    wait(3.1f);
    down(5, {300, 300});
    up(5, {300, 300});
    EXPECT_EQ(kitchen->lastTouchPoint(), Vec2(300, 300)) << "parked, the clock is out of reach";
}

// Covers the three things that can be carried: the dish going in, the dish coming out and the
// cake. Each is dropped at a point that is no target, and the state must not advance. The first
// drop is given 0.25 s to slide back, while the other two are checked at once; the last one ends
// with a cancel instead of a release.
TEST_F(OvenTest, ADishLetGoGoesBackWhereItWasPickedUp) {
    bakeTo(2);
    down(7, centreOf(oven().dish()));
    EXPECT_EQ(kitchen->carried(), P3_V8_Cake::kDishIn);
    move(7, {600, 600});
    up(7, {600, 600});
    wait(0.25f);
    EXPECT_EQ(oven().dish()->getPosition(), Vec2(431, 187)) << "back on the counter";
    EXPECT_EQ(oven().state(), 2);
    EXPECT_EQ(oven().loadable(), 1);
    EXPECT_GT(oven().dish()->numberOfRunningActions(), 0u) << "pulsing";

    bakeTo(10);
    down(7, centreOf(oven().dish()));
    EXPECT_EQ(kitchen->carried(), P3_V8_Cake::kDishOut);
    move(7, {600, 600});
    up(7, {600, 600});
    EXPECT_EQ(oven().dish()->getPosition(), Vec2(765, 244)) << "back in the oven at once";
    EXPECT_EQ(oven().dish()->getZOrder(), 12);
    EXPECT_EQ(oven().state(), 10);

    bakeTo(11);
    down(7, centreOf(oven().cake()));
    move(7, {600, 600});
    cancel(7, {600, 600});
    EXPECT_EQ(oven().cake()->getPosition(), Vec2(432, 218));
    EXPECT_EQ(oven().state(), 11);
}

// Leaves 1.5 s into the 2 s delay, then waits another second on the level map, so the moment of
// the write has passed before the count is checked.
TEST_F(OvenTest, LeavingBeforeTheFlagWritesNothing) {
    bakeTo(12);
    wait(1.5f);
    eng::Director::instance().handleBackKey();
    step();
    ASSERT_NE(layer<QuintalooLevel>(), nullptr);
    wait(1.0f);
    EXPECT_EQ(writesOf("Level_5_Status"), 0u);
}

TEST_F(OvenTest, TheLastCompletionTapFadesToTheLevelMapOnce) {
    bakeTo(12);
    wait(2.3f);
    tap(kButton);
    wait(0.1f);
    tap(kButton);
    EXPECT_EQ(playCount("V7_next tap button.mp3"), 2u);
    wait(0.15f);
    ASSERT_TRUE(eng::Director::instance().isInTransition());
    ASSERT_NE(layer<QuintalooLevel>(), nullptr);
    // The scene is remembered during the fade and compared by pointer afterwards. A second map
    // started by the second tap would be a different object.
    eng::Scene* map = eng::Director::instance().getActiveScene();
    wait(1.1f);
    EXPECT_EQ(eng::Director::instance().getRunningScene(), map);
}

} // namespace
