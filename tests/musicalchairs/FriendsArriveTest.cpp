/*
 * Follows the scene in which friends arrive, from the hosts walking in to the return to the level
 * map, by moving a simulated clock and tapping at fixed points. The story runs on two clocks: the
 * opening of the scene, which brings the hosts, the props and the pointing hand, and T, the moment
 * the door is tapped, which brings the guests, the hosts' exit and the completion button. Checks
 * sit just before and just after an event, and each wait adds to the ones before it. Other tests
 * tap the props and look at their running actions to see which react.
 */
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/musicalchairs/P4_V10_MusicalChair.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/musicalchairs/MusicalChairsFixture.h"

namespace {

using chairstest::ChairsTest;
using eng::Vec2;
using Scene6 = P4_V10_MusicalChair;

constexpr Vec2 kDoor(953, 376);
constexpr Vec2 kCompletion(847, 693);

class FriendsArriveTest : public ChairsTest {
protected:
    Scene6* open() { return start<Scene6>(Scene6::scene()); }
    // Opens the scene and taps the door as soon as the hand points at it.
    Scene6* openDoorAtFive() {
        Scene6* s = open();
        // The hand is not there at 4.0 s and is by 4.6 s, so a tap at 5.0 s is accepted. The
        // callers' T counts from this tap.
        wait(5.0f);
        tap(kDoor);
        return s;
    }
    // A prop counts as busy while it has a running action, whether it is popping up or reacting to
    // a tap.
    static bool moving(const eng::Node* n) { return n->numberOfRunningActions() > 0; }
};

TEST_F(FriendsArriveTest, HostsWalkInAndPropsPopUp) {
    Scene6* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isTouchEnabled()) << "this scene takes touches from set-up";
    for (eng::Sprite* prop : {s->frameDadSprite(), s->lampSprite(), s->umbrellaSprite()}) {
        EXPECT_EQ(prop->getScaleX(), 1);
        // Width is full and height zero, so the props grow upwards out of a flat line.
        EXPECT_EQ(prop->getScaleY(), 0) << "created flat";
    }
    // The hand is parked far outside the view instead of being hidden, and goes back there once
    // the door is open.
    EXPECT_EQ(s->handSprite()->getPosition(), Vec2(100000, 100000));
    EXPECT_EQ(s->completionItem()->getScaleX(), 0);
    EXPECT_EQ(s->completionMenu()->getTag(), 5556);
    for (int i = 0; i < 6; ++i) {
        // The guests wait beyond the right-hand side at x 1200, on the side of the door.
        EXPECT_EQ(s->guestNode(i)->getPosition(), Vec2(1200, 220)) << i;
        EXPECT_FLOAT_EQ(s->guestNode(i)->getScaleX(), -0.8f) << "guests face left";
    }
    EXPECT_EQ(s->hostBoyNode()->currentAnimationName(0), "slow_walk_happy");

    wait(2.1f);
    for (eng::Sprite* prop : {s->frameDadSprite(), s->frameMomSprite(), s->lampHolderSprite(), s->lampSprite(),
                              s->tableSprite(), s->flowerSprite(), s->fishSprite(), s->snowmanSprite(),
                              s->umbrellaSprite()}) {
        EXPECT_EQ(prop->getScaleX(), 1);
        EXPECT_EQ(prop->getScaleY(), 1);
    }

    wait(2.0f); // 4.1 s: both hosts stand in the room
    EXPECT_EQ(s->hostBoyNode()->getPosition(), Vec2(208, 200));
    EXPECT_EQ(s->hostGirlNode()->getPosition(), Vec2(423, 210));
    EXPECT_EQ(s->hostBoyNode()->currentAnimationName(0), "Idle");
    EXPECT_EQ(s->hostGirlNode()->currentAnimationName(0), "Idle_happy");
    EXPECT_FLOAT_EQ(s->hostBoyNode()->getTimeScale(), 0.8f);
    EXPECT_TRUE(s->isScheduled(&Scene6::char_Boy_1_Eye_Blink));
    EXPECT_TRUE(s->isScheduled(&Scene6::char_Girl_1_Eye_Blink));
    // At 4.1 s the hosts are in place but the door is not yet on offer; this is the state in which
    // taps on it are ignored.
    EXPECT_EQ(s->doorStateValue(), Scene6::kDoorNotOffered);
}

// The door goes from not offered to waiting to opened, and a tap counts in the middle state alone.
TEST_F(FriendsArriveTest, DoorTakesATapOnlyWhileTheHandPoints) {
    Scene6* s = open();
    ASSERT_NE(s, nullptr);
    wait(4.0f);
    tap(kDoor);
    EXPECT_FALSE(wasPlayed("v10_DOOR OPEN 1.mp3")) << "the hand has not shown yet";
    // The early tap must not be remembered either: no arrival of the guests may be scheduled from
    // it.
    EXPECT_FALSE(s->isScheduled(&Scene6::Children_In));

    wait(0.6f); // 4.6 s
    EXPECT_TRUE(wasPlayed("v6_tap on the door .mp3"));
    EXPECT_EQ(s->doorStateValue(), Scene6::kDoorWaiting);
    EXPECT_TRUE(s->handSprite()->isFlipX());
    EXPECT_EQ(s->handSprite()->getPositionX(), 830);
    wait(0.2f);
    EXPECT_GT(s->handSprite()->getPositionX(), 830) << "nudging towards the door";

    clearAudio();
    tap(kDoor);
    EXPECT_EQ(s->doorStateValue(), Scene6::kDoorOpened);
    // The order matters: first the sound of the tap, then the door.
    EXPECT_EQ(played(), (chairstest::Strings{"v18_tap button.mp3", "v10_DOOR OPEN 1.mp3"}));
    EXPECT_EQ(s->handSprite()->getPosition(), Vec2(100000, 100000));

    wait(0.5f);
    EXPECT_EQ(pictureOf(s->doorSprite()), "v10_door-ani_3.png");
    wait(0.4f);
    // 0.9 s after the tap the last picture stays on, with no return to the closed door.
    EXPECT_EQ(pictureOf(s->doorSprite()), "v10_door-ani_4.png") << "the door stays open";
    EXPECT_FALSE(s->doorCutSprite()->isVisible());
    // The two cut-out sprites are still hidden at 0.9 s and must show by 1.05 s, well before the
    // guests set off at T + 1.5 s.
    wait(0.15f);
    EXPECT_TRUE(s->doorCutSprite()->isVisible());
    EXPECT_TRUE(s->doorFrameCutSprite()->isVisible());

    // Once open, the door takes no further tap.
    clearAudio();
    tap(kDoor);
    EXPECT_TRUE(played().empty());
}

TEST_F(FriendsArriveTest, GuestsCrossTheRoomThenTheHostsLeaveAndTheLevelEnds) {
    Scene6* s = openDoorAtFive(); // T = 5 s
    ASSERT_NE(s, nullptr);
    wait(1.45f);
    EXPECT_EQ(s->guestNode(0)->getPosition(), Vec2(1200, 220)) << "Children_In comes at T + 1.5 s";
    wait(2.15f); // T + 3.6: the first guest is through the door and turns down the room
    // The way in has three legs: left along y 220 to x 735, down to y 100 at that x, then left to
    // x -500. Here the x is settled while y is between 220 and 100, so the guest is on the second
    // leg.
    EXPECT_NEAR(s->guestNode(0)->getPositionX(), 735, 0.01);
    EXPECT_LT(s->guestNode(0)->getPositionY(), 220);
    EXPECT_GT(s->guestNode(0)->getPositionY(), 100);
    EXPECT_EQ(s->guestNode(1)->getPositionY(), 220) << "the second guest is still on its way in";
    EXPECT_LT(s->guestNode(1)->getPositionX(), 1200);
    EXPECT_EQ(s->guestNode(2)->getPosition(), Vec2(1200, 220)) << "the third guest starts at T + 4.5 s";
    EXPECT_TRUE(wasPlayed("v6_aww my friends are here .mp3"));

    wait(4.8f); // T + 8.4
    EXPECT_EQ(s->guestNode(5)->getPosition(), Vec2(1200, 220)) << "the last guest starts at T + 8.5 s";
    wait(0.3f); // T + 8.7
    // The first guest is out on the left while the last has just set off, so the walks overlap.
    EXPECT_EQ(s->guestNode(0)->getPosition(), Vec2(-500, 100));
    EXPECT_LT(s->guestNode(5)->getPositionX(), 1200);

    wait(5.9f); // T + 14.6: the hosts turn to the door on the left
    EXPECT_FLOAT_EQ(s->hostBoyNode()->getScaleX(), -0.8f);
    EXPECT_FLOAT_EQ(s->hostGirlNode()->getScaleX(), -0.8f);
    // Both blink timers must be off before the hosts start to walk, one second later.
    EXPECT_FALSE(s->isScheduled(&Scene6::char_Boy_1_Eye_Blink));
    EXPECT_FALSE(s->isScheduled(&Scene6::char_Girl_1_Eye_Blink));
    wait(1.0f); // T + 15.6
    EXPECT_EQ(s->hostBoyNode()->currentAnimationName(0), "slow_walk_happy");
    EXPECT_EQ(s->hostGirlNode()->currentAnimationName(0), "slow_walk_happy");
    EXPECT_EQ(s->guestNode(5)->getPosition(), Vec2(-500, 100));

    // The completion button has no size before the particles come.
    clearAudio();
    tap(kCompletion);
    EXPECT_FALSE(wasPlayed("V7_next tap button.mp3"));
    wait(1.0f); // T + 16.6
    EXPECT_TRUE(wasPlayed("particle 3.mp3"));
    EXPECT_GT(s->completionItem()->getScaleX(), 0);
    wait(1.0f); // T + 17.6
    // The hosts leave at their own heights, 200 and 210, not along the guests' line at 100.
    EXPECT_EQ(s->hostBoyNode()->getPosition(), Vec2(-500, 200));
    EXPECT_EQ(s->hostGirlNode()->getPosition(), Vec2(-500, 210));

    EXPECT_FALSE(storedFlag("Level_7_Status"));
    tap(kCompletion);
    tap(kCompletion); // a second tap keeps the pending time: one way out
    // Both taps are heard, yet the way out keeps the time set by the first.
    EXPECT_EQ(playCount("V7_next tap button.mp3"), 2u);
    EXPECT_EQ(s->completionItem()->numberOfRunningActions(), 0u) << "the pulse stops";
    // Checks at 0.1 s and 0.25 s after the tap enclose the short delay; the level is stored as
    // done when the scene is left, not when the button is tapped.
    wait(0.1f);
    EXPECT_FALSE(storedFlag("Level_7_Status"));
    wait(0.15f);
    EXPECT_TRUE(storedFlag("Level_7_Status"));
    eng::UserSettings::instance().reloadForTests();
    EXPECT_TRUE(storedFlag("Level_7_Status")) << "flushed to disk";
    EXPECT_TRUE(eng::Director::instance().isInTransition()) << "a one-second fade";
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
    wait(1.1f);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
}

TEST_F(FriendsArriveTest, PropsReactInTheirOrderAndOnlyWhenIdle) {
    Scene6* s = open();
    ASSERT_NE(s, nullptr);
    wait(2.2f); // everything has popped up
    using Getter = eng::Sprite* (Scene6::*)() const;
    // The full list is needed so that each tap can also be checked for props that must keep still.
    const Getter all[] = {&Scene6::lampHolderSprite, &Scene6::lampSprite, &Scene6::frameDadSprite,
                          &Scene6::frameMomSprite,  &Scene6::flowerSprite, &Scene6::fishSprite,
                          &Scene6::snowmanSprite,   &Scene6::umbrellaSprite, &Scene6::tableSprite};
    const struct {
        const char* what;
        Vec2 point;
        std::vector<Getter> react;
    } cases[] = {
        {"lamp holder knocks the lamp", {151, 300}, {&Scene6::lampHolderSprite, &Scene6::lampSprite}},
        {"lamp swings alone", {75, 300}, {&Scene6::lampSprite}},
        {"dad's frame", {281, 700}, {&Scene6::frameDadSprite}},
        {"mum's frame", {445, 650}, {&Scene6::frameMomSprite}},
        {"flower", {272, 480}, {&Scene6::flowerSprite}},
        {"fish", {401, 480}, {&Scene6::fishSprite}},
        {"snowman chain", {339, 500}, {&Scene6::snowmanSprite, &Scene6::fishSprite, &Scene6::flowerSprite}},
        {"umbrella", {459, 350}, {&Scene6::umbrellaSprite}},
        {"the table never reacts", {332, 300}, {}},
    };
    for (const auto& c : cases) {
        // A prop that is still moving ignores taps, so without this pause one case would spoil the
        // next.
        wait(3.5f); // the previous reaction is over
        tap(c.point);
        // 0.35 s is late enough for the snowman's chain to have reached the fish and the flower,
        // and early enough for the first prop to be moving still.
        wait(0.35f);
        for (Getter g : all) {
            const bool expected = std::find(c.react.begin(), c.react.end(), g) != c.react.end();
            EXPECT_EQ(moving((s->*g)()), expected) << c.what;
        }
    }
}

TEST_F(FriendsArriveTest, BusyPropsIgnoreTaps) {
    Scene6* s = open();
    ASSERT_NE(s, nullptr);
    wait(0.5f);
    tap(Vec2(445, 650)); // mum's frame is still popping up
    wait(0.2f);
    // The pop-up changes the scale and the reaction the rotation, so a rotation of 0 shows that
    // the tap started nothing.
    EXPECT_EQ(s->frameMomSprite()->getRotation(), 0);

    wait(2.0f);
    tap(Vec2(272, 480)); // the flower tilts...
    wait(0.2f);
    tap(Vec2(339, 500)); // ...so the snowman does not start its chain
    wait(0.1f);
    // The chain needs the flower to be idle; while it tilts, neither the snowman nor the fish may
    // start.
    EXPECT_FALSE(moving(s->snowmanSprite()));
    EXPECT_FALSE(moving(s->fishSprite()));

    // A second tap on the swinging lamp leaves its swing alone.
    wait(2.0f);
    tap(Vec2(75, 300));
    wait(0.5f);
    const float swinging = s->lampSprite()->getRotation();
    tap(Vec2(75, 300));
    step();
    EXPECT_NE(s->lampSprite()->getRotation(), 0);
    // A restarted swing would begin again from upright. One step of the running swing changes the
    // angle by less than 5.
    EXPECT_NEAR(s->lampSprite()->getRotation(), swinging, 5.0f);
}

TEST_F(FriendsArriveTest, OneTapCanWobbleAPropAndOpenTheDoor) {
    // The picture has to be replaced before the scene opens, so that the umbrella is created at
    // this size and the tap at (953, 400) lands on both it and the door.
    picture("P4-V10_umbrella.png", 1100, 200); // reaches over the door
    Scene6* s = open();
    ASSERT_NE(s, nullptr);
    wait(5.0f);
    tap(Vec2(953, 400));
    EXPECT_EQ(s->doorStateValue(), Scene6::kDoorOpened);
    wait(0.2f);
    EXPECT_NE(s->umbrellaSprite()->getRotation(), 0);
}

TEST_F(FriendsArriveTest, BackKeyLeavesAtOnceAndOddTouchesAreHarmless) {
    open();
    wait(0.5f);
    // Moves and lifts with no touch-down, two fingers, a cancel.
    move(3, Vec2(500, 300));
    // Finger 4 was never put down, so the scene must cope with a lift it has no record of.
    up(4, Vec2(10, 10));
    down(5, Vec2(600, 100));
    move(5, Vec2(512, 384));
    // Two fingers arrive in one call, on the door and on the lamp, and just one of them is
    // cancelled afterwards.
    eng::Director::instance().handleTouchesBegin({1, 2}, {view(Vec2(953, 376)), view(Vec2(75, 300))});
    cancel(1, Vec2(953, 376));
    EXPECT_TRUE(logged("ccp(POSX*512,POSY*384)"));

    // Cleared here so that the first call in the log is the first one made by leaving.
    clearAudio();
    eng::Director::instance().handleBackKey();
    step();
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
    // The back key changes the scene directly, unlike the completion button with its one-second
    // fade.
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    const auto calls = eng::AudioEngine::instance().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().op, eng::AudioOp::StopAll) << "effects stop before the level map sets its music";
}

} // namespace
