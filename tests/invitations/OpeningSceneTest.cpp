/*
 * Plays the opening scene on a scripted run of random draws and checks its timeline, voice line,
 * characters, prop taps and the two ways out of it. The draws are queued before the scene is
 * built, because building it uses them up; the tests then let time pass and look at the scene at
 * chosen moments. Waits add up within a test, so each expected state belongs to the sum of the
 * waits before it. Sounds are read from a log that clearAudio() empties, so an exact list covers
 * what was played since the last clearing.
 */
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/invitations/Playarea1_View1.h"
#include "Classes/invitations/Playarea1_View2.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/invitations/InvitationTestSupport.h"

namespace {

using eng::Vec2;
using invtest::InvitationFixture;

// The largest 32-bit value, 2^32 - 1. As a delay draw it gives the longest delay, and being odd it
// picks the same voice line as 1.
constexpr uint32_t kMaxDraw = 4294967295u;

class OpeningSceneTest : public InvitationFixture {
protected:
    // Draws of the set-up: one delay per prop (tags 1 to 8), then the voice line.
    Playarea1_View1* open(std::vector<uint32_t> draws) {
        // Must come before scene(): a script set afterwards would miss the delays and the voice
        // line chosen during the set-up.
        eng::scriptRandom(std::move(draws));
        return start<Playarea1_View1>(Playarea1_View1::scene());
    }
};

TEST_F(OpeningSceneTest, EntryTimeline) {
    // Draw 0 gives prop 1 the shortest delay, 0.3 s, and the largest draw gives prop 2 the
    // longest, 0.6 s. The final 7 is odd, hence the birthday line.
    Playarea1_View1* s = open({0, kMaxDraw, 0, 0, 0, 0, 0, 0, 7});
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(wasPlayed("it's a birthday let's prepare an invitation card.mp3"));
    EXPECT_EQ(s->card()->getTexture()->name(), "P1_V1_Invitation_10.png");
    for (int tag = 1; tag <= 8; ++tag) EXPECT_EQ(s->prop(tag)->getScaleX(), 0) << tag;

    // 0.45 s lies midway between the two delays: prop 1 has been growing for 0.15 s while prop 2
    // still has 0.15 s to wait.
    wait(0.45f);
    EXPECT_GT(s->prop(1)->getScaleX(), 0) << "delay 0.3 s";
    EXPECT_EQ(s->prop(2)->getScaleX(), 0) << "delay 0.6 s";
    // One second in all, enough for the prop with the longest delay to settle at exactly full
    // size.
    wait(0.55f);
    for (int tag = 1; tag <= 8; ++tag) {
        EXPECT_EQ(s->prop(tag)->getScaleX(), 1) << tag;
        EXPECT_EQ(s->prop(tag)->getScaleY(), 1) << tag;
    }

    // The card still hangs 500 above its final place and the button waits 700 to the right of its
    // own; the next check, at 3.6 s, finds both arrived.
    wait(1.85f); // 2.85 s
    EXPECT_EQ(s->card()->getPosition(), Vec2(522, 1140));
    EXPECT_EQ(s->completionButton()->getPosition(), Vec2(1536, 700));
    EXPECT_FALSE(wasPlayed("particle 3.mp3"));
    wait(0.75f); // 3.6 s
    EXPECT_EQ(s->card()->getPosition(), Vec2(522, 640));
    EXPECT_EQ(s->completionButton()->getPosition(), Vec2(836, 700));
    EXPECT_EQ(s->completionButton()->getZOrder(), 100);
    EXPECT_TRUE(wasPlayed("particle 3.mp3"));
}

TEST_F(OpeningSceneTest, VoiceLineFollowsTheDrawsParity) {
    const struct {
        uint32_t draw;
        const char* line;
    } cases[] = {{1, "it's a birthday let's prepare an invitation card.mp3"},
                 {kMaxDraw, "it's a birthday let's prepare an invitation card.mp3"},
                 {0, "it's a party let's prepare some invitation card.mp3"},
                 {2, "it's a party let's prepare some invitation card.mp3"}};
    for (const auto& c : cases) {
        clearAudio();
        eng::scriptRandom({0, 0, 0, 0, 0, 0, 0, 0, c.draw});
        // create() alone is enough, since the voice line is played while the layer is built and
        // needs no running scene.
        ASSERT_NE(Playarea1_View1::create(), nullptr);
        EXPECT_EQ(played(), std::vector<std::string>{c.line}) << c.draw;
    }
}

TEST_F(OpeningSceneTest, FamilyArrivesThenIdlesAndBlinksInTurn) {
    Playarea1_View1* s = open({0, 0, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "walk");
    EXPECT_FLOAT_EQ(s->mummyNode()->getTimeScale(), 0.9f);
    EXPECT_EQ(s->boyNode()->currentAnimationName(0), "slow_walk_happy");
    EXPECT_EQ(s->boyNode()->getScaleX(), -1) << "the children walk in mirrored";

    // Just past the end of the walk, so the positions are final and the idle has replaced the
    // walking animation.
    wait(3.05f);
    EXPECT_EQ(s->mummyNode()->getPosition(), Vec2(360, 100));
    EXPECT_EQ(s->girlNode()->getPosition(), Vec2(800, 75));
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "idle_front");
    for (eng::SkeletonAnimation* kid : {s->boyNode(), s->girlNode()}) EXPECT_EQ(kid->currentAnimationName(0), "Idle");
    for (eng::SkeletonAnimation* who : {s->mummyNode(), s->boyNode(), s->girlNode()})
        EXPECT_FLOAT_EQ(who->getTimeScale(), 0.5f);
    EXPECT_TRUE(s->isScheduled(&Playarea1_View1::EyeAnimation));

    // Each draw queues its character's blink once, behind the idle.
    const struct {
        uint32_t draw;
        eng::SkeletonAnimation* who;
    } blinks[] = {{0, s->mummyNode()}, {1, s->boyNode()}, {5, s->girlNode()}};
    // The draws 0, 1 and 5 leave the remainders 0, 1 and 2 when divided by three, one for each
    // character. EyeAnimation() is called directly instead of waiting for its timer, and the queue
    // length is compared with its value just before, as entries may already be queued.
    for (const auto& b : blinks) {
        const size_t before = b.who->queuedCount(0);
        eng::scriptRandom({b.draw});
        s->EyeAnimation();
        EXPECT_EQ(b.who->queuedCount(0), before + 1) << b.draw;
        EXPECT_TRUE(s->isScheduled(&Playarea1_View1::Change_Mamma_Animation));
    }
}

TEST_F(OpeningSceneTest, PropTappedWhilePoppingInWobblesAndStillGrows) {
    Playarea1_View1* s = open({0, 0, 0, 0, 0, 0, 0, 0, 1});
    eng::Sprite* brush = s->prop(6);
    // With draw 0 the prop starts to grow at 0.3 s, so at 0.35 s it is 0.05 s into its pop-in. The
    // two asserts make sure of that; on a prop at rest or not yet started the rest of the test
    // would prove nothing.
    wait(0.35f);
    const float partial = brush->getScaleX();
    ASSERT_GT(partial, 0);
    ASSERT_LT(partial, 1);
    clearAudio();
    tap(Vec2(544, 247));
    EXPECT_EQ(played(), std::vector<std::string>{"face tap.mp3"});
    wait(0.1f);
    EXPECT_LT(brush->getRotation(), 0) << "turning towards -5";

    // A second tap restarts the wobble from rotation 0.
    tap(Vec2(544, 247));
    // Read without any wait in between, so it is the tap itself that resets the angle.
    EXPECT_EQ(brush->getRotation(), 0);
    // 1.1 s since the start, well past the pop-in. Had the tap stopped every action on the prop,
    // its scale would have stayed at the partial value.
    wait(0.65f);
    EXPECT_EQ(brush->getScaleX(), 1) << "the pop-in was not frozen";
    EXPECT_EQ(brush->getScaleY(), 1);
    EXPECT_EQ(brush->getRotation(), 0);

    // Where props overlap, the lowest tag alone wobbles.
    tap(Vec2(397, 210));
    wait(0.1f);
    EXPECT_NE(s->prop(1)->getRotation(), 0);
    EXPECT_EQ(s->prop(3)->getRotation(), 0);
    EXPECT_EQ(s->prop(4)->getRotation(), 0);
}

TEST_F(OpeningSceneTest, CompletionButtonOpensTheCardMakerOverSilence) {
    open({0, 0, 0, 0, 0, 0, 0, 0, 1});
    wait(1.0f);
    // At 1 s the button is still at x = 1536, so a tap on its final place meets nothing. The step
    // gives a scene change the chance to show before the layer is checked.
    tap(Vec2(836, 700));
    step();
    EXPECT_FALSE(wasPlayed("next tap button.mp3")) << "still off screen";
    ASSERT_NE(layer<Playarea1_View1>(), nullptr);

    // Brings the total past 3.6 s, when the button rests at (836, 700).
    wait(2.6f);
    clearAudio();
    tap(Vec2(836, 700));
    // The stop has to come before the tap sound, or it would cut that sound off as well.
    EXPECT_EQ(stopAllCount(), 1u);
    const auto after = played();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "next tap button.mp3") << "the first sound after the stop";
    step();
    EXPECT_NE(layer<Playarea1_View2>(), nullptr);
}

TEST_F(OpeningSceneTest, BackKeyStopsEffectsAndReturnsToTheLevelMap) {
    open({0, 0, 0, 0, 0, 0, 0, 0, 1});
    clearAudio();
    eng::Director::instance().handleBackKey();
    EXPECT_EQ(stopAllCount(), 1u);
    // The level map becomes the running scene on the next step, not inside the key handler.
    step();
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
}

} // namespace
