/*
 * These tests play a level's opening scene on the engine's clock and check it at chosen moments:
 * the room popping up, the cast walking in, blinks, rocking picture frames, and the button that
 * leads on to the next scene. A test opens the scene, moves game time forward with until, wait or
 * step, and then reads positions, animations, recorded sounds and log lines. The timeline is
 * shared: props stand by 1.7 s, the cast is idle by 14.9 s, blinking starts at 15 s and the button
 * works from 16 s. Time runs forward only, so checks inside a test follow that order.
 */
#include "Classes/core/GameState.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/piggy/P6_V16_Piggy.h"
#include "Classes/piggy/P6_V17_Piggy.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/piggy/PiggyFixture.h"

namespace {

using eng::Vec2;
using piggytest::PiggyTest;

// Points to tap on the three picture frames. The hit tests measure the pictures, so these depend
// on the sizes the fixture writes as well as on the layout.
constexpr Vec2 kDadFrame(265, 600), kMomFrame(805, 600), kOtherFrame(1000, 620);
// Serves both as the tap point and as the position the button is expected to rest at.
constexpr Vec2 kButton(852, 698);

class PiggyIntroTest : public PiggyTest {
protected:
    P6_V16_Piggy* open() { return start<P6_V16_Piggy>(P6_V16_Piggy::scene()); }
};

// A prop that is still flat has a vertical scale of exactly 0, and one that has finished has
// exactly 1, so two moments are enough to show both the stagger and the end of the pop-in.
TEST_F(PiggyIntroTest, RoomPopsInFromFlatThenTitleDrops) {
    P6_V16_Piggy* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Setting6->getParent(), s);
    EXPECT_EQ(Setting6->getZOrder(), 1000);
    EXPECT_EQ(Particle_P6_V16->getZOrder(), 999);
    EXPECT_TRUE(s->isTouchEnabled()) << "touch is on from set-up";

    // The anchor decides which edge stays put while the height grows: the frame unfolds downwards
    // from its top edge, the lamp upwards from its foot.
    EXPECT_EQ(s->dadFrame()->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(s->lampNode()->getAnchorPoint(), Vec2(0.5f, 0.0f));
    EXPECT_EQ(s->lampLightNode()->getParent(), s->lampNode());
    // A negative order draws the light behind its own parent, the lamp.
    EXPECT_EQ(s->lampLightNode()->getZOrder(), -1);
    // Half the lamp picture's width, 143 / 2 = 71.5, at its bottom edge. The shadow's x of 200 is
    // likewise half of the 400 wide piggy, so changing the fixture's picture sizes breaks these
    // numbers.
    EXPECT_EQ(s->lampLightNode()->getPosition(), Vec2(71.5f, 0));
    EXPECT_EQ(s->piggyShadowNode()->getParent(), s->piggyNode());
    EXPECT_EQ(s->piggyShadowNode()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->piggyShadowNode()->getPosition(), Vec2(200, 20));

    const struct {
        eng::Sprite* prop;
        const char* name;
    } props[] = {{s->dadFrame(), "dad frame"},   {s->momFrame(), "mom frame"},   {s->otherFrame(), "other frame"},
                 {s->lampNode(), "lamp"},        {s->lampLightNode(), "light"}, {s->tableNode(), "table"},
                 {s->tvNode(), "tv"},            {s->sofaNode(), "sofa"},        {s->piggyNode(), "piggy"},
                 {s->piggyShadowNode(), "shadow"}};
    for (const auto& p : props) EXPECT_EQ(p.prop->getScaleY(), 0) << p.name;

    // At 0.5 s the dad frame, due at 0.3 s, is growing, while the tv, due at 1.1 s, has yet to
    // start.
    until(0.5);
    EXPECT_GT(s->dadFrame()->getScaleY(), 0) << "0.2 s + 0.1 s delay";
    EXPECT_EQ(s->tvNode()->getScaleY(), 0) << "0.2 s + 0.9 s delay";
    until(1.7);
    for (const auto& p : props) {
        EXPECT_FLOAT_EQ(p.prop->getScaleX(), 1) << p.name;
        EXPECT_FLOAT_EQ(p.prop->getScaleY(), 1) << p.name;
    }

    EXPECT_EQ(pictureOf(s->titleNode()), "P6_V16_coin.png");
    // Just before the drop the title still waits at its upper place. About a second later it must
    // have come down by exactly 175.
    until(14.9);
    EXPECT_EQ(s->titleNode()->getPosition(), Vec2(512, 850));
    until(16.05);
    EXPECT_EQ(s->titleNode()->getPosition(), Vec2(512, 675));
}

TEST_F(PiggyIntroTest, TitlePictureFollowsTheLanguage) {
    const struct {
        int id;
        const char* picture;
    } cases[] = {{0, "P6_V16_chinese.png"}, {1, "P6_V16_french.png"},   {2, "P6_V16_german.png"},
                 {3, "P6_V16_spanish.png"}, {4, "P6_V16_russian.png"},  {5, "P6_V16_korian.png"},
                 {6, "P6_V16_japanese.png"}, {7, "P6_V16_dutch.png"},   {8, "P6_V16_arabic.png"},
                 {9, "P6_V16_hindi.png"},   {10, "P6_V16_coin.png"},    {11, "P6_V16_coin.png"},
                 {-1, "P6_V16_coin.png"}};
    // Ids 11 and -1 lie outside the table on either side and get the same picture as 10, so an
    // unknown language falls back to English rather than to no picture.
    for (const auto& c : cases) EXPECT_STREQ(P6_V16_Piggy::titlePicture(c.id), c.picture) << c.id;
    // Set before open(), because the title picture is chosen while the scene is built.
    LanguageID = 5;
    EXPECT_EQ(pictureOf(open()->titleNode()), "P6_V16_korian.png");
}

TEST_F(PiggyIntroTest, CastWalksInOneAfterAnotherAndIdles) {
    // Where everybody waits before the first frame moves anyone.
    eng::RefPtr<P6_V16_Piggy> fresh(P6_V16_Piggy::create());
    // Listed in the order of freshCast below, child pairs first, then mummy and papa. Mummy is the
    // one who waits on the right, at x 1200.
    const Vec2 starts[] = {{-150, 240}, {-150, 70}, {-150, 155}, {-150, 180}, {-150, 70},
                           {-150, 240}, {-150, 240}, {-150, 80}, {1200, 160}, {-150, 150}};
    const eng::SkeletonAnimation* freshCast[] = {fresh->boy(1), fresh->girl(1), fresh->boy(2), fresh->girl(2),
                                                 fresh->boy(3), fresh->girl(3), fresh->boy(4), fresh->girl(4),
                                                 fresh->mummyNode(), fresh->papaNode()};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(freshCast[i]->getPosition(), starts[i]) << i;

    P6_V16_Piggy* s = open();
    const struct {
        eng::SkeletonAnimation* who;
        Vec2 end;
        int z;
        const char* idle;
    } cast[] = {
        {s->boy(1), {390, 240}, 5, "Idle"},          {s->girl(1), {720, 70}, 10, "Idle_happy"},
        {s->boy(2), {845, 110}, 8, "Idle_happy"},    {s->girl(2), {230, 180}, 7, "Idle_happy"},
        {s->boy(3), {377, 70}, 8, "Idle_happy"},     {s->girl(3), {600, 260}, 6, "Idle_happy"},
        {s->boy(4), {770, 240}, 4, "Idle_happy"},    {s->girl(4), {215, 80}, 10, "Idle_happy"},
        {s->mummyNode(), {940, 160}, 6, "idle_happy"}, {s->papaNode(), {80, 150}, 6, "idle ani with happy"},
    };
    for (const auto& c : cast) {
        EXPECT_EQ(c.who->getZOrder(), c.z);
        // Clips run slower than their written length: a 0.8 s walk cycle takes 0.8 / 0.8 = 1.0 s,
        // and a 0.3 s blink takes 0.375 s. Other tests here rely on these lengths.
        EXPECT_FLOAT_EQ(c.who->getTimeScale(), 0.8f);
        EXPECT_TRUE(c.who->isCurrentLooping(0));
    }
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(s->boy(n)->currentAnimationName(0), "fast walk_Happy");
        EXPECT_FLOAT_EQ(s->girl(n)->getScaleX(), 0.6f);
    }
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "walk");
    EXPECT_FLOAT_EQ(s->mummyNode()->getScaleX(), -0.7f) << "mummy walks in mirrored from the right";
    EXPECT_FLOAT_EQ(s->papaNode()->getScaleY(), 1.0f);

    until(1.4);
    EXPECT_EQ(s->girl(1)->getPosition(), Vec2(-150, 70)) << "the second child leaves at 1.5 s";
    until(13.4);
    EXPECT_NE(s->girl(4)->getPosition(), Vec2(215, 80)) << "the last child arrives at 13.5 s";
    // Late enough for the last arrival at 13.5 s, yet before the first blink at 15 s, which would
    // put other entries on the tracks.
    until(14.9);
    for (const auto& c : cast) {
        EXPECT_EQ(c.who->getPosition(), c.end) << c.idle;
        EXPECT_EQ(c.who->currentAnimationName(0), c.idle);
        EXPECT_TRUE(c.who->isCurrentLooping(0));
    }
}

// The boys' round has five turns, boy 1 to 4 and then papa; the girls' round has girl 1 to 4 and
// then mummy. The counters hold the turn that comes next, so they read 2 once the first child has
// been served.
TEST_F(PiggyIntroTest, BlinkRoundsGoRoundBoysAndPapaGirlsAndMummy) {
    P6_V16_Piggy* s = open();
    until(14.95);
    EXPECT_EQ(s->nextBoyBlink(), 1);
    EXPECT_EQ(s->boy(1)->queuedCount(0), 0u);
    // until may stop up to half a frame short of 15.0, so one more step makes sure the timer has
    // fired.
    until(15.0);
    step();
    EXPECT_EQ(s->nextBoyBlink(), 2);
    EXPECT_EQ(s->boy(1)->queuedCount(0), 3u) << "empty entry, blink, idle";
    EXPECT_EQ(s->nextGirlBlink(), 1) << "a quarter second later";
    until(15.3);
    EXPECT_EQ(s->nextGirlBlink(), 2);

    // By hand from here: each call serves one member and moves on.
    s->unschedule(&P6_V16_Piggy::char_Boy_Eye_Blink);
    s->unschedule(&P6_V16_Piggy::char_Girl_Eye_Blink);
    // Gives the blinks already queued time to play out. With both timers stopped, the counts below
    // change through the direct calls alone.
    wait(3);
    const eng::SkeletonAnimation* boys[] = {s->boy(2), s->boy(3), s->boy(4), s->papaNode(), s->boy(1)};
    for (const eng::SkeletonAnimation* who : boys) {
        // Compared with the count just before the call, so entries left from an earlier turn do
        // not matter.
        const size_t before = who->queuedCount(0);
        s->char_Boy_Eye_Blink();
        EXPECT_EQ(who->queuedCount(0), before + 3);
    }
    EXPECT_EQ(s->nextBoyBlink(), 2) << "papa's turn sent the round back to boy1";
    const eng::SkeletonAnimation* girls[] = {s->girl(2), s->girl(3), s->girl(4)};
    for (const eng::SkeletonAnimation* who : girls) {
        const size_t before = who->queuedCount(0);
        s->char_Girl_Eye_Blink();
        EXPECT_EQ(who->queuedCount(0), before + 3);
    }
    // 5 is mummy's turn, which follows the four girls. Serving her sets the counter back to 1.
    EXPECT_EQ(s->nextGirlBlink(), 5);
    // Mummy's blink cuts in: her track is cleared first.
    s->char_Girl_Eye_Blink();
    EXPECT_EQ(s->nextGirlBlink(), 1);
    // One frame is enough to see the blink, since it does not queue behind the idle loop as the
    // children's blinks do.
    step();
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "idle_eyeblink");
    // Her 0.3 s blink lasts 0.375 s at speed 0.8, so 0.45 s is past its end. She then loops
    // idle_front, not the idle_happy she arrived with.
    wait(0.45f);
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "idle_front");
    EXPECT_TRUE(s->mummyNode()->isCurrentLooping(0));
}

TEST_F(PiggyIntroTest, BlinkOfAWalkingChildWaitsForTheWalkCycle) {
    P6_V16_Piggy* s = open();
    until(0.5);
    eng::SkeletonAnimation* boy = s->boy(1);
    s->char_Boy_Eye_Blink();
    EXPECT_EQ(boy->currentAnimationName(0), "fast walk_Happy");
    // The same three entries as for an idle child, waiting behind the walk clip that is still
    // current.
    EXPECT_EQ(boy->queuedCount(0), 3u);
    const Vec2 before = boy->getPosition();
    until(1.1); // the walk cycle under way ends at 1.0 s (0.8 s at speed 0.8)
    EXPECT_EQ(boy->currentAnimationName(0), "Idle_Eyeblink");
    // The position is driven apart from the skeleton's track, so changing the clip must not stop
    // the move.
    EXPECT_GT(boy->getPositionX(), before.x) << "the walk itself goes on";
}

TEST_F(PiggyIntroTest, FramesRockWhenIdleOnly) {
    P6_V16_Piggy* s = open();
    const struct {
        eng::Sprite* frame;
        Vec2 at;
    } frames[] = {{s->dadFrame(), kDadFrame}, {s->momFrame(), kMomFrame}, {s->otherFrame(), kOtherFrame}};

    // The pop-in is itself a running action on the frame, and a tap during it must be ignored.
    until(0.5); // every frame is popping in
    clearAudio();
    for (const auto& f : frames) {
        // Shows the frame has already begun to open, so the tap is not refused merely because the
        // picture still has no height.
        ASSERT_GT(f.frame->getScaleY(), 0);
        tap(f.at);
    }
    step(6);
    EXPECT_TRUE(played().empty());
    for (const auto& f : frames) EXPECT_EQ(f.frame->getRotation(), 0);

    // Past the end of the pop-in, which the first test finds complete at 1.7 s.
    until(2.0);
    for (const auto& f : frames) {
        // Cleared for each tap, so the recorded list must hold exactly the one sound of this tap.
        clearAudio();
        tap(f.at);
        EXPECT_EQ(played(), piggytest::Strings{"Ph17_charactor put tap.mp3"});
        step(6);
        EXPECT_GT(f.frame->getRotation(), 0) << "towards 10 degrees";
        clearAudio();
        tap(f.at);
        EXPECT_TRUE(played().empty()) << "a rocking frame does not restart";
    }
    wait(1.0f);
    for (const auto& f : frames) {
        EXPECT_EQ(f.frame->getRotation(), 0);
        // Without a running action the frame counts as idle, which the last tap of this test
        // depends on.
        EXPECT_EQ(f.frame->numberOfRunningActions(), 0u);
    }
    clearAudio();
    tap(kMomFrame);
    EXPECT_EQ(playCount("Ph17_charactor put tap.mp3"), 1u) << "idle again, it rocks again";
}

TEST_F(PiggyIntroTest, CompletionButtonOpensThePiggyBankSceneFrom16s) {
    P6_V16_Piggy* s = open();
    until(15.9);
    clearAudio();
    tap(kButton);
    // A scene change shows on the next frame, so without this step the layer check below would
    // pass even if the early tap had worked.
    step();
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(logged("done"));
    // Stops the test here if the scene has changed, because s is used again below.
    ASSERT_EQ(layer<P6_V16_Piggy>(), s);

    until(16.1);
    EXPECT_TRUE(wasPlayed("particle 3.mp3"));
    EXPECT_EQ(s->completionButton()->getPosition(), kButton);
    EXPECT_EQ(s->completionButton()->getTag(), 5556);
    EXPECT_EQ(s->completionButton()->numberOfRunningActions(), 1u) << "pulsing";
    // The particle sound at 16 s has to go, or the exact comparison after the tap would fail.
    clearAudio();
    tap(kButton);
    EXPECT_EQ(played(), piggytest::Strings{"Ph17_charactor put tap.mp3"});
    EXPECT_TRUE(logged("done"));
    // The new scene takes over on this frame. From here the running layer is looked up instead of
    // using s.
    step();
    EXPECT_NE(layer<P6_V17_Piggy>(), nullptr);
    EXPECT_FALSE(eng::Director::instance().isInTransition()) << "no fade";
}

TEST_F(PiggyIntroTest, OddTouchesAreLoggedAndBackKeyLeaves) {
    open();
    // The finger number ties the three events together. The logged text contains the current touch
    // position, so the move reports 100 and 200, not the starting 90 and 190.
    down(3, Vec2(90, 190));
    move(3, Vec2(100, 200));
    EXPECT_TRUE(logged("ccp(POSX*100,POSY*200)"));
    up(3, Vec2(101, 201));
    EXPECT_TRUE(logged("final  ===> ccp(POSX*101,POSY*201)"));
    // Moves and lifts of fingers that are not down, a cancel, two fingers.
    move(4, Vec2(10, 10));
    up(5, Vec2(10, 10));
    down(1, Vec2(600, 400));
    down(2, Vec2(610, 410));
    cancel(1, Vec2(600, 400));
    up(2, Vec2(610, 410));
    // Nothing is compared for the stray touches above: this part passes if the scene gets through
    // them and through the next frame.
    step();

    // Emptied so that the first recorded call belongs to the back key.
    clearAudio();
    eng::Director::instance().handleBackKey();
    const auto calls = eng::AudioEngine::instance().calls();
    // front() on an empty list is undefined, so the test must end here if nothing was recorded.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().op, eng::AudioOp::StopAll);
    step();
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
}

} // namespace
