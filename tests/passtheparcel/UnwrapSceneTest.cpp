/*
 * Plays the unwrapping of one parcel layer, from the set-up to the scene that follows. check_gift
 * comes in as the layer to open and goes out one higher, which tells the passing scene what to
 * show next. The toy drawn here is kept in check_toy_random, so that the final shows the same one
 * that lay in layer 7. In between, state() runs from 0 over 1 to 2, one step for each tap on the
 * parcel.
 */
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/passtheparcel/P5_V15_gift.h"
#include "Classes/passtheparcel/P5_V15_gift_open.h"
#include "platform/scene/Sprite.h"
#include "tests/passtheparcel/ParcelFixture.h"

namespace {

using eng::Vec2;
using Room = LivingRoomScenery;

constexpr Vec2 kParcel{512, 300};

class UnwrapSceneTest : public ptp::ParcelFixture {
protected:
    // Layer `layer` with the toy draw given.
    P5_V15_gift_open* open(int layer, uint32_t toyDraw) {
        // Layer and draw have to be in place before the scene is built, since set-up uses both.
        // The results fit draw % 13 + 1: 25 gives toy 13 and 4 gives toy 5.
        check_gift = layer;
        eng::scriptRandom({toyDraw});
        return start<P5_V15_gift_open>(P5_V15_gift_open::scene());
    }
    static std::string picture(eng::Sprite* s) { return s->getTexture()->name(); }
};

TEST_F(UnwrapSceneTest, TwoTapsTakeOneLayerOff) {
    P5_V15_gift_open* s = open(3, 25);
    EXPECT_EQ(played(), std::vector<std::string>{"tap to open the gift.mp3"});
    EXPECT_EQ(eng::AudioEngine::instance().calls().front().op, eng::AudioOp::StopAll);
    EXPECT_EQ(check_toy_random, 13);
    EXPECT_EQ(picture(s->parcelNode()), "P5_V15_parcel3_ani01.png");
    EXPECT_EQ(picture(s->shadowNode()), "P5_V15_parcel3_sadow.png");
    EXPECT_EQ(picture(s->scrap(2)), "P5_V15_parcel3_part03.png");
    EXPECT_EQ(picture(s->nextParcelNode()), "P5_V15_parcel4_ani01.png");
    EXPECT_EQ(s->nextParcelNode()->getScaleX(), 0);
    EXPECT_EQ(s->toyNode(), nullptr);
    EXPECT_TRUE(s->isTouchEnabled());

    // Tapped at once, while the room still pops up: the breathing stops.
    wait(0.5f);
    // Makes sure the parcel is caught below full size; otherwise the scale of 1 after the tap
    // would prove nothing.
    ASSERT_LT(s->parcelNode()->getScaleX(), 1);
    clearAudio();
    tap(Vec2(512, 600));
    EXPECT_EQ(s->state(), 0) << "only the parcel counts";
    tap(kParcel);
    EXPECT_EQ(s->state(), 1);
    EXPECT_EQ(played(), std::vector<std::string>{"other button.mp3"});
    EXPECT_EQ(s->parcelNode()->getScaleX(), 1);
    EXPECT_EQ(s->shadowNode()->getScaleY(), 1);
    EXPECT_EQ(s->parcelNode()->numberOfRunningActions(), 0u);

    // The props take no taps here.
    wait(2.0f);
    clearAudio();
    tap(Vec2(743, 450));
    wait(0.3f);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(s->room().prop(Room::Lamp)->getRotation(), 0);

    tap(kParcel);
    EXPECT_EQ(s->state(), 2);
    EXPECT_EQ(played(), std::vector<std::string>{"parcel open.mp3"});
    wait(0.3f);
    EXPECT_EQ(picture(s->parcelNode()), "P5_V15_parcel3_ani02.png");
    EXPECT_FALSE(s->shadowNode()->isVisible());
    EXPECT_TRUE(s->scrap(0)->isVisible());
    wait(0.75f); // 1.05 s
    EXPECT_EQ(s->nextParcelNode()->getScaleX(), 1);
    EXPECT_EQ(s->nextShadowNode()->getScaleY(), 1);
    wait(0.25f); // 1.3 s
    EXPECT_EQ(s->scrap(0)->getPosition(), Vec2(895, 113));
    EXPECT_EQ(s->scrap(2)->getPosition(), Vec2(104, 113));
    EXPECT_EQ(picture(s->parcelNode()), "P5_V15_parcel3_ani05.png");
    wait(0.2f); // 1.5 s
    // Scraps that have flown off are parked far outside the screen, not removed, so scrap() still
    // returns them.
    EXPECT_EQ(s->scrap(1)->getPosition(), Vec2(10000, 10000));

    clearAudio();
    tap(kParcel);
    EXPECT_TRUE(played().empty()) << "opened already";
    // This is 1.95 s after the second tap; the change of scene comes between here and 2.05 s.
    wait(0.45f);
    EXPECT_EQ(layer<P5_V15_gift_open>(), s);
    wait(0.1f);
    EXPECT_NE(layer<P5_V15_gift>(), nullptr);
    EXPECT_EQ(check_gift, 4);
}

TEST_F(UnwrapSceneTest, TheSeventhLayerHoldsTheToyTheFinalShows) {
    // The final builds its holders from these picks, so they need valid numbers even though this
    // test skips the choosing. The flags keep them from being rewritten.
    check_which_char[1] = check_which_char[2] = check_which_char[3] = check_which_char[4] = 1;
    only_once_check_char = only_once_vocal = 1;
    P5_V15_gift_open* s = open(7, 4);
    ASSERT_NE(s->toyNode(), nullptr);
    EXPECT_EQ(picture(s->toyNode()), "P5_V15_gift5.png");
    EXPECT_EQ(s->nextParcelNode(), nullptr);
    tap(kParcel);
    tap(kParcel);
    wait(1.2f);
    EXPECT_EQ(s->toyNode()->getScaleX(), 0) << "the toy waits for the wrapping to tear";
    wait(0.6f);
    EXPECT_EQ(s->toyNode()->getScaleX(), 1);
    wait(0.3f);
    P5_V15_gift* final = layer<P5_V15_gift>();
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(check_gift, 8);
    EXPECT_EQ(picture(final->toyNode()), "P5_V15_gift5.png");
}

TEST_F(UnwrapSceneTest, BackKeyReturnsToTheLevelMap) {
    open(1, 0);
    eng::Director::instance().handleBackKey();
    step();
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
    // Leaving early doesn't count as opening: the layer number rises only after the parcel was
    // unwrapped.
    EXPECT_EQ(check_gift, 1);
}

} // namespace
