/*
 * Runs the cake intro scene against its timeline: the title, the pop-ins, the walking family, the
 * swinging frames, the hopping table objects and the button that leads on to the kitchen. Each
 * test opens a fresh scene and waits to chosen moments, and the positions, scales, animation names
 * and recorded sounds show how far the sequence has come. Several taps are sent on purpose while
 * their target is still flat or already moving, because whether a tap counts depends on that
 * state. The last tests cover the two ways out, a fade to the kitchen and an immediate return to
 * the level map.
 */
#include "Classes/cake/P3_V7_Cake.h"
#include "Classes/cake/P3_V8_Cake.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "platform/director/TransitionScene.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/cake/CakeFixture.h"

namespace {

using caketest::CakeFixture;
using eng::Vec2;

class IntroTest : public CakeFixture {
protected:
    // Returns the scene without keeping it, so each test holds its own pointer and must not use it
    // once the scene has been replaced.
    P3_V7_Cake* open() { return start<P3_V7_Cake>(P3_V7_Cake::scene()); }
    static constexpr const char* kTap = "v8_sfx_put tap button.mp3";
    static constexpr const char* kNext = "V7_next tap button.mp3";
};

TEST_F(IntroTest, TitleFollowsTheLanguageWithEnglishForTheRest) {
    // Languages 2, 10 and 13 all give the English picture, so the fallback is checked both between
    // and beyond the numbers that have their own title.
    const struct {
        int language;
        const char* picture;
    } cases[] = {{0, "P3_V7_Text_chinese.png"}, {1, "P3_V7_Text_french.png"}, {2, "P3_V7_Text_Englisg.png"},
                 {5, "P3_V7_Text_korian.png"},  {9, "P3_V7_Text_hindi.png"},  {10, "P3_V7_Text_Englisg.png"},
                 {13, "P3_V7_Text_Englisg.png"}};
    for (const auto& c : cases) {
        LanguageID = c.language;
        // Created but never shown, so no entry action runs and the title is still at its starting
        // height of 1200. The language has to be set before this call.
        P3_V7_Cake* s = P3_V7_Cake::create();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(pictureOf(s->titleSprite()), c.picture) << c.language;
        EXPECT_EQ(s->titleSprite()->getPosition(), Vec2(520, 1200));
    }
}

TEST_F(IntroTest, EntryTimeline) {
    P3_V7_Cake* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isTouchEnabled()) << "no entry lock";
    EXPECT_EQ(s->tableSprite()->getScaleY(), 0);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(s->tableObject(i)->getScaleY(), 0) << i;
    EXPECT_EQ(s->dadFrame()->getScaleY(), 0);
    EXPECT_EQ(s->completionButton()->getScaleX(), 0);
    EXPECT_EQ(s->completionButton()->getTag(), 5556);

    // Stops just short of 2 s, so together with the next check it pins the voice line to a window
    // of 0.1 s.
    wait(1.95f);
    EXPECT_FALSE(wasPlayed("ph3_let's make a cake.mp3"));
    wait(0.1f); // 2.05 s
    EXPECT_TRUE(wasPlayed("ph3_let's make a cake.mp3"));
    // The pop-ins run from 0.4 s (the table) to 2.5 s (the mom's frame).
    EXPECT_EQ(s->tableObject(6)->getScaleX(), 1);
    EXPECT_LT(s->tableObject(7)->getScaleX(), 1) << "settling";
    EXPECT_EQ(s->momFrame()->getScaleY(), 0);
    wait(0.5f); // 2.55 s
    EXPECT_EQ(s->momFrame()->getScaleY(), 1);
    EXPECT_EQ(s->momFrame()->getScaleX(), 1);

    wait(2.5f); // 5.05 s
    EXPECT_TRUE(wasPlayed("ph3_i am exited to prepare the cake.mp3"));
    // The title has dropped from its starting height of 1200 to its resting place.
    EXPECT_EQ(s->titleSprite()->getPosition(), Vec2(520, 600));

    // The sound and the button are both due at about 8 s, so neither may show at 7.95 s.
    wait(2.9f); // 7.95 s
    EXPECT_FALSE(wasPlayed("particle 3.mp3"));
    EXPECT_EQ(s->completionButton()->getScaleX(), 0);
    wait(0.2f); // 8.15 s
    EXPECT_TRUE(wasPlayed("particle 3.mp3"));
    EXPECT_GT(s->completionButton()->getScaleX(), 0) << "popping in with the pulse";
}

TEST_F(IntroTest, MummyIdlesAndTheChildrenHoldTheirBlinks) {
    P3_V7_Cake* s = open();
    EXPECT_EQ(s->momNode()->currentAnimationName(0), "walk");
    EXPECT_EQ(s->boyNode()->getScaleX(), -1) << "the children walk in mirrored";
    EXPECT_FLOAT_EQ(s->boyNode()->getTimeScale(), 0.8f);

    // Mummy arrives at 3 s, a second before the children, so the boy must still be walking when
    // she is already idle.
    wait(3.05f);
    EXPECT_EQ(s->momNode()->getPosition(), Vec2(233, 100));
    EXPECT_EQ(s->momNode()->currentAnimationName(0), "idle_front");
    EXPECT_FLOAT_EQ(s->momNode()->getTimeScale(), 0.5f);
    EXPECT_EQ(s->boyNode()->currentAnimationName(0), "slow_walk_happy");

    wait(1.0f); // 4.05 s: both children have arrived
    EXPECT_EQ(s->boyNode()->getPosition(), Vec2(625, 159));
    EXPECT_EQ(s->girlNode()->getPosition(), Vec2(885, 146));
    // The blinks are scheduled only once the children stand still, so a blink cannot break into
    // the walk.
    EXPECT_TRUE(s->isScheduled(&P3_V7_Cake::Boy_1_EyeBlink));
    EXPECT_TRUE(s->isScheduled(&P3_V7_Cake::Girl_1_EyeBlink));
    // The idle is queued behind the walk and does not replace it at once, hence the extra half
    // second.
    wait(0.5f);
    EXPECT_EQ(s->boyNode()->currentAnimationName(0), "Idle");
    EXPECT_EQ(s->girlNode()->currentAnimationName(0), "Idle_happy") << "after the walk's cycle and the empty entry";

    wait(2.1f); // 6.65 s: the boy's first blink at 6.5 s
    EXPECT_EQ(s->boyNode()->currentAnimationName(0), "Idle_Eyeblink");
    // The blink plays once with nothing queued after it, so it stays the current animation until
    // the next one is set.
    EXPECT_FALSE(s->boyNode()->isCurrentLooping(0));
    wait(1.0f);
    EXPECT_EQ(s->boyNode()->currentAnimationName(0), "Idle_Eyeblink") << "held between blinks";
    EXPECT_EQ(s->boyNode()->queuedCount(0), 0u);
    EXPECT_EQ(s->girlNode()->currentAnimationName(0), "Idle_Eyeblink");
    EXPECT_EQ(s->momNode()->currentAnimationName(0), "idle_front") << "mummy never blinks";
}

TEST_F(IntroTest, FramesSwingOnlyOnceInAndWhileStill) {
    P3_V7_Cake* s = open();
    // The frame hangs from its top edge, so the tap goes 70 below that point to land on the
    // picture once it has opened.
    const Vec2 dad(481, 665); // the frame hangs from (481, 735)
    tap(dad);
    EXPECT_FALSE(wasPlayed(kTap)) << "still flat";
    wait(2.1f); // 2.15 s: the dad's frame pops in from 2.0 s to 2.3 s
    ASSERT_GT(s->dadFrame()->getScaleY(), 0);
    tap(dad);
    EXPECT_FALSE(wasPlayed(kTap)) << "still popping in";

    // Gets past 2.3 s, when the pop-in ends and the frame begins to accept taps.
    wait(0.3f);
    tap(dad);
    EXPECT_EQ(playCount(kTap), 1u);
    wait(0.1f);
    EXPECT_GT(s->dadFrame()->getRotation(), 0) << "swinging towards 10 degrees";
    tap(dad);
    EXPECT_EQ(playCount(kTap), 1u) << "a swinging frame ignores taps";
    // Together with the 0.1 s before, this outlasts the swing. The frame is upright again and the
    // next tap counts.
    wait(0.8f);
    EXPECT_EQ(s->dadFrame()->getRotation(), 0);
    tap(dad);
    EXPECT_EQ(playCount(kTap), 2u);
}

TEST_F(IntroTest, ABusyObjectLetsTheTapThroughToTheNext) {
    P3_V7_Cake* s = open();
    wait(2.5f);
    // Objects 3 and 7 overlap here; object 3 is tested first.
    const Vec2 both(460, 205);
    // Guards the setup: if the layout changed and the objects no longer overlapped here, the
    // checks below would prove nothing.
    ASSERT_TRUE(s->tableObject(3)->boundingBox().containsPoint(both));
    ASSERT_TRUE(s->tableObject(7)->boundingBox().containsPoint(both));
    tap(both);
    EXPECT_GT(s->tableObject(3)->numberOfRunningActions(), 0u);
    EXPECT_EQ(s->tableObject(7)->numberOfRunningActions(), 0u);
    // Object 3 is hopping now, so the same point reaches object 7. A third tap finds both busy and
    // makes no sound.
    tap(both);
    EXPECT_GT(s->tableObject(7)->numberOfRunningActions(), 0u);
    EXPECT_EQ(playCount(kTap), 2u);
    tap(both);
    EXPECT_EQ(playCount(kTap), 2u) << "both busy";

    wait(0.25f);
    EXPECT_GT(s->tableObject(3)->getPositionY(), 191) << "in the air";
    // Ends 1.55 s after the first tap, just past the hop. Position and rotation must return
    // exactly, or repeated taps would make the object drift.
    wait(1.3f); // the hop takes 1.5 s
    EXPECT_EQ(s->tableObject(3)->getPosition(), Vec2(492, 191));
    EXPECT_EQ(s->tableObject(3)->getRotation(), 0);
    EXPECT_EQ(s->tableObject(3)->numberOfRunningActions(), 0u);
}

TEST_F(IntroTest, CompletionTapsReplayButOpenTheKitchenOnce) {
    ASSERT_NE(open(), nullptr);
    const Vec2 button(847, 693);
    // The button is still at scale 0 at 7 s, so a tap on its place must not count. After the next
    // wait, at 8.2 s, it has begun to grow.
    wait(7.0f);
    tap(button);
    EXPECT_FALSE(wasPlayed(kNext)) << "at scale 0";
    wait(1.2f);
    tap(button);
    wait(0.1f);
    // Comes before the scene change of the first tap, so it is still heard but must not start a
    // second change.
    tap(button);
    EXPECT_EQ(playCount(kNext), 2u);
    EXPECT_NE(layer<P3_V7_Cake>(), nullptr);
    wait(0.15f); // 0.25 s after the first tap
    ASSERT_TRUE(eng::Director::instance().isInTransition());
    EXPECT_NE(dynamic_cast<eng::TransitionFade*>(eng::Director::instance().getRunningScene()), nullptr);
    ASSERT_NE(layer<P3_V8_Cake>(), nullptr);
    // Remembers the incoming kitchen. If the second tap had started another one, a different scene
    // would be running after the fade.
    eng::Scene* kitchen = eng::Director::instance().getActiveScene();
    wait(1.1f);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_EQ(eng::Director::instance().getRunningScene(), kitchen) << "one kitchen, not two";
}

TEST_F(IntroTest, BackKeyStopsEffectsAndOpensTheLevelMap) {
    open();
    // Clears the log so that a stop found below can only come from the back key.
    clearAudio();
    eng::Director::instance().handleBackKey();
    // Searches the raw call log, because stopping all effects is not a played file and would not
    // show up among the played names.
    bool stoppedAll = false;
    for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
        stoppedAll = stoppedAll || c.op == eng::AudioOp::StopAll;
    EXPECT_TRUE(stoppedAll);
    step();
    EXPECT_FALSE(eng::Director::instance().isInTransition()) << "at once";
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
}

} // namespace
