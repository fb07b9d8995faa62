#include "Classes/partybags/BagStickerBoard.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Layer.h"
#include "tests/partybags/WorkshopFixture.h"

namespace {

using bagtest::WorkshopTest;
using eng::Vec2;

// The sticker's close button, on its top-right corner (110 x 110 sticker at
// the bag's centre, 44 x 44 button).
constexpr Vec2 kCloseOfNew{567, 439};

TEST_F(WorkshopTest, StickerItemAddsAStickerOnReleaseAndOnEverySlide) {
    Scene* s = open();
    clearAudio();
    eng::scriptRandom({0});
    addSticker(s, 3);
    BagSticker* first = s->stickerBoard().sticker(1000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pictureNumber(), 3);
    EXPECT_EQ(pictureOf(first), "P2_V6_images_emojis3.png");
    EXPECT_EQ(first->getPosition(), Vec2(512, 384));
    EXPECT_EQ(first->getZOrder(), 25);
    EXPECT_FALSE(first->isCloseButtonShown());
    EXPECT_EQ(first->closeButton()->getTag(), 1);
    EXPECT_EQ(s->deleteSprite()->getPosition(), Vec2(780, 243));
    EXPECT_EQ(played().front(), "sticker put tap.mp3");
    EXPECT_EQ(s->getVoiceIndex(), 5);
    EXPECT_GT(s->stickerListView()->item(3)->numberOfRunningActions(), 0u) << "the press pulse";
    wait(0.55f);
    EXPECT_EQ(played().back(), "aww they will love it.mp3");

    // Off the item, back on, and released on it: three more.
    const Vec2 item = stickerItem(s, 2);
    down(1, item);
    move(1, item + Vec2(-75, 0));
    move(1, item);
    up(1, item);
    EXPECT_EQ(s->stickerBoard().added(), 4);
    EXPECT_EQ(s->stickerBoard().nextTag(), 1004);
    ASSERT_NE(s->stickerBoard().sticker(1003), nullptr);
    EXPECT_EQ(s->stickerBoard().sticker(1003)->pictureNumber(), 2);

    // Released outside the panel, a press adds nothing.
    down(1, stickerItem(s, 1));
    up(1, Vec2(700, 255));
    EXPECT_EQ(s->stickerBoard().added(), 4);
}

TEST_F(WorkshopTest, OneFingerMovesTheNewestStickerUnderIt) {
    Scene* s = open();
    addSticker(s, 1);
    addSticker(s, 2);
    clearAudio();
    down(1, Vec2(512, 384));
    EXPECT_EQ(played(), bagtest::Strings{"other button.mp3"});
    EXPECT_EQ(s->stickerBoard().selectedTag(), 1001);
    move(1, Vec2(542, 364));
    EXPECT_EQ(s->stickerBoard().sticker(1001)->getPosition(), Vec2(542, 364));
    EXPECT_EQ(s->stickerBoard().sticker(1000)->getPosition(), Vec2(512, 384));
    up(1, Vec2(542, 364));
    EXPECT_EQ(s->stickerBoard().selectedTag(), 0);

    // The older one, now alone under the finger, is brought to the front.
    down(1, Vec2(470, 384));
    EXPECT_EQ(s->stickerBoard().selectedTag(), 1000);
    move(1, Vec2(480, 384));
    const auto order = s->sortedChildren();
    const auto at = [&](const eng::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_GT(at(s->stickerBoard().sticker(1000)), at(s->stickerBoard().sticker(1001)));
    up(1, Vec2(480, 384));
}

TEST_F(WorkshopTest, TwoFingersTurnPinchAndMoveTheSticker) {
    Scene* s = open();
    addSticker(s, 1);
    BagSticker* st = s->stickerBoard().sticker(1000);
    down(1, Vec2(512, 384));
    down(2, Vec2(512, 484)); // off the sticker: the selection stays
    ASSERT_EQ(s->stickerBoard().selectedTag(), 1000);

    // Fingers 100 apart come to 80: scale 0.8, the close button 1.2; the
    // first two-finger move only records the angle.
    moveBoth(1, Vec2(512, 384), 2, Vec2(512, 464));
    EXPECT_FLOAT_EQ(st->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(st->closeButton()->getScale(), 1.2f);
    EXPECT_EQ(st->getRotation(), 0);
    EXPECT_EQ(st->getPosition(), Vec2(512, 374)) << "by the midpoint's shift";
    EXPECT_FLOAT_EQ(s->stickerBoard().getPreviousAngle(), 180.0f);

    // A quarter turn at the same distance: turned by -90, scale kept.
    moveBoth(1, Vec2(512, 384), 2, Vec2(432, 384));
    EXPECT_FLOAT_EQ(st->getRotation(), -90.0f);
    EXPECT_FLOAT_EQ(st->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(st->closeButton()->getScale(), 1.2f);
    EXPECT_EQ(st->getPosition(), Vec2(472, 334));

    // Lifting either finger ends the gesture.
    up(2, Vec2(432, 384));
    EXPECT_EQ(s->stickerBoard().selectedTag(), 0);
    EXPECT_FALSE(s->stickerBoard().isAngleKnown());
    EXPECT_EQ(s->gettouches()->count(), 1u);
    up(1, Vec2(512, 384));
    EXPECT_EQ(s->gettouches()->count(), 0u);
}

TEST_F(WorkshopTest, PinchLimitsAreExclusiveAndLeaveTurnAndMove) {
    eng::Layer* layer = eng::Layer::create();
    const struct {
        float fingersApart; // from 100
        float scale;
    } cases[] = {{150, 1.0f}, {149, 1.49f}, {200, 1.0f}, {50, 1.0f}, {51, 0.51f}, {10, 1.0f}};
    for (const auto& c : cases) {
        BagStickerBoard board;
        BagSticker* st = board.add(layer, 1);
        board.select(st);
        // The angle recorded first, then the pinch with a turn and a shift.
        board.twoFingers(Vec2(0, 0), Vec2(0, 100), Vec2(0, 0), Vec2(0, 100));
        board.twoFingers(Vec2(10, 0), Vec2(10 + c.fingersApart, 0), Vec2(0, 0), Vec2(0, 100));
        EXPECT_FLOAT_EQ(st->getScale(), c.scale) << c.fingersApart;
        EXPECT_FLOAT_EQ(st->closeButton()->getScale(), 2.0f - c.scale) << c.fingersApart;
        EXPECT_FLOAT_EQ(st->getRotation(), -270.0f) << c.fingersApart; // from 180 to -90
        EXPECT_FLOAT_EQ(st->getPositionY(), 384 - 50) << c.fingersApart;
        EXPECT_FLOAT_EQ(st->getPositionX(), 512 + 10 + c.fingersApart / 2) << c.fingersApart;
    }
}

TEST_F(WorkshopTest, DeleteModeShowsCloseButtonsAndHidesTheCompletionButton) {
    Scene* s = open();
    addSticker(s, 1);
    addSticker(s, 2);
    wait(0.6f);
    clearAudio();
    tap(kDelete);
    EXPECT_EQ(played(), bagtest::Strings{"other button.mp3"});
    EXPECT_EQ(s->getDeleteMode(), 2);
    EXPECT_TRUE(s->stickerBoard().sticker(1000)->isCloseButtonShown());
    EXPECT_TRUE(s->stickerBoard().sticker(1001)->isCloseButtonShown());
    EXPECT_EQ(s->completionButton()->getScale(), 0);
    EXPECT_GT(s->deleteSprite()->numberOfRunningActions(), 0u) << "pulses while deleting";
    tap(kComplete);
    EXPECT_EQ(s->getStage(), 0) << "a button at scale 0 cannot be hit";

    // Overlapping close buttons: one tap removes the newest sticker only.
    lines.clear();
    tap(kCloseOfNew);
    EXPECT_EQ(s->stickerBoard().sticker(1001), nullptr);
    ASSERT_NE(s->stickerBoard().sticker(1000), nullptr);
    EXPECT_TRUE(logged("count_emojies==2"));
    EXPECT_TRUE(logged("count_emojies_main==1"));
    EXPECT_EQ(s->deleteSprite()->getPosition(), Vec2(780, 243));

    // The last one goes: the delete button leaves, delete mode stays on.
    tap(kCloseOfNew);
    EXPECT_TRUE(s->stickerBoard().noneLeft());
    EXPECT_EQ(s->deleteSprite()->getPosition(), Vec2(7800, 243));
    EXPECT_EQ(s->deleteSprite()->numberOfRunningActions(), 0u);
    EXPECT_EQ(s->getDeleteMode(), 2);
    EXPECT_EQ(s->completionButton()->getScale(), 0);
    tap(kComplete);
    EXPECT_EQ(s->getStage(), 0);

    // The next sticker leaves delete mode and brings the button back.
    addSticker(s, 2);
    EXPECT_EQ(s->getDeleteMode(), 1);
    EXPECT_FALSE(s->stickerBoard().sticker(1002)->isCloseButtonShown());
    EXPECT_EQ(s->completionButton()->getScale(), 1);
    EXPECT_EQ(s->deleteSprite()->getPosition(), Vec2(780, 243));
    tap(kComplete);
    EXPECT_EQ(s->getStage(), 1);
}

TEST_F(WorkshopTest, DeleteButtonTakesATapThatAlsoFallsOnTheCompletionButton) {
    Scene* s = open();
    addSticker(s, 1);
    wait(0.6f);
    s->completionButton()->setPosition(kDelete);
    tap(kDelete);
    EXPECT_EQ(s->getDeleteMode(), 2);
    EXPECT_EQ(s->getStage(), 0);
    // A second tap leaves delete mode again.
    tap(kDelete);
    EXPECT_EQ(s->getDeleteMode(), 1);
    EXPECT_EQ(s->completionButton()->getScale(), 1);
    EXPECT_FALSE(s->stickerBoard().sticker(1000)->isCloseButtonShown());
}

TEST_F(WorkshopTest, HeldTouchesSurviveOddSequences) {
    Scene* s = open();
    addSticker(s, 1);
    // A move and a lift that never went down.
    move(7, Vec2(500, 400));
    up(7, Vec2(500, 400));
    EXPECT_EQ(s->gettouches()->count(), 0u);

    // A finger that comes down again while held: its first touch is cancelled.
    down(1, Vec2(512, 384));
    down(1, Vec2(512, 384));
    EXPECT_EQ(s->gettouches()->count(), 1u);

    // A cancel ends the gesture and presses no close button.
    tap(kDelete);
    cancel(1, kCloseOfNew);
    EXPECT_EQ(s->gettouches()->count(), 0u);
    EXPECT_EQ(s->stickerBoard().selectedTag(), 0);
    EXPECT_NE(s->stickerBoard().sticker(1000), nullptr);
}

} // namespace
