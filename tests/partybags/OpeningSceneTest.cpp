/*
 * Checks the opening scene of the party bag level: its timed entry, the walking family, the title
 * per language, the furniture that reacts to taps, and the two ways out. Most tests wait for a
 * known point on the entry timeline before they act, since the furniture is at rest by 2.5 s and
 * the completion button by 7.6 s. Whether an object took a tap is read from its running actions
 * and from the click sound, so the audio record is cleared just before the tap under test.
 */
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/partybags/P2_V5_making_party_bags.h"
#include "Classes/partybags/P2_V6_making_chooes_bag.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/partybags/PartyBagsFixture.h"

namespace {

using bagtest::PartyBagsTest;
using eng::Vec2;
using Scene = P2_V5_making_party_bags;

class OpeningSceneTest : public PartyBagsTest {
protected:
    Scene* open() { return start<Scene>(Scene::scene()); }
};

TEST_F(OpeningSceneTest, EntryTimelineUpToTheCompletionButton) {
    Scene* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isTouchEnabled());
    EXPECT_EQ(s->tvSprite()->getScaleY(), 0) << "furniture starts flat";
    EXPECT_EQ(s->tableObject(0)->getScaleY(), 0);

    wait(1.5f);
    EXPECT_TRUE(s->isTouchEnabled());
    wait(1.0f); // 2.5 s: both pop-in runs are over
    for (eng::Sprite* f : {s->tvSprite(), s->frame(1), s->frame(2), s->frame(3)}) EXPECT_EQ(f->getScaleY(), 1);
    for (int i = 0; i < Scene::kTableObjectCount; ++i) {
        EXPECT_EQ(s->tableObject(i)->getScaleX(), 1) << i;
        EXPECT_EQ(s->tableObject(i)->getScaleY(), 1) << i;
        EXPECT_EQ(s->tableObject(i)->numberOfRunningActions(), 0u) << i;
    }

    clearAudio();
    // The record was cleared at 2.5 s, so the single stop and the single voice line both fall
    // between 2.5 s and 4.1 s.
    wait(1.6f); // 4.1 s
    EXPECT_EQ(stopAllCount(), 1u);
    EXPECT_EQ(played(), bagtest::Strings{"let's make the party bags.mp3"});

    wait(1.8f); // 5.9 s
    EXPECT_EQ(s->titleSprite()->getPosition(), Vec2(512, 900));
    EXPECT_EQ(s->celebration(), nullptr);
    wait(0.2f); // 6.1 s
    EXPECT_TRUE(wasPlayed("Particle.mp3"));
    ASSERT_NE(s->celebration(), nullptr);
    EXPECT_EQ(s->celebration()->getPosition(), Vec2(512, 750));
    EXPECT_EQ(s->completionButton()->getPosition(), Vec2(825, -200)) << "waits 1 s before moving";

    // By now the title has dropped from y 900 to 650, and the button has used up its 1 s wait and
    // travelled up from y -200.
    wait(1.5f); // 7.6 s
    EXPECT_EQ(s->titleSprite()->getPosition(), Vec2(512, 650));
    EXPECT_EQ(s->completionButton()->getPosition(), Vec2(840, 695));
    EXPECT_GT(s->completionButton()->numberOfRunningActions(), 0u) << "pulses for ever";
}

TEST_F(OpeningSceneTest, FamilyWalksInThenIdlesAndBlinks) {
    Scene* s = open();
    for (eng::SkeletonAnimation* kid : {s->girlNode(), s->boyNode()}) {
        EXPECT_EQ(kid->currentAnimationName(0), "slow_walk_happy");
        EXPECT_FLOAT_EQ(kid->getScaleX(), -0.8f) << "mirrored, facing left";
        EXPECT_FLOAT_EQ(kid->getScaleY(), 0.8f);
        EXPECT_FLOAT_EQ(kid->getTimeScale(), 0.5f);
    }
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "walk");

    wait(2.05f);
    EXPECT_EQ(s->girlNode()->getPosition(), Vec2(774, 181));
    EXPECT_EQ(s->boyNode()->getPosition(), Vec2(931, 160));
    EXPECT_EQ(s->mummyNode()->getPosition(), Vec2(300, 175));

    wait(0.1f); // 2.15 s: the children's idle switch, mummy's first idle
    for (eng::SkeletonAnimation* kid : {s->girlNode(), s->boyNode()})
        EXPECT_EQ(kid->currentAnimationName(0), "Idle_happy");
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "idle");

    // Mummy's cycle changes at once every 2.1 s and wraps after four steps.
    const char* const cycle[] = {"idle_happy", "idle_happy_eyeblink", "idle_happy", "idle"};
    // The samples fall at 4.25, 6.35, 8.45 and 10.55 s, each the same short while after a change.
    // The last one expects the "idle" seen at 2.15 s again, which proves the wrap.
    for (const char* expected : cycle) {
        wait(2.1f);
        EXPECT_EQ(s->mummyNode()->currentAnimationName(0), expected);
    }

    // The blinks queue behind the idle and drain faster than they come.
    wait(20.0f);
    // At half speed the 0.6 s idle lasts 1.2 s and a 0.3 s blink 0.6 s. If blinks came faster than
    // they played, the queue would have grown well past 3 after these 20 s.
    for (eng::SkeletonAnimation* kid : {s->girlNode(), s->boyNode()}) {
        EXPECT_LE(kid->queuedCount(0), 3u);
        EXPECT_FLOAT_EQ(kid->getTimeScale(), 0.5f);
    }
}

TEST_F(OpeningSceneTest, TitleFollowsTheLanguage) {
    const struct {
        int language;
        const char* picture;
    } cases[] = {{0, "P2_V5_images_chinese.png"},  {1, "P2_V5_images_french.png"},
                 {5, "P2_V5_images_korian.png"},   {9, "P2_V5_images_hindi.png"},
                 {10, "P2_V5_images_Making-Party-Bags.png"}, {11, "P2_V5_images_Making-Party-Bags.png"},
                 {-1, "P2_V5_images_Making-Party-Bags.png"}};
    // Languages 10, 11 and -1 share one picture, the fallback for numbers without a title of their
    // own.
    for (const auto& c : cases) EXPECT_STREQ(Scene::titlePictureFor(c.language), c.picture) << c.language;

    // Set before open(), so that the title is built for language 2.
    LanguageID = 2;
    EXPECT_EQ(pictureOf(open()->titleSprite()), "P2_V5_images_german.png");
}

TEST_F(OpeningSceneTest, TableObjectsHopTogetherAndOnlyWhenStill) {
    Scene* s = open();
    wait(2.5f);
    // Objects 3 (389, 210) and 5 (451, 197) overlap around (420, 205).
    clearAudio();
    // The objects are 70 x 70, so object 3 ends at x 424 and object 5 starts at x 416; x 420 hits
    // both. tableObject() counts from 0, so they are tableObject(2) and tableObject(4).
    tap(Vec2(420, 205));
    EXPECT_EQ(playCount("other button.mp3"), 2u) << "one click per object";
    EXPECT_GT(s->tableObject(2)->numberOfRunningActions(), 0u);
    EXPECT_GT(s->tableObject(4)->numberOfRunningActions(), 0u);
    EXPECT_EQ(s->tableObject(0)->numberOfRunningActions(), 0u);

    // Half way through the first 0.5 s hop, where the turn is not zero.
    wait(0.25f);
    const float turning = s->tableObject(2)->getRotation();
    EXPECT_LT(turning, 0) << "first hop turns towards -10";
    clearAudio();
    tap(Vec2(420, 205));
    EXPECT_FALSE(wasPlayed("other button.mp3")) << "hopping objects ignore taps";

    // 1.55 s after the tap, just past the end of the third hop at 1.5 s.
    wait(1.3f); // three 0.5 s hops
    EXPECT_EQ(s->tableObject(2)->getRotation(), 0);
    EXPECT_EQ(s->tableObject(2)->getPosition(), Vec2(389, 210)) << "jumps by (0, 0) land where they began";
}

TEST_F(OpeningSceneTest, TvJelliesAndFramesSwingOneAtATime) {
    Scene* s = open();
    wait(2.5f);
    clearAudio();
    tap(Vec2(56, 150));
    EXPECT_EQ(played(), bagtest::Strings{"other button.mp3"});
    EXPECT_GT(s->tvSprite()->numberOfRunningActions(), 0u);

    // Frames 2 and 3 do not overlap: each tap swings the frame under it.
    tap(Vec2(757, 600));
    // Unlike tableObject(), frame() counts from 1.
    EXPECT_GT(s->frame(2)->numberOfRunningActions(), 0u);
    EXPECT_EQ(s->frame(3)->numberOfRunningActions(), 0u);
    wait(0.1f);
    EXPECT_GT(s->frame(2)->getRotation(), 0) << "swings towards 10 first";

    // A frame already swinging is passed over, and nothing else lies there.
    clearAudio();
    tap(Vec2(757, 600));
    EXPECT_FALSE(wasPlayed("other button.mp3"));
    wait(0.8f);
    EXPECT_EQ(s->frame(2)->getRotation(), 0);
}

TEST_F(OpeningSceneTest, CompletionButtonLeavesOnceAndShieldsTheFrameBehindIt) {
    Scene* s = open();
    wait(7.6f);
    // The button (785..895, 645..745) covers a corner of frame 1 (837..937, 624..734).
    clearAudio();
    // This point lies in both the button and frame 1, so a still frame shows that the button kept
    // the tap to itself.
    tap(Vec2(860, 700));
    wait(0.5f);
    tap(Vec2(860, 700));
    EXPECT_EQ(playCount("other button.mp3"), 2u) << "each tap clicks";
    EXPECT_EQ(s->frame(1)->numberOfRunningActions(), 0u);
    wait(0.45f); // 0.95 s after the first tap
    EXPECT_NE(layer<Scene>(), nullptr);
    // 1.05 s after the first tap but only 0.55 s after the second. Had the second tap restarted
    // the delay, the opening scene would still be showing.
    wait(0.1f);
    EXPECT_NE(layer<P2_V6_making_chooes_bag>(), nullptr) << "1 s after the first tap, not the second";
    EXPECT_EQ(layer<Scene>(), nullptr);
}

TEST_F(OpeningSceneTest, CompletionButtonCannotBeHitBeforeItArrives) {
    Scene* s = open();
    // The button is still in its 1 s wait below the screen; it set out no earlier than about 6.9
    // s.
    wait(6.5f);
    // Where the button will be, frame 1 alone takes the tap.
    tap(Vec2(840, 695));
    EXPECT_GT(s->frame(1)->numberOfRunningActions(), 0u);
    // Longer than the 1 s the button takes to leave the scene, so staying here proves that it was
    // not pressed.
    wait(1.2f);
    EXPECT_NE(layer<Scene>(), nullptr);
}

TEST_F(OpeningSceneTest, BackKeyStopsEffectsAndReturnsToTheLevelMap) {
    open();
    // The entry's own stop of all effects is over by 4.1 s, so once the record is cleared, the
    // count of 1 belongs to the back key.
    wait(4.1f);
    clearAudio();
    eng::Director::instance().handleBackKey();
    EXPECT_EQ(stopAllCount(), 1u);
    step();
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
}

TEST_F(OpeningSceneTest, TouchEndLogsThePointBetweenRules) {
    open();
    wait(2.0f);
    lines.clear();
    down(1, Vec2(300, 400));
    move(1, Vec2(310, 420));
    up(1, Vec2(312, 421));
    // The logged point must be the release at (312, 421), not the press or the last move, with a
    // line of 44 equals signs on either side.
    const std::string rule(44, '=');
    ASSERT_GE(lines.size(), 3u);
    const auto at = std::find(lines.begin(), lines.end(), "ccp(POSX*312,POSY*421)");
    ASSERT_NE(at, lines.end());
    // The checks against begin() here and end() below keep the reads at - 1 and at + 1 inside the
    // list.
    ASSERT_NE(at, lines.begin());
    EXPECT_EQ(*(at - 1), rule);
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(*(at + 1), rule);
}

} // namespace
