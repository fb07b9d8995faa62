/*
 * Drives the musical chairs intro by waiting, tapping points on the screen and reading back node
 * positions, running actions and recorded sounds. What a tap does depends on when it falls: touch
 * comes on, the title lands and the completion button starts to pulse at set times after opening,
 * so the tests first wait past the moment they rely on. The scene is left in two ways, by the
 * completion button's delayed fade into the chairs room or by the back key's immediate change to
 * the level map.
 */
#include "Classes/core/GameState.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/musicalchairs/P4_V11_MusicalChair.h"
#include "Classes/musicalchairs/P4_V12_MusicalChair.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/musicalchairs/MusicalChairsFixture.h"

namespace {

using chairstest::ChairsTest;
using eng::Vec2;
using Intro = P4_V11_MusicalChair;
using Prop = Intro::Prop;

// On the completion button and on nothing else.
constexpr Vec2 kCompletion(850, 740);

class IntroTest : public ChairsTest {
protected:
    Intro* open() { return start<Intro>(Intro::scene()); }
    static bool moving(const eng::Node* n) { return n->numberOfRunningActions() > 0; }
};

// The waits add up to one clock that starts at opening, so changing one of them shifts every later
// check.
TEST_F(IntroTest, Timeline) {
    Intro* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isTouchEnabled());
    EXPECT_EQ(s->prop(Prop::Radio)->getScaleY(), 0) << "props start flat";
    EXPECT_EQ(s->stool(0)->getZOrder(), 4);
    EXPECT_EQ(s->stool(7)->getZOrder(), 6);
    EXPECT_EQ(s->kid(Intro::Kid::Boy1)->currentAnimationName(0), "seting_look");
    EXPECT_FLOAT_EQ(s->kid(Intro::Kid::Girl4)->getScaleX(), 0.6f);
    EXPECT_EQ(s->papaNode()->currentAnimationName(0), "idle ani");
    EXPECT_FLOAT_EQ(s->papaNode()->getTimeScale(), 0.6f);
    EXPECT_EQ(s->completionButton()->getTag(), 5556);

    wait(1.0f);
    tap(Vec2(639, 710)); // dad's frame has popped up, but touch is still off
    wait(0.1f);
    EXPECT_EQ(s->prop(Prop::FrameDad)->getRotation(), 0);
    wait(0.8f); // 1.9 s
    EXPECT_TRUE(s->isTouchEnabled());
    EXPECT_EQ(s->titleSprite()->getPosition(), Vec2(520, 1200));
    wait(0.3f); // 2.2 s
    EXPECT_EQ(s->prop(Prop::Radio)->getScaleY(), 1) << "the last prop starts to pop up at 1.8 s";

    wait(1.9f); // 4.1 s
    EXPECT_EQ(s->titleSprite()->getPosition(), Vec2(520, 589));
    // The pair of checks at 4.9 s and 5.1 s pins the voice line to about 5 s.
    wait(0.8f); // 4.9 s
    EXPECT_FALSE(wasPlayed("v11_let's play musical chair.mp3"));
    wait(0.2f);
    EXPECT_TRUE(wasPlayed("v11_let's play musical chair.mp3"));

    // The button has no box before it pulses.
    wait(2.8f); // 7.9 s
    // At 7.9 s the button still has scale 0, so this tap must go unheard. By 8.1 s the pulse has
    // begun, with its own sound.
    tap(kCompletion);
    EXPECT_FALSE(wasPlayed("V7_next tap button.mp3"));
    EXPECT_FALSE(wasPlayed("particle 3.mp3"));
    EXPECT_EQ(s->completionButton()->getScaleX(), 0);
    wait(0.2f);
    EXPECT_TRUE(wasPlayed("particle 3.mp3"));
    EXPECT_GT(s->completionButton()->getScaleX(), 0);
    // Proves that the early tap did not start the scene change behind the scenes.
    EXPECT_FALSE(s->isScheduled(&Intro::Navigate));
}

TEST_F(IntroTest, TitleFollowsTheLanguageAndKeepsTheEnglishFrame) {
    // Made 300 x 80 on purpose: a title that took its size from the new picture would fail the 400
    // x 100 check below.
    picture("P3_V11_text_chinese.png", 300, 80);
    const struct {
        int id;
        const char* picture;
    } cases[] = {{0, "P3_V11_text_chinese.png"},  {1, "P3_V11_text_french.png"},  {2, "P3_V11_text_English.png"},
                 {3, "P3_V11_text_spanish.png"},  {4, "P3_V11_text_russian.png"}, {5, "P3_V11_text_korian.png"},
                 {6, "P3_V11_text_japanese.png"}, {7, "P3_V11_text_dutch.png"},   {8, "P3_V11_text_arabic.png"},
                 {9, "P3_V11_text_hindi.png"},    {10, "P3_V11_text_English.png"}, {23, "P3_V11_text_English.png"}};
    for (const auto& c : cases) {
        // Must be set before create(), since the title's picture is checked straight after it with
        // no frame stepped. Ids 10 and 23 get the English picture, just as 2 does.
        LanguageID = c.id;
        Intro* s = Intro::create();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(pictureOf(s->titleSprite()), c.picture) << c.id;
        EXPECT_EQ(s->titleSprite()->getContentSize(), eng::Size(400, 100)) << c.id;
    }
}

TEST_F(IntroTest, EachPropHasItsReaction) {
    Intro* s = open();
    ASSERT_NE(s, nullptr);
    wait(4.2f); // props up, title down, touch on
    const struct {
        Prop prop;
        Vec2 point;
    } cases[] = {{Prop::Lamp, {718, 400}},     {Prop::FrameDad, {639, 710}}, {Prop::FrameMom, {576, 500}},
                 {Prop::Sofa, {488, 318}},     {Prop::Radio, {161, 400}},    {Prop::Cap1, {746, 590}},
                 {Prop::Cap3, {839, 590}},     {Prop::Football, {790, 285}}, {Prop::Toy, {930, 648}},
                 {Prop::SideFrame, {29, 600}}, {Prop::ToysTable, {879, 340}}};
    for (const auto& c : cases) {
        // Lets the previous prop's reaction run out; otherwise it would still be moving when the
        // loop below expects every other prop to be at rest.
        wait(3.0f);
        tap(c.point);
        // The side frame and the toys table stay still when tapped, and a tap on them must not set
        // off any other prop either.
        const bool reacts = c.prop != Prop::SideFrame && c.prop != Prop::ToysTable;
        EXPECT_EQ(moving(s->prop(c.prop)), reacts) << static_cast<int>(c.prop);
        for (int p = 0; p < static_cast<int>(Prop::Count); ++p) {
            if (static_cast<Prop>(p) != c.prop) {
                EXPECT_FALSE(moving(s->prop(static_cast<Prop>(p)))) << p;
            }
        }
    }

    // The shapes of the hop, the bounce and the rock, each from where the prop rests.
    wait(3.0f);
    tap(Vec2(746, 590));
    tap(Vec2(790, 285));
    tap(Vec2(930, 648)); // clear of the completion button and the setting panel's gear
    wait(0.12f);
    // The cap rests at y 615, not at the tapped 590, so the top of the hop is 615 + 20 = 635.
    EXPECT_EQ(s->prop(Prop::Cap1)->getPosition(), Vec2(746, 635)) << "up 20";
    EXPECT_GT(s->prop(Prop::Football)->getPositionY(), 285);
    wait(0.4f);
    // The toy rests at x 884, so 20 to the right is 904. The tolerance is there because the rock
    // is sampled while it is under way.
    EXPECT_NEAR(s->prop(Prop::Toy)->getPositionX(), 904, 1.5) << "20 to the right, turned -10";
    EXPECT_NEAR(s->prop(Prop::Toy)->getRotation(), -10, 0.75);
    // About 1.1 s after the taps all three reactions are over, and each prop must be back exactly
    // at rest, so repeated taps cannot make it drift.
    wait(0.6f);
    for (Prop p : {Prop::Cap1, Prop::Football, Prop::Toy}) EXPECT_FALSE(moving(s->prop(p)));
    EXPECT_EQ(s->prop(Prop::Cap1)->getPosition(), Vec2(746, 615));
    EXPECT_EQ(s->prop(Prop::Football)->getPosition(), Vec2(784, 285));
    EXPECT_EQ(s->prop(Prop::Toy)->getPosition(), Vec2(884, 646));
}

TEST_F(IntroTest, ABusyPropPassesTheTapOn) {
    Intro* s = open();
    ASSERT_NE(s, nullptr);
    wait(2.5f);
    // Read from the title itself because it is still falling at 2.5 s.
    const Vec2 onTitleNow = s->titleSprite()->getPosition() + Vec2(0, 50);
    tap(onTitleNow);
    // The single action is the drop; a dip started by the tap would make it two.
    EXPECT_EQ(s->titleSprite()->numberOfRunningActions(), 1u) << "still dropping: no dip";

    wait(2.0f);
    // Dad's frame and the title overlap here: the frame comes first...
    tap(Vec2(650, 650));
    EXPECT_TRUE(moving(s->prop(Prop::FrameDad)));
    EXPECT_FALSE(moving(s->titleSprite()));
    // ...and while it wobbles, the title dips.
    wait(0.1f);
    // The same point as before, so only the frame's running wobble can send this tap on to the
    // title.
    tap(Vec2(650, 650));
    wait(0.45f);
    EXPECT_LT(s->titleSprite()->getPositionY(), 589);
    wait(1.3f);
    EXPECT_EQ(s->titleSprite()->getPosition(), Vec2(520, 589));
}

TEST_F(IntroTest, CompletionPopsOverThePulseAndFadesIntoTheChairsRoom) {
    Intro* s = open();
    ASSERT_NE(s, nullptr);
    wait(8.5f);
    // Drops the sounds of the opening, so that the lists and counts below hold only what follows
    // the tap.
    clearAudio();
    tap(kCompletion);
    EXPECT_EQ(played(), chairstest::Strings{"V7_next tap button.mp3"});
    EXPECT_EQ(s->completionButton()->numberOfRunningActions(), 2u) << "the pop runs alongside the pulse";
    step();
    EXPECT_EQ(playCount("particle 3.mp3"), 1u);
    wait(1.0f);
    // If this tap restarted the delay of about 2 s, the change would come some 3 s after the first
    // tap and the check at 2.1 s would fail.
    tap(kCompletion); // the scene change keeps the first tap's time
    wait(0.9f);       // 1.9 s after the first tap
    EXPECT_NE(layer<Intro>(), nullptr);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    wait(0.2f);
    EXPECT_TRUE(eng::Director::instance().isInTransition());
    EXPECT_NE(layer<P4_V12_MusicalChair>(), nullptr);
    EXPECT_FALSE(storedFlag("Level_8_Status"));
}

TEST_F(IntroTest, PapaBlinksOneOfTwoWaysAndTheChildrenBlinkSeated) {
    Intro* s = open();
    ASSERT_NE(s, nullptr);
    eng::SkeletonAnimation* papa = s->papaNode();
    const struct {
        uint32_t draw;
        const char* blink;
    } cases[] = {{1, "idle ani with blink happy"},
                 {chairstest::kMaxDraw, "idle ani with blink happy"},
                 {0, "idle ani with happy"},
                 {6, "idle ani with happy"}};
    for (const auto& c : cases) {
        // Setting the idle afresh clears what the previous case queued, so the count of 2 belongs
        // to this call alone.
        papa->setAnimation(0, "idle ani", true);
        eng::scriptRandom({c.draw});
        s->Char_Papa_EyeBlink();
        EXPECT_EQ(papa->queuedCount(0), 2u);
        // A queued animation waits for the running loop to finish its cycle: 0.6 / 0.6 = 1.0 s, so
        // 1.05 s falls just inside the blink.
        wait(1.05f); // the running cycle (0.6 s at speed 0.6) ends within a second
        EXPECT_EQ(papa->currentAnimationName(0), c.blink) << c.draw;
    }

    eng::SkeletonAnimation* girl = s->kid(Intro::Kid::Girl2);
    girl->setAnimation(0, "seting_look", true);
    s->Char_Girl_2_EyeBlink();
    EXPECT_EQ(girl->queuedCount(0), 3u);
    // The samples at 0.65 s and 0.95 s fall inside the blink and after it, which shows that the
    // girl goes back to her seated look.
    wait(0.65f);
    EXPECT_EQ(girl->currentAnimationName(0), "seting_look_eyeblink");
    wait(0.3f);
    EXPECT_EQ(girl->currentAnimationName(0), "seting_look");
    EXPECT_TRUE(s->isScheduled(&Intro::Char_Girl_4_EyeBlink));
}

TEST_F(IntroTest, BackKeyReturnsToTheLevelMapAtOnce) {
    open();
    wait(0.5f);
    clearAudio();
    eng::Director::instance().handleBackKey();
    step();
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
    // Unlike the completion button, the back key uses no fade: one step later the map is already
    // there.
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    const auto calls = eng::AudioEngine::instance().calls();
    ASSERT_FALSE(calls.empty());
    // The stop must be the first call after the key, or it would also silence whatever the map had
    // started.
    EXPECT_EQ(calls.front().op, eng::AudioOp::StopAll);
}

} // namespace
