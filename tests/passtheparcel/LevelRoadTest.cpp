#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/passtheparcel/P5_V13_PassTheParcel.h"
#include "Classes/passtheparcel/P5_V14_chooescharcter.h"
#include "Classes/passtheparcel/P5_V15_gift.h"
#include "Classes/passtheparcel/P5_V15_gift_open.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/passtheparcel/ParcelFixture.h"

namespace {

using eng::Vec2;

class LevelRoadTest : public ptp::ParcelFixture {};

// The whole level as a child plays it: the parcel onto the circle, four
// friends, seven rounds of music and unwrapping, the final, the level map.
TEST_F(LevelRoadTest, PlaysFromTheIntroToTheLevelMap) {
    change_gift = 2; // where the last play's parcel stopped
    start<P5_V13_PassTheParcel>(P5_V13_PassTheParcel::scene());
    wait(11.1f);
    down(1, Vec2(600, 300));
    move(1, Vec2(420, 250));
    up(1, Vec2(420, 250));
    wait(4.7f);
    tap(Vec2(840, 691));
    step();

    ASSERT_NE(layer<P5_V14_chooescharcter>(), nullptr);
    wait(14.0f);
    for (int index : {6, 1, 4, 7}) {
        tap(P5_V14_chooescharcter::targetOf(index) + Vec2(0, 120));
        wait(0.6f);
    }
    wait(0.5f);
    tap(Vec2(174, 700));
    step();

    int expectedSpot = 2;
    for (int round = 1; round <= 7; ++round) {
        P5_V15_gift* game = layer<P5_V15_gift>();
        ASSERT_NE(game, nullptr) << round;
        EXPECT_EQ(game->parcelNode()->getPosition(), P5_V15_gift::spotPoint(expectedSpot)) << round;
        wait(round == 1 ? 10.6f : 2.1f);
        tap(Vec2(492, 400));
        wait(2.5f); // one throw
        tap(Vec2(492, 400));
        expectedSpot = expectedSpot % 4 + 1;
        EXPECT_EQ(change_gift, expectedSpot) << round;
        wait(2.1f);
        ASSERT_NE(layer<P5_V15_gift_open>(), nullptr) << round;
        EXPECT_EQ(check_gift, round);
        tap(Vec2(512, 300));
        tap(Vec2(512, 300));
        wait(2.1f);
    }

    P5_V15_gift* final = layer<P5_V15_gift>();
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(check_gift, 8);
    // Picks: boy 4, girl 1, boy 3, girl 4; spot 1 is holder 3's (boy 3).
    ASSERT_EQ(expectedSpot, 1);
    EXPECT_EQ(final->holder(3)->getPosition(), Vec2(512, 145));
    EXPECT_TRUE(final->holder(3)->animationDuration("Boy-3-gift view.json") > 0);
    EXPECT_TRUE(eng::UserSettings::instance().getBool("Level_9_Status"));
    wait(2.6f);
    tap(Vec2(840, 691));
    wait(0.6f);
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
    EXPECT_EQ(sound_flag_effect, 0);
}

} // namespace
