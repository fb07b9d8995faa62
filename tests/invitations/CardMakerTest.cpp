/*
 * Drives the invitation card scene with window touches and checks what it shows and plays. Tabs
 * bring up lists: a paper item changes the card, a photo is dragged into one of two slots, and a
 * text item adds a sticker that can be moved, turned, scaled and deleted. The spoken lines depend
 * on random draws, so a test that expects a certain line scripts them before the touch that uses
 * them. Tabs pop in and lists slide in, so a touch on an item needs the list at rest first. The
 * last test hands touches straight to the layer to check the list of held ones.
 */
#include "Classes/core/GameState.h"
#include "Classes/core/MenuTouchDown.h"
#include "Classes/invitations/CardMakerList.h"
#include "Classes/invitations/CardSticker.h"
#include "Classes/invitations/Playarea1_View2.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Sprite.h"
#include "platform/touch/Touch.h"
#include "tests/invitations/InvitationTestSupport.h"

namespace {

using eng::Vec2;
using invtest::InvitationFixture;

// Window positions of the four tabs. The tests also reach them by index, where 0 is the frame tab
// and 3 the post tab.
const Vec2 kFrameTab(84, 479), kCharacterTab(84, 352), kTextTab(223, 479), kPostTab(223, 352);
const Vec2 kDeleteButton(729, 243);
// New stickers land here, so stickers that haven't been moved lie on top of each other.
const Vec2 kCardCentre(512, 384);
// A lift here is on the close button of a sticker at the card's centre (the
// sticker's top-right corner) and off the sticker itself.
const Vec2 kCloseOfCentreSticker(600, 470);

// Item i of a list, at rest, in window coordinates.
Vec2 listItem(int i, float spacing) { return {910, 220 + spacing * float(i - 1)}; }

class CardMakerTest : public InvitationFixture {
protected:
    // The base fixture is set up before the scene starts. A failed assertion in SetUp keeps the
    // test body from running, so the tests use s without checking it.
    void SetUp() override {
        InvitationFixture::SetUp();
        s = start<Playarea1_View2>(Playarea1_View2::scene());
        ASSERT_NE(s, nullptr);
    }
    // A tab tapped once the tabs have popped in, and its list at rest.
    void openTab(Vec2 tab) {
        // The tabs need their pop-in time only once after the start; later calls skip this wait.
        if (eng::Director::instance().getTotalTime() < 1) wait(1);
        tap(tab);
        wait(1.1f);
    }
    // Needs the text list open and at rest, since it taps the item's resting place: item 2 is at y
    // = 220 + 150 = 370.
    CardSticker* addSticker(int item) {
        eng::scriptRandom({9}); // no praise line
        // Read before the tap, because adding the sticker moves the counter on, from 1000 to 1001
        // for the first one.
        const int tag = s->getNextStickerTag();
        tap(listItem(item, 150));
        return s->sticker(tag);
    }

    Playarea1_View2* s = nullptr;
};

TEST_F(CardMakerTest, TabTappedWhileTheTabsPopInLeavesEveryTabGrowing) {
    EXPECT_EQ(s->tab(3)->getOpacity(), 100) << "post tab off";
    wait(0.17f);
    // These two assertions pin the moment the test is about: the first tab is already growing and
    // the second hasn't begun.
    ASSERT_GT(s->tab(0)->getScaleX(), 0);
    ASSERT_EQ(s->tab(1)->getScaleX(), 0);
    clearAudio();
    tap(kFrameTab);
    EXPECT_EQ(played(), (std::vector<std::string>{"choose the favorite paper.mp3", "post tap.mp3"}));
    wait(0.6f);
    // The tap must not cut off the pop-in of the other tabs, or they would stay at scale 0 or
    // partly grown.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->tab(i)->getScaleX(), 1) << i;
        EXPECT_EQ(s->tab(i)->getScaleY(), 1) << i;
    }
    // The wobble marks the chosen tab, so the second tab must not have one.
    EXPECT_EQ(s->tab(0)->getActionByTag(Playarea1_View2::kWobbleActionTag) != nullptr, true);
    EXPECT_EQ(s->tab(1)->getActionByTag(Playarea1_View2::kWobbleActionTag), nullptr);
}

TEST_F(CardMakerTest, TabsSwitchListsHintSlotsAndDragMode) {
    EXPECT_TRUE(s->paperList()->isVisible());
    EXPECT_FALSE(s->photoList()->isVisible());
    EXPECT_FALSE(s->photoList()->isTouchEnabled());

    openTab(kCharacterTab);
    EXPECT_TRUE(wasPlayed("let's put the photographs.mp3"));
    EXPECT_TRUE(s->photoList()->isVisible());
    EXPECT_TRUE(s->photoList()->isTouchEnabled());
    EXPECT_FALSE(s->paperList()->isVisible());
    EXPECT_FALSE(s->paperList()->isTouchEnabled());
    EXPECT_TRUE(s->slotA()->isVisible());
    EXPECT_TRUE(s->slotB()->isVisible());
    EXPECT_TRUE(isDraggbleMenu);
    EXPECT_TRUE(s->hint()->isVisible()) << "pointing at the empty slot A";

    // Scrolls the hidden list away from its start, so that the zero offset checked below shows a
    // real reset.
    s->textList()->setContentOffset(Vec2(0, -300));
    // Tapped directly, not through openTab, because the next checks need the first moment of the
    // slide-in, before its wait.
    tap(kTextTab);
    EXPECT_EQ(s->textList()->menu(1)->getPosition(), Vec2(110, -800)) << "slides in from below";
    EXPECT_EQ(s->textList()->getContentOffset(), Vec2(0, 0)) << "back to its start";
    EXPECT_TRUE(s->textList()->isVisible());
    EXPECT_FALSE(s->photoList()->isVisible());
    EXPECT_FALSE(s->hint()->isVisible());
    EXPECT_FALSE(s->slotA()->isVisible()) << "an empty slot hides";
    EXPECT_FALSE(s->deleteSprite()->isVisible()) << "no sticker yet";
    EXPECT_FALSE(isDraggbleMenu);
    wait(1.1f);
    EXPECT_EQ(s->textList()->menu(1)->getPosition(), Vec2(110, 100));
    // At rest the items are 150 apart, so the fourth is at 100 + 3 * 150 = 550.
    EXPECT_EQ(s->textList()->menu(4)->getPosition(), Vec2(110, 550));

    // The tab of the list already shown replays its line and its slide-in.
    clearAudio();
    // Items back at -800 after having rested at 100 show that the slide-in starts again even
    // though the list didn't change.
    tap(kTextTab);
    EXPECT_EQ(played(), (std::vector<std::string>{"let's write in the card.mp3", "post tap.mp3"}));
    EXPECT_EQ(s->textList()->menu(1)->getPosition(), Vec2(110, -800));
}

TEST_F(CardMakerTest, PaperItemChangesThePaperAndItsOverlayOnly) {
    wait(1.1f);
    const Vec2 paperAt = s->paperSprite()->getPosition();
    clearAudio();
    // The draw picks the spoken line: 2 gives this one, and 3 gives the other one below.
    eng::scriptRandom({2});
    // Paper items are 180 apart, not 150 as in the photo and text lists, so item 2 is at y = 400.
    tap(listItem(2, 180));
    EXPECT_EQ(played(), (std::vector<std::string>{"wow that's a nice color.mp3", "frame tap.mp3"}));
    // Whatever was still being spoken is cut off once before the new line starts.
    EXPECT_EQ(stopAllCount(), 1u);
    EXPECT_EQ(s->paperSprite()->getTexture()->name(), "P1_V2_frame2.png");
    EXPECT_EQ(s->overlaySprite()->getTexture()->name(), "P1_V2_frame2_Upper.png");
    EXPECT_EQ(s->paperSprite()->getPosition(), paperAt);

    clearAudio();
    eng::scriptRandom({3});
    tap(listItem(3, 180));
    EXPECT_EQ(played(), (std::vector<std::string>{"i love that 1 .mp3", "frame tap.mp3"}));
    EXPECT_EQ(s->paperSprite()->getTexture()->name(), "P1_V2_frame3.png");
}

TEST_F(CardMakerTest, PhotosDropDuringTheMoveAndGoBackOtherwise) {
    openTab(kCharacterTab);
    const Vec2 photo1 = listItem(1, 150), photo2 = listItem(2, 150), photo3 = listItem(3, 150);

    clearAudio();
    down(1, photo1);
    EXPECT_EQ(s->getPickedCharacter(), 1);
    EXPECT_EQ(played(), (std::vector<std::string>{"let's paste the phptograph of friends.mp3", "face tap.mp3"}));
    move(1, Vec2(700, 300));
    EXPECT_TRUE(s->follower(1)->isVisible());
    // The photo floats 50 above the finger: a finger at y = 300 puts it at 350.
    EXPECT_EQ(s->follower(1)->getPosition(), Vec2(700, 350));
    EXPECT_FALSE(s->photoList()->item(1)->isVisible());
    EXPECT_FALSE(s->photoList()->isTouchEnabled());

    eng::scriptRandom({0});
    // The drop happens within this move. The finger is still down, so the lift afterwards finds no
    // photo picked.
    move(1, Vec2(611, 539)); // the photo now covers slot A's centre
    // The opacity tells a filled slot from an empty one: 254 holds a photo, 255 is empty, as slot
    // B shows further down.
    EXPECT_EQ(s->slotA()->getOpacity(), 254);
    EXPECT_EQ(s->slotA()->getTexture()->name(), "P1_V2_character1.png");
    EXPECT_EQ(s->tab(3)->getOpacity(), 255) << "post tab on";
    EXPECT_EQ(s->getPickedCharacter(), 0);
    EXPECT_FALSE(s->follower(1)->isVisible());
    EXPECT_TRUE(s->photoList()->item(1)->isVisible());
    // The list takes no touches while a photo is dragged, so each way of ending the drag has to
    // switch it on again.
    EXPECT_TRUE(s->photoList()->isTouchEnabled());
    EXPECT_TRUE(wasPlayed("that looks so nice.mp3"));
    up(1, Vec2(611, 539));
    step();
    EXPECT_TRUE(wasPlayed("particle 2.mp3"));

    // Released over nothing: back to the list, the hint at the empty slot B.
    down(1, photo2);
    move(1, Vec2(500, 450));
    up(1, Vec2(500, 450));
    EXPECT_FALSE(s->follower(2)->isVisible());
    EXPECT_TRUE(s->photoList()->item(2)->isVisible());
    EXPECT_TRUE(s->photoList()->item(2)->isEnabled());
    EXPECT_EQ(s->slotB()->getOpacity(), 255);
    // The hint returns only after a delay, so the check waits for it.
    wait(0.6f);
    EXPECT_TRUE(s->hint()->isVisible());

    // A cancelled drag goes back the same way.
    down(1, photo2);
    move(1, Vec2(500, 450));
    // A cancel must clear the pick as a lift does, or the photo would stay hidden in the list.
    cancel(1, Vec2(500, 450));
    EXPECT_EQ(s->getPickedCharacter(), 0);
    EXPECT_FALSE(s->follower(2)->isVisible());
    EXPECT_TRUE(s->photoList()->item(2)->isVisible());

    clearAudio();
    eng::scriptRandom({4, 4}); // the pick's prompt draw, then the praise
    down(1, photo3);
    move(1, Vec2(436, 258));
    EXPECT_EQ(s->slotB()->getTexture()->name(), "P1_V2_character3.png");
    const auto sounds = played();
    // The index below subtracts 2 from an unsigned size, which would wrap round with fewer than
    // two sounds.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[sounds.size() - 2], "super exited.mp3");
    EXPECT_EQ(sounds.back(), "face put tap.mp3");
    up(1, Vec2(436, 258));

    // A drop on a filled slot replaces its photo.
    down(1, photo2);
    move(1, Vec2(611, 539));
    EXPECT_EQ(s->slotA()->getTexture()->name(), "P1_V2_character2.png");
    up(1, Vec2(611, 539));

    // Inside the list area (x 800 and beyond) a photo does not follow.
    down(1, photo2);
    // x = 850 lies inside the list area, so the photo is picked but its follower stays hidden, and
    // the lift just ends the pick.
    move(1, Vec2(850, 370));
    EXPECT_FALSE(s->follower(2)->isVisible());
    up(1, Vec2(850, 370));
    EXPECT_EQ(s->getPickedCharacter(), 0);
    wait(0.6f);
    EXPECT_FALSE(s->hint()->isVisible()) << "both slots hold photos";
}

TEST_F(CardMakerTest, StickersArePickedNewestFirstAndDeletedThroughTheirCloseButtons) {
    openTab(kTextTab);
    clearAudio();
    CardSticker* older = addSticker(1);
    CardSticker* newer = addSticker(2);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(played(), (std::vector<std::string>{"font tap.mp3", "font tap.mp3"}));
    EXPECT_EQ(older->getTag(), 1000);
    EXPECT_EQ(newer->getTag(), 1001);
    EXPECT_EQ(newer->getTexture()->name(), "P1_V2_Text_2_10.png");
    EXPECT_EQ(newer->getPosition(), kCardCentre);
    EXPECT_TRUE(s->deleteSprite()->isVisible());
    EXPECT_EQ(s->tab(3)->getOpacity(), 255);

    down(1, kCardCentre);
    // Both stickers lie under the finger, and the one added last is taken.
    EXPECT_EQ(s->getSelectedSticker(), 1001);
    // A held sticker is raised from 4 to 5, so it is drawn above the others, and drops back on the
    // lift.
    EXPECT_EQ(newer->getZOrder(), 5);
    up(1, kCardCentre);
    EXPECT_EQ(newer->getZOrder(), 4);
    // 0 stands for no selection; sticker tags start at 1000, so it can't be mistaken for one.
    EXPECT_EQ(s->getSelectedSticker(), 0);

    tap(kDeleteButton);
    EXPECT_EQ(s->getDeleteMode(), 2);
    EXPECT_TRUE(older->isCloseButtonShown());
    EXPECT_TRUE(newer->isCloseButtonShown());

    tap(kCloseOfCentreSticker);
    // Both close buttons lie at the same point, so one tap must delete just the newest. A deleted
    // sticker is parked rather than destroyed, which is why its pointer can still be read here.
    EXPECT_TRUE(newer->isParked());
    EXPECT_FALSE(older->isParked());
    EXPECT_TRUE(s->deleteSprite()->isVisible());
    tap(kCloseOfCentreSticker);
    EXPECT_TRUE(older->isParked());
    EXPECT_FALSE(s->deleteSprite()->isVisible()) << "no sticker left";
    EXPECT_EQ(s->tab(3)->getOpacity(), 255) << "the post tab stays on";
    // Delete mode stays at 2 with no sticker left; adding the next one is what brings it back to
    // 1.
    EXPECT_EQ(s->getDeleteMode(), 2);

    // A new sticker puts the close buttons away.
    CardSticker* third = addSticker(3);
    EXPECT_EQ(s->getDeleteMode(), 1);
    EXPECT_FALSE(third->isCloseButtonShown());
    EXPECT_FALSE(older->isCloseButtonShown());
}

TEST_F(CardMakerTest, TwoFingersTurnPinchAndMoveAndACancelEndsTheGesture) {
    openTab(kTextTab);
    CardSticker* sticker = addSticker(1);
    // The fingers start 24 apart with (512, 384), the sticker's centre, midway between them.
    down(1, Vec2(500, 384));
    down(2, Vec2(524, 384));
    ASSERT_EQ(s->getSelectedSticker(), 1000);
    ASSERT_EQ(s->gettouches()->count(), 2u);

    // The fingers are now 32 apart, hence 32 / 24. Their midpoint is still (512, 384), so the
    // sticker doesn't move.
    moveBoth(Vec2(496, 384), Vec2(528, 384)); // spread: only scales, records the angle
    EXPECT_NEAR(sticker->getScale(), 32.0f / 24.0f, 1e-5f);
    EXPECT_EQ(sticker->getRotation(), 0);
    moveBoth(Vec2(506, 389), Vec2(538, 389)); // both slide by (10, 5)
    EXPECT_EQ(sticker->getPosition(), Vec2(522, 389));
    // The midpoint stays at (522, 389) and the distance at 32, so only the rotation may change. It
    // grows by the difference of the two finger angles, not to the new angle itself.
    moveBoth(Vec2(522, 373), Vec2(522, 405)); // a quarter turn of the pair
    EXPECT_NEAR(sticker->getRotation(),
                StickerGesture::fingerAngle(Vec2(522, 373), Vec2(522, 405)) -
                    StickerGesture::fingerAngle(Vec2(506, 389), Vec2(538, 389)),
                1e-3f);
    EXPECT_NEAR(sticker->getScale(), 32.0f / 24.0f, 1e-5f);

    // One lost finger ends the whole gesture, although the other is still held and counted.
    cancel(1, Vec2(522, 373));
    EXPECT_EQ(s->getSelectedSticker(), 0);
    EXPECT_EQ(sticker->getZOrder(), 4);
    // The angle is forgotten, so the next pair of fingers starts by recording its own instead of
    // turning the sticker from an old one.
    EXPECT_FALSE(s->gesture().isAngleKnown());
    EXPECT_EQ(s->gettouches()->count(), 1u);
    cancel(2, Vec2(522, 405));
    EXPECT_EQ(s->gettouches()->count(), 0u);
    EXPECT_FALSE(sticker->isParked());

    // One finger drags a picked sticker by its own shift.
    down(1, Vec2(522, 389));
    // The finger shifts by (10, -10), so the sticker goes from (522, 389) to (532, 379).
    move(1, Vec2(532, 379));
    EXPECT_EQ(sticker->getPosition(), Vec2(532, 379));
    up(1, Vec2(532, 379));
}

TEST_F(CardMakerTest, HeldTouchListStaysBounded) {
    // Touches handed straight to the layer, as a host that loses lifts would.
    auto touchAt = [](int id) {
        eng::Touch* t = eng::Touch::create(id);
        t->setTouchInfo(Vec2(300, 100), true); // over nothing the scene reacts to
        return t;
    };
    // Ids 0 to 14 arrive without a lift. The first one left is 5, so the ten newest are kept.
    for (int i = 0; i < 15; ++i) s->touchesBegan({touchAt(i)});
    EXPECT_EQ(s->gettouches()->count(), Playarea1_View2::kMaxHeldTouches);
    EXPECT_EQ(s->gettouches()->atAs<eng::Touch>(0)->getID(), 5) << "the oldest went first";

    // Id 9 is among those still held. The new touch takes over from the old object and goes to the
    // end, as the pointer comparison shows, so the count stays the same.
    eng::Touch* again = touchAt(9);
    s->touchesBegan({again});
    EXPECT_EQ(s->gettouches()->count(), Playarea1_View2::kMaxHeldTouches) << "a reused id replaces its stale touch";
    EXPECT_EQ(s->gettouches()->atAs<eng::Touch>(s->gettouches()->count() - 1), again);

    // Cancelling empties the held list, so the touches are copied first and the call doesn't walk
    // the list it is changing.
    std::vector<eng::Touch*> all;
    for (size_t i = 0; i < s->gettouches()->count(); ++i) all.push_back(s->gettouches()->atAs<eng::Touch>(i));
    s->touchesCancelled(all);
    EXPECT_EQ(s->gettouches()->count(), 0u);
}

} // namespace
