/*
 * Plays the level's opening scene from the mummy's walk-in with the parcel to the change to the
 * choosing scene. For the first 11 s timers run the show with touch off. Then a touch on the mummy
 * brings out the parcel, moves carry it, and meeting the circle ends the drag and turns touch off
 * again. She walks back, the ending plays and a completion button leads on. The waits within a
 * test add up along this timeline, so a changed delay shifts the checks after it.
 */
#include "Classes/core/GameState.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/passtheparcel/P5_V13_PassTheParcel.h"
#include "Classes/passtheparcel/P5_V14_chooescharcter.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/passtheparcel/ParcelFixture.h"

namespace {

using eng::Vec2;
using Room = LivingRoomScenery;

class IntroSceneTest : public ptp::ParcelFixture {
protected:
    P5_V13_PassTheParcel* open() { return start<P5_V13_PassTheParcel>(P5_V13_PassTheParcel::scene()); }
    // Until touch comes on at 11 s.
    P5_V13_PassTheParcel* openForTouch() {
        P5_V13_PassTheParcel* s = open();
        wait(11.1f);
        clearAudio();
        return s;
    }
    // The mummy waits at (587, 205), so this point is 95 above her position. It is on her only
    // until the drop, after which she returns to (926, 205).
    static constexpr Vec2 kOnMummy{600, 300};
};

TEST_F(IntroSceneTest, EntryTimeline) {
    P5_V13_PassTheParcel* s = open();
    ASSERT_NE(s, nullptr);
    for (int p = 0; p < Room::kPropCount; ++p) EXPECT_EQ(s->room().prop(Room::Prop(p))->getScaleY(), 0) << p;
    EXPECT_EQ(s->titleNode()->getTexture()->name(), "P5_V13_text_pass-the-parcel.png");
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "walk_with_gift_box");
    // The sign of the x scale is her direction: -0.7 while she carries the parcel left to x 587,
    // and +0.7 when she walks back to the right.
    EXPECT_EQ(s->mummyNode()->getScaleX(), -0.7f);
    EXPECT_FALSE(s->isTouchEnabled());

    wait(1.2f);
    for (int p = 0; p < Room::kPropCount; ++p) {
        EXPECT_EQ(s->room().prop(Room::Prop(p))->getScaleX(), 1) << p;
        EXPECT_EQ(s->room().prop(Room::Prop(p))->getScaleY(), 1) << p;
    }
    wait(0.9f); // 2.1 s
    EXPECT_EQ(s->mummyNode()->getPosition(), Vec2(926, 205));
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "stand_with_box");
    EXPECT_FLOAT_EQ(s->mummyNode()->getTimeScale(), 0.5f);
    wait(2.0f); // 4.1 s
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "walk_with_gift_box");
    wait(2.0f); // 6.1 s
    EXPECT_EQ(s->mummyNode()->getPosition(), Vec2(587, 205));
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "stand_with_box");
    EXPECT_FALSE(s->handNode()->isVisible());
    EXPECT_NE(s->handNode()->getPosition(), Vec2(571, 358)) << "the hand's loop runs from 6 s";

    wait(4.0f); // 10.1 s
    EXPECT_TRUE(s->handNode()->isVisible());
    EXPECT_EQ(played(), (std::vector<std::string>{"let's play another game.mp3",
                                                  "that's my favorite passing the parsal.mp3",
                                                  "every 1 will love this game.mp3", "take the parcel .mp3"}));
    size_t stops = 0;
    for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
        stops += c.op == eng::AudioOp::StopAll;
    EXPECT_EQ(stops, 4u) << "each line silences the one before";
    wait(0.8f);
    EXPECT_FALSE(s->isTouchEnabled());
    wait(0.2f); // 11.1 s
    EXPECT_TRUE(s->isTouchEnabled());

    // The blinks queue behind a finished one-shot, so the queues stay short.
    wait(20.0f);
    for (int k = 0; k < P5_V13_PassTheParcel::kChildCount; ++k) EXPECT_LE(s->child(k)->queuedCount(0), 2u) << k;
    EXPECT_TRUE(wasPlayed("take the parcel .mp3"));
}

TEST_F(IntroSceneTest, TitleFollowsTheLanguage) {
    // Set before the scene opens, since the title is read straight after set-up.
    LanguageID = 5;
    EXPECT_EQ(open()->titleNode()->getTexture()->name(), "P5_V13_text_korian.png");
}

TEST_F(IntroSceneTest, MummyIgnoresTouchesUntilTouchComesOn) {
    P5_V13_PassTheParcel* s = open();
    wait(10.5f);
    tap(kOnMummy);
    EXPECT_FALSE(s->isDragging());
    // Until it is taken, the parcel waits far off the screen; finding it there shows that the tap
    // took nothing.
    EXPECT_EQ(s->parcelNode()->getPosition(), Vec2(51200, 384));
}

TEST_F(IntroSceneTest, ParcelStaysInHandUntilItMeetsTheCircle) {
    P5_V13_PassTheParcel* s = openForTouch();
    down(1, kOnMummy);
    EXPECT_TRUE(s->isDragging());
    EXPECT_EQ(s->parcelNode()->getPosition(), kOnMummy);
    EXPECT_EQ(s->parcelNode()->getZOrder(), 6);
    EXPECT_EQ(played(), std::vector<std::string>{"charactor put tap.mp3"});
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "idle_happy");

    move(1, Vec2(700, 550));
    EXPECT_EQ(s->parcelNode()->getPosition(), Vec2(700, 550));
    EXPECT_FALSE(s->handNode()->isVisible());
    up(1, Vec2(700, 550));
    step();
    EXPECT_EQ(s->parcelNode()->getPosition(), Vec2(700, 550)) << "released off the circle, it stays";
    // isDragging tells that the parcel is out, not that a finger is down: it stays true after this
    // lift and turns false only at the circle.
    EXPECT_TRUE(s->isDragging());

    // Any later finger carries it on, and the mummy hands it back to a new touch.
    down(2, Vec2(600, 150));
    // Finger 2 went down well away from the parcel at (700, 550), yet the parcel jumps to it: a
    // move sets the position outright and keeps no offset.
    move(2, Vec2(620, 160));
    EXPECT_EQ(s->parcelNode()->getPosition(), Vec2(620, 160));
    up(2, Vec2(620, 160));
    down(3, kOnMummy);
    EXPECT_EQ(s->parcelNode()->getPosition(), kOnMummy);

    // The parcel (110 wide) first meets the 20 x 20 circle at (411, 242) with its edge.
    move(3, Vec2(487, 300));
    step();
    EXPECT_TRUE(s->isDragging()) << "one unit short of the circle";
    // The circle's box runs from x 411 to 431, and half the parcel's width is 55. At 486 the
    // parcel's left edge is 431 and touches, which counts as meeting; at 487 it is 432 and misses.
    // No step follows, so the move itself has to detect the meeting.
    move(3, Vec2(486, 300));
    EXPECT_FALSE(s->isDragging());
    EXPECT_FALSE(s->isTouchEnabled());
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "walk");
    EXPECT_EQ(s->mummyNode()->getScaleX(), 0.7f);
    up(3, Vec2(486, 300));
    // The parcel does not stay where the circle caught it: in this time it goes from (486, 300) to
    // its resting place at (404, 243).
    wait(0.2f);
    EXPECT_EQ(s->parcelNode()->getPosition(), Vec2(404, 243));
}

TEST_F(IntroSceneTest, DropLeadsToTheEndingAndTheChoosingScene) {
    P5_V13_PassTheParcel* s = openForTouch();
    down(1, kOnMummy);
    move(1, Vec2(420, 250));
    up(1, Vec2(420, 250));
    clearAudio();

    wait(2.05f);
    EXPECT_EQ(s->mummyNode()->getPosition(), Vec2(926, 205));
    EXPECT_EQ(s->mummyNode()->getScaleX(), -0.7f);
    EXPECT_EQ(s->mummyNode()->currentAnimationName(0), "idle_front_eyeblink");
    EXPECT_FALSE(s->isTouchEnabled()) << "the ending takes touch for 1.1 s";
    wait(0.5f);
    EXPECT_EQ(played(), std::vector<std::string>{"lovely.mp3"});
    // The waits now total 3.15 s. The ending begins at about 2 s and holds touch for 1.1 s, so
    // touch is back at about 3.1 s.
    wait(0.6f);
    ASSERT_TRUE(s->isTouchEnabled());

    // She keeps to her place now.
    clearAudio();
    // As high on her as kOnMummy, but at her new place. Before the drop such a touch would have
    // brought out the parcel.
    tap(Vec2(926, 300));
    EXPECT_FALSE(s->isDragging());
    EXPECT_TRUE(played().empty());

    wait(1.4f); // 2.55 s after the ending began
    EXPECT_EQ(s->titleNode()->getPosition(), Vec2(512, 590));
    EXPECT_EQ(s->completionButton()->getPosition(), Vec2(840, 691));
    EXPECT_EQ(s->completionButton()->getTag(), P5_V13_PassTheParcel::kCompleteButtonTag);
    tap(Vec2(840, 691));
    EXPECT_TRUE(wasPlayed("other button.mp3"));
    step();
    EXPECT_NE(layer<P5_V14_chooescharcter>(), nullptr);
}

TEST_F(IntroSceneTest, PropsReactInOrderAndPassOnWhenBusy) {
    P5_V13_PassTheParcel* s = openForTouch();
    auto prop = [s](Room::Prop p) { return s->room().prop(p); };

    tap(Vec2(155, 580));
    EXPECT_TRUE(played().empty()) << "the bag never reacts";
    // Running actions are the sign that a prop reacts; sound alone would not do, because the toys
    // table has none.
    EXPECT_EQ(prop(Room::Bag)->numberOfRunningActions(), 0u);

    tap(Vec2(743, 450));
    EXPECT_EQ(played(), std::vector<std::string>{"other button.mp3"});
    wait(0.5f);
    EXPECT_GT(prop(Room::Lamp)->getRotation(), 0);
    // By 3 s after the tap the swing has to be over, with the lamp exactly upright and no action
    // left running.
    wait(2.5f);
    EXPECT_EQ(prop(Room::Lamp)->getRotation(), 0);
    EXPECT_EQ(prop(Room::Lamp)->numberOfRunningActions(), 0u);

    // Football and toys table overlap; the football comes first, and while it
    // jumps the tap goes on to the table, which has no sound.
    clearAudio();
    tap(Vec2(805, 330));
    EXPECT_EQ(prop(Room::Football)->numberOfRunningActions(), 1u);
    EXPECT_EQ(prop(Room::ToysTable)->numberOfRunningActions(), 0u);
    tap(Vec2(805, 330));
    EXPECT_EQ(prop(Room::ToysTable)->numberOfRunningActions(), 1u);
    EXPECT_EQ(played(), std::vector<std::string>{"other button.mp3"});
    wait(1.05f);
    EXPECT_EQ(prop(Room::Football)->getPosition(), Vec2(786, 328));

    tap(Vec2(299, 680));
    wait(0.3f);
    EXPECT_NE(prop(Room::FrameDed)->getRotation(), 0);
    wait(0.6f);
    EXPECT_EQ(prop(Room::FrameDed)->getRotation(), 0);
}

TEST_F(IntroSceneTest, BackKeyStopsEffectsAndReturnsToTheLevelMap) {
    open();
    wait(1.5f);
    eng::Director::instance().handleBackKey();
    // Checked before the step, because the key handler itself has to silence the effects; the
    // level map takes over only with the next frame.
    EXPECT_EQ(eng::AudioEngine::instance().activeEffectCount(), 0u);
    step();
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
}

} // namespace
