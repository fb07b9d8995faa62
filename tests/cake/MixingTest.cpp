/*
 * Follows the kitchen's mixing chain from the tools sliding in to the oven's arrival. Items are
 * armed strictly one at a time: a drop on the target circle starts a timed sequence, and only its
 * end arms the next item. The tests therefore have to wait out each sequence before the next drag,
 * using the fixture's helpers and waits that add up from the last drop. Other tests cover
 * interrupted drags, several fingers, voice lines, blinking and the parked clock. Checks often sit
 * just before and just after a due moment to pin its timing.
 */
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/cake/KitchenFixture.h"

namespace {

using caketest::KitchenFixture;
using eng::Vec2;

// Heard when an item is picked up, before it is known whether the drag will reach its circle.
constexpr const char* kTap = "v8_sfx_put tap button.mp3";
constexpr const char* kNext = "V7_next tap button.mp3";

class MixingTest : public KitchenFixture {};

TEST_F(MixingTest, ToolsSlideInAndTheChocolateIsArmedAtThreeSeconds) {
    open();
    EXPECT_FALSE(kitchen->isTouchOn());
    // Stops just before 3 s, when touch and the first item come on together.
    wait(2.9f);
    EXPECT_FALSE(kitchen->isTouchOn());
    EXPECT_EQ(mixing().step(1), CakeMixing::kNotYet);
    wait(0.15f); // 3.05 s
    EXPECT_TRUE(kitchen->isTouchOn());
    EXPECT_TRUE(wasPlayed("ph3_put some chocolate powder.mp3"));
    EXPECT_EQ(mixing().step(1), CakeMixing::kArmed);
    for (int item = 2; item <= 5; ++item) EXPECT_EQ(mixing().step(item), CakeMixing::kNotYet) << item;
    // Item 5 is left out: it takes the mixing bowl's place only after the mixer has finished.
    for (int item = 1; item <= 4; ++item) EXPECT_EQ(mixing().pickSprite(item)->getPosition(), CakeMixing::home(item));
    for (int part = 0; part < 3; ++part) {
        EXPECT_EQ(mixing().bowlPart(part)->getPosition(), Vec2(862, 175)) << part;
        EXPECT_EQ(mixing().dishPart(part)->getPosition(), Vec2(549, 190)) << part;
    }
    EXPECT_GT(mixing().pickSprite(1)->numberOfRunningActions(), 0u) << "the armed item pulses";
    EXPECT_EQ(mixing().pickSprite(2)->numberOfRunningActions(), 0u);

    // Items out of their turn, and the completion button at scale 0.
    clearAudio();
    // These items lie in plain view at their homes, so it is their step, not their position, that
    // must refuse the tap.
    for (int item = 2; item <= 4; ++item) tapOn(mixing().pickSprite(item));
    tap(kButton);
    EXPECT_EQ(kitchen->carried(), P3_V8_Cake::kNothing);
    EXPECT_TRUE(played().empty());
}

TEST_F(MixingTest, TheChocolateDropsDuringTheDragAndArmsTheSugar) {
    open();
    wait(3.05f);
    eng::Sprite* box = mixing().pickSprite(1);
    down(8, centreOf(box));
    EXPECT_EQ(kitchen->carried(), P3_V8_Cake::kChocolate);
    EXPECT_TRUE(wasPlayed(kTap));
    EXPECT_EQ(kitchen->targetCircle()->getPosition(), Vec2(859, 377));

    move(8, {500, 300});
    EXPECT_EQ(box->getPosition(), Vec2(500, 300)) << "its bottom centre under the finger";
    EXPECT_EQ(kitchen->carried(), P3_V8_Cake::kChocolate);
    // The finger goes 40 below the circle's centre, because the item hangs above the finger by its
    // bottom centre. Reaching the circle counts during the move itself.
    move(8, onCircle(1));
    EXPECT_EQ(kitchen->carried(), P3_V8_Cake::kNothing) << "dropped without waiting for the lift";
    EXPECT_EQ(mixing().step(1), CakeMixing::kDone);
    EXPECT_EQ(kitchen->targetCircle()->getPosition(), CakeNodes::kParked);
    // The drag is already over, so this lift must neither send the box home nor disturb the
    // pouring that has begun.
    up(8, onCircle(1));
    EXPECT_EQ(mixing().step(2), CakeMixing::kNotYet) << "the lift after the drop does nothing";

    wait(0.85f);
    EXPECT_TRUE(wasPlayed("v8_sfx_chocolate pour in bowl.mp3"));
    EXPECT_TRUE(mixing().stream(0)->isVisible());
    wait(1.0f); // 1.85 s
    EXPECT_EQ(mixing().bowlContent(0)->getScaleY(), 1) << "the bowl has filled";
    EXPECT_FALSE(mixing().stream(0)->isVisible());
    // The bowl is full at 1.85 s, but the sequence lasts 2.8 s. Arming on the visible result would
    // let two sequences overlap.
    EXPECT_EQ(mixing().step(2), CakeMixing::kNotYet) << "nothing else is armed while the step runs";
    wait(1.0f); // 2.85 s
    EXPECT_EQ(box->getPosition(), CakeMixing::home(1));
    // Back at its resting depth; an item under the finger is raised to 20.
    EXPECT_EQ(box->getZOrder(), 11);
    EXPECT_EQ(mixing().step(2), CakeMixing::kArmed);
    // The sugar is armed at 2.8 s and its voice line follows at 2.9 s, so 2.85 s falls between the
    // two.
    EXPECT_FALSE(wasPlayed("ph3_now add sugar to it.mp3")) << "0.1 s after the step's end";
    wait(0.1f);
    EXPECT_TRUE(wasPlayed("ph3_now add sugar to it.mp3"));
    EXPECT_TRUE(wasPlayed("particle 2.mp3")) << "the pop at 2.9 s";
}

TEST_F(MixingTest, ALiftShortOfTheCircleSendsTheItemHomeStillArmed) {
    open();
    wait(3.05f);
    eng::Sprite* box = mixing().pickSprite(1);
    down(8, centreOf(box));
    // Stays clear of the circle, so the lift counts as a miss and not as a drop.
    move(8, {400, 420});
    up(8, {400, 420});
    EXPECT_EQ(kitchen->carried(), P3_V8_Cake::kNothing);
    EXPECT_EQ(kitchen->targetCircle()->getPosition(), CakeNodes::kParked);
    // The way home takes about 0.3 s, after which the item must be usable again without any other
    // action.
    wait(0.32f);
    EXPECT_EQ(box->getPosition(), CakeMixing::home(1));
    EXPECT_EQ(mixing().step(1), CakeMixing::kArmed);
    EXPECT_GT(box->numberOfRunningActions(), 0u) << "pulsing again";

    // Picked up again on its way home, it is simply carried on.
    down(8, centreOf(box));
    move(8, {300, 420});
    up(8, {300, 420});
    // Leaves the box partly on its way home, so the next touch has to be aimed at its current
    // position.
    wait(0.1f);
    down(8, centreOf(box));
    EXPECT_EQ(kitchen->carried(), P3_V8_Cake::kChocolate);
    // Outlasts the cancelled return. If its end still ran, it would put the box back to its
    // resting depth in the middle of the drag.
    wait(0.5f);
    EXPECT_EQ(box->getZOrder(), 20) << "the cancelled return did not end the step under the finger";
    move(8, onCircle(1));
    EXPECT_EQ(mixing().step(1), CakeMixing::kDone);
}

TEST_F(MixingTest, TheWaterBowlAndTheMixerPulseDifferentlyAfterARelease) {
    open();
    wait(3.05f);
    dropItem(1);
    ASSERT_TRUE(waitUntilArmed(2));
    dropItem(2);
    ASSERT_TRUE(waitUntilArmed(3));
    eng::Sprite* bowl = mixing().pickSprite(3);
    // The armed pulse of the water bowl ends its cycle below full size, which tells it apart from
    // the pulse after a release, checked in the same way below.
    wait(0.6f); // one armed cycle: out to 1.09, back to 0.95
    EXPECT_NEAR(bowl->getScaleX(), 0.95f, 0.01f);
    down(8, centreOf(bowl));
    move(8, {400, 420});
    up(8, {400, 420});
    // Covers the way home only, so the next 0.6 s measures one full cycle of the new pulse.
    wait(0.3f);
    ASSERT_EQ(bowl->getPosition(), CakeMixing::home(3)) << "home and re-armed";
    wait(0.6f);
    EXPECT_NEAR(bowl->getScaleX(), 1.0f, 0.01f) << "the release pulse comes back to full size";
    dropItem(3);
    ASSERT_TRUE(waitUntilArmed(4));
    eng::Sprite* mixer = mixing().pickSprite(4);
    wait(0.3f);
    EXPECT_NEAR(mixer->getRotation(), 5, 0.2f) << "armed: out to 5 degrees";
    down(8, centreOf(mixer));
    // Unlike the other items, the mixer has a separate sprite for carrying. The resting one is
    // parked at pick-up and must come back after the release.
    EXPECT_EQ(mixer->getPosition(), CakeNodes::kParked) << "the moving mixer is carried instead";
    move(8, {400, 420});
    up(8, {400, 420});
    // The first 0.3 s brings the mixer home and the second takes it to the far end of its new
    // swing, 10 degrees instead of the armed 5.
    wait(0.3f + 0.3f);
    EXPECT_EQ(mixer->getPosition(), CakeMixing::home(4));
    EXPECT_NEAR(mixer->getRotation(), 10, 0.2f) << "released: out to 10 degrees";
}

TEST_F(MixingTest, TheMixerStirsInThreeStagesAndStopsItsSound) {
    open();
    wait(3.05f);
    for (int item = 1; item <= 3; ++item) {
        dropItem(item);
        // Each of the first three sequences lasts 2.8 s, so 0.1 s is left over before the next
        // item is picked up.
        wait(2.9f);
    }
    dropItem(4);
    wait(0.65f);
    ASSERT_TRUE(wasPlayed("v8_sfx_mixer sound.mp3"));
    // The sound's id is needed to follow this one effect later. Zero means not found; the check
    // above has made sure that there is a match.
    unsigned mixerSound = 0;
    for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
        if (c.op == eng::AudioOp::Play && c.file == "v8_sfx_mixer sound.mp3") mixerSound = c.id;
    // Sampled between the changes, which lie half a second apart. The fourth row checks that the
    // last picture stays once it is reached.
    const struct {
        float at;
        const char* picture;
    } stages[] = {{0.85f, "P3_V8_mixing-all-ani_1.png"},
                  {1.35f, "P3_V8_mixing-all-ani_2.png"},
                  {1.85f, "P3_V8_mixing-all-ani_3.png"},
                  {2.5f, "P3_V8_mixing-all-ani_3.png"}};
    // Starts at the time already waited since the drop, so each wait is only the difference: 0.2 s
    // first, then 0.5, 0.5 and 0.65 s.
    float now = 0.65f;
    for (const auto& s : stages) {
        wait(s.at - now);
        now = s.at;
        EXPECT_EQ(pictureOf(mixing().bowlContent(3)), s.picture) << s.at;
        EXPECT_TRUE(mixing().bowlContent(3)->isVisible());
        EXPECT_EQ(mixing().bowlContent(0)->getPosition(), CakeNodes::kParked) << "the ingredients gave way";
    }
    EXPECT_EQ(mixing().stage(), 3);
    EXPECT_EQ(eng::AudioEngine::instance().effectState(mixerSound), eng::EffectState::Playing);
    // The mixer's sound must end by itself between 2.5 s and 3.0 s, before the mixer is back at
    // home.
    wait(0.5f); // 3.0 s
    EXPECT_EQ(eng::AudioEngine::instance().effectState(mixerSound), eng::EffectState::None);
    // Passes 3.2 s, the length of the mixer's sequence, which is longer than that of the items
    // before it.
    wait(0.3f); // 3.3 s
    EXPECT_EQ(mixing().pickSprite(4)->getPosition(), CakeMixing::home(4));
    EXPECT_EQ(mixing().dragSprite(4)->getPosition(), CakeNodes::kParked);
    EXPECT_EQ(mixing().step(5), CakeMixing::kArmed);
    EXPECT_EQ(mixing().pickSprite(5)->getPosition(), Vec2(862, 175));
    for (int part = 0; part < 3; ++part)
        EXPECT_EQ(mixing().bowlPart(part)->getPosition(), CakeNodes::kParked) << "the full bowl takes its place";
    EXPECT_TRUE(wasPlayed("ph3_pore the mixture in the baking dish.mp3"));
}

TEST_F(MixingTest, TheButtonPulsesWhileTheBatterStillPours) {
    open();
    wait(3.05f);
    for (int item = 1; item <= 4; ++item) {
        dropItem(item);
        wait(sequenceSeconds(item) + 0.1f);
    }
    dropItem(5);
    // The batter's part counts as done at 2.0 s, although its pouring runs on. The checks at 1.95
    // s and 2.05 s enclose that moment.
    wait(1.95f);
    EXPECT_EQ(kitchen->completionStage(), P3_V8_Cake::kMixingRuns);
    EXPECT_EQ(kitchen->completionItem()->getScaleX(), 0);
    wait(0.1f); // 2.05 s
    EXPECT_EQ(kitchen->completionStage(), P3_V8_Cake::kMixingDone);
    EXPECT_GT(kitchen->completionItem()->getScaleX(), 0);
    EXPECT_NE(mixing().pickSprite(5)->getPosition(), CakeNodes::kParked) << "still pouring";
    EXPECT_TRUE(mixing().dishPart(3)->isVisible());
    // Reaches 3.45 s, by when the pouring is over and the parts of the empty bowl have replaced
    // the full one.
    wait(1.4f); // 3.45 s
    EXPECT_EQ(mixing().pickSprite(5)->getPosition(), CakeNodes::kParked);
    EXPECT_EQ(mixing().bowlPart(0)->getPosition(), Vec2(862, 175)) << "the empty bowl is back";
    EXPECT_TRUE(mixing().bowlPart(0)->isVisible());
    EXPECT_EQ(pictureOf(mixing().dishPart(3)), "P3_V8_dish_cake-ani_3.png");
}

TEST_F(MixingTest, OneFingerCarriesAndACancelPutsTheItemBack) {
    open();
    wait(3.05f);
    eng::Sprite* box = mixing().pickSprite(1);
    down(1, centreOf(box));
    move(1, {300, 400});
    // A second finger neither drags nor lets go of the item.
    down(2, {600, 600});
    // Moves right onto the target, so if the second finger had any hold on the box it would drop
    // it here.
    move(2, onCircle(1));
    EXPECT_EQ(box->getPosition(), Vec2(300, 400));
    up(2, onCircle(1));
    EXPECT_EQ(kitchen->carried(), P3_V8_Cake::kChocolate);
    // The first finger still owns the drag after the other has lifted.
    move(1, {320, 400});
    EXPECT_EQ(box->getPosition(), Vec2(320, 400));

    // A cancelled touch is treated like a lift short of the circle: the box goes home and stays
    // armed.
    cancel(1, {320, 400});
    EXPECT_EQ(kitchen->carried(), P3_V8_Cake::kNothing);
    EXPECT_EQ(kitchen->targetCircle()->getPosition(), CakeNodes::kParked);
    wait(0.35f);
    EXPECT_EQ(box->getPosition(), CakeMixing::home(1));
    EXPECT_EQ(mixing().step(1), CakeMixing::kArmed);

    // A finger whose lift never came: a new finger picks the item up again.
    down(3, centreOf(box));
    move(3, {300, 400});
    // Finger 3 is never lifted. The new finger must take over the drag, or the item would stay
    // stuck to a touch that is gone.
    down(4, centreOf(box));
    EXPECT_EQ(kitchen->carried(), P3_V8_Cake::kChocolate);
    move(4, onCircle(1));
    EXPECT_EQ(mixing().step(1), CakeMixing::kDone);
}

TEST_F(MixingTest, EachVoiceLineCutsTheOneBefore) {
    open();
    wait(3.05f);
    // An id of 0 would mean that no voice line was playing, and the check below would prove
    // nothing.
    const unsigned first = kitchen->lastVoiceId();
    ASSERT_NE(first, 0u);
    kitchen->Vocal(6);
    EXPECT_EQ(eng::AudioEngine::instance().effectState(first), eng::EffectState::None);
    EXPECT_EQ(eng::AudioEngine::instance().effectState(kitchen->lastVoiceId()), eng::EffectState::Playing);
    const unsigned second = kitchen->lastVoiceId();
    // No line belongs to this number, yet the current one must still stop, so the cut comes before
    // the new line is looked up.
    kitchen->Vocal(99);
    EXPECT_EQ(eng::AudioEngine::instance().effectState(second), eng::EffectState::None) << "cut even by no line";
}

TEST_F(MixingTest, TheChildrenBlinkWithoutPilingUpTheirQueues) {
    open();
    EXPECT_EQ(kitchen->boyNode()->currentAnimationName(0), "seting_look");
    EXPECT_FLOAT_EQ(kitchen->boyNode()->getTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(kitchen->girlNode()->getTimeScale(), 0.8f);
    bool boyBlinked = false, girlBlinked = false;
    // Covers 30 s in steps of a sixth of a second. The blinks are brief, so they are noted as they
    // pass and not looked for at the end.
    for (int i = 0; i < 30 * 6; ++i) {
        wait(1.0f / 6);
        boyBlinked = boyBlinked || kitchen->boyNode()->currentAnimationName(0) == "seting_look_eyeblink";
        girlBlinked = girlBlinked || kitchen->girlNode()->currentAnimationName(0) == "seting_look_eyeblink";
    }
    EXPECT_TRUE(boyBlinked);
    EXPECT_TRUE(girlBlinked);
    // After many blinks the queues must still be short; a queue that grew with each blink would be
    // well past this by now.
    EXPECT_LE(kitchen->boyNode()->queuedCount(0), 3u);
    EXPECT_LE(kitchen->girlNode()->queuedCount(0), 3u);
}

TEST_F(MixingTest, TheClockWaitsParkedWithTwoHandsAtRandomAngles) {
    // The smallest draw gives 1 degree and the largest 360, so both ends of the range are covered.
    // Set before opening, because the angles are drawn as the kitchen is built.
    eng::scriptRandom({0, 0xFFFFFFFFu, 12345});
    open();
    CakeBakingClock* clock = kitchen->clock();
    EXPECT_EQ(clock->getPosition(), CakeNodes::kParked);
    EXPECT_FALSE(clock->isShowing());
    EXPECT_FLOAT_EQ(clock->hand(1)->getRotation(), 1);
    EXPECT_FLOAT_EQ(clock->hand(2)->getRotation(), 360);
    EXPECT_FLOAT_EQ(clock->hand(3)->getRotation(), -180) << "the turning hand starts from -180";
    // The depths fall from the first hand to the third, so the turning hand lies beneath the other
    // two.
    EXPECT_EQ(clock->hand(1)->getZOrder(), 5);
    EXPECT_EQ(clock->hand(2)->getZOrder(), 4);
    EXPECT_EQ(clock->hand(3)->getZOrder(), 3);
    EXPECT_EQ(clock->hand(1)->getAnchorPoint(), Vec2(0.5f, 0.95f));
    EXPECT_EQ(clock->hand(3)->getAnchorPoint(), Vec2(0.5f, 0.8f));
}

TEST_F(MixingTest, TheFirstCompletionTapSendsTheToolsAwayAndBringsTheOven) {
    open();
    mixAll();
    ASSERT_EQ(kitchen->completionStage(), P3_V8_Cake::kMixingDone);
    // Read before the tap, because the check below measures how far the sugar has moved from here.
    const Vec2 sugarAt = mixing().pickSprite(2)->getPosition();
    clearAudio();
    tap(kButton);
    EXPECT_EQ(played(), caketest::Strings{kNext});
    EXPECT_EQ(kitchen->completionStage(), P3_V8_Cake::kBakingRuns);
    // The button is still large enough to be hit, so the second tap is heard but must not move the
    // stage on again.
    wait(0.1f);
    tap(kButton); // still shrinking: heard, nothing more
    EXPECT_EQ(playCount(kNext), 2u);
    EXPECT_EQ(kitchen->completionStage(), P3_V8_Cake::kBakingRuns);
    wait(0.95f); // 1.05 s
    EXPECT_EQ(kitchen->completionItem()->getScaleX(), 0);
    // The sugar leaves by 1000 to the left and the dish by 1000 to the right.
    EXPECT_EQ(mixing().pickSprite(2)->getPosition(), Vec2(sugarAt.x - 1000, sugarAt.y));
    EXPECT_EQ(mixing().dishPart(0)->getPosition(), Vec2(549 + 1000, 190));
    EXPECT_FALSE(wasPlayed("ph3_aha it's baking time.mp3"));
    wait(0.1f); // 1.15 s
    EXPECT_TRUE(wasPlayed("ph3_aha it's baking time.mp3"));
    // At 1.65 s the oven and its parts stand in their places, but the cake stays hidden because
    // nothing has been baked yet.
    wait(0.5f); // 1.65 s
    EXPECT_EQ(oven().ovenBody()->getPosition(), Vec2(805, 135));
    EXPECT_EQ(oven().timer()->getPosition(), Vec2(947.5f, 386.5f));
    EXPECT_EQ(oven().dish()->getPosition(), Vec2(431, 187));
    EXPECT_EQ(oven().stand()->getPosition(), Vec2(145, 178));
    EXPECT_FALSE(oven().cake()->isVisible());
    wait(2.0f); // 3.65 s
    EXPECT_TRUE(wasPlayed("ph3_open the oven.mp3"));
    // The voice line comes before the oven can be used: the state is still 0 here and turns to 1
    // by 5.15 s, when the window begins to pulse.
    EXPECT_EQ(oven().state(), 0);
    wait(1.5f); // 5.15 s
    EXPECT_EQ(oven().state(), 1);
    EXPECT_GT(oven().window()->numberOfRunningActions(), 0u) << "the window pulses";
}

} // namespace
