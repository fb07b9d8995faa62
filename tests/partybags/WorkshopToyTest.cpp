/*
 * Drives the workshop's first stage with scripted fingers and checks what becomes of a toy between
 * its list item and the bag. Taking a toy disables its item, stops the list and makes the toy the
 * dragged one; a move over the bag places it, while a lift or cancel elsewhere removes it and
 * gives the item back. Placed toys fill six places in order of arrival, and the sixth sends the
 * list away. Later tests bring a second finger into a drag, and the last sends random touches and
 * checks limits only.
 */
#include "platform/menu/MenuItemImage.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/partybags/WorkshopFixture.h"

#include <iterator>
#include <random>

namespace {

using bagtest::WorkshopTest;
using eng::Vec2;

constexpr Vec2 kOutside{700, 300};

TEST_F(WorkshopTest, ToyTakenOffItsItemDropsIntoTheBagDuringTheMove) {
    Scene* s = open();
    toStageOne(s);
    clearAudio();
    eng::scriptRandom({0});
    takeToy(s, 1, kOutside);
    // Tags count the toys taken, starting at 2000, and do not depend on the toy's number: toy 2
    // also gets 2000 when it is the first one taken.
    eng::Sprite* toy = s->toyBox().toy(2000);
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(pictureOf(toy), "P2_V6_images_panel_toy-1.png");
    EXPECT_EQ(s->toyBox().draggedTag(), 2000);
    EXPECT_EQ(toy->getPosition(), kOutside);
    EXPECT_EQ(toy->getAnchorPoint(), Vec2(0.5f, 0)) << "held by its bottom centre";
    EXPECT_EQ(toy->getZOrder(), 26);
    EXPECT_TRUE(s->dropRing()->isVisible());
    EXPECT_EQ(s->dropRing()->getPosition(), Vec2(511, 560));
    EXPECT_EQ(played().front(), "toy tap.mp3");
    EXPECT_EQ(s->getVoiceIndex(), 5);
    eng::MenuItemImage* item = s->toyListView()->item(1);
    EXPECT_EQ(item->getOpacity(), 150);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(s->toyListView()->isScrolling());

    // The drop happens in this move, with the finger still down. From here on the toy belongs to
    // the bag's first place and no longer follows the finger.
    move(kFinger, kIntoBag);
    EXPECT_EQ(toy->getPosition(), Vec2(404, 540));
    EXPECT_EQ(toy->getZOrder(), 9) << "between the bag's halves";
    EXPECT_EQ(s->toyBox().draggedTag(), 0);
    EXPECT_EQ(s->toyBox().placed(), 1);
    EXPECT_EQ(s->dropRing()->getPosition(), Vec2(1000000, 100000));
    EXPECT_EQ(pictureOf(s->counter(0)), "P2_V6_imagescount-toy1.png");
    EXPECT_EQ(played().back(), "toy put in bag tap.mp3");
    ASSERT_NE(s->lastCelebration(), nullptr);
    EXPECT_EQ(s->lastCelebration()->getPosition(), Vec2(404, 593));
    EXPECT_EQ(s->getCompleteShown(), 2);
    EXPECT_TRUE(s->toyListView()->isScrolling());

    // Lifting afterwards changes nothing; the toy in the bag stays put.
    move(kFinger, Vec2(300, 300));
    up(kFinger, Vec2(300, 300));
    EXPECT_EQ(toy->getPosition(), Vec2(404, 540));
    EXPECT_EQ(item->getOpacity(), 150);
    EXPECT_FALSE(item->isEnabled());
    clearAudio();
    down(1, Vec2(404, 560));
    EXPECT_FALSE(wasPlayed("other button.mp3")) << "toys in the bag are not picked up";
    EXPECT_EQ(s->toyBox().draggedTag(), 0);
    up(1, Vec2(404, 560));
}

TEST_F(WorkshopTest, ToyLetGoOutsideTheZoneGivesItsItemBack) {
    Scene* s = open();
    toStageOne(s);
    takeToy(s, 2, kOutside);
    up(kFinger, kOutside);
    EXPECT_EQ(s->toyBox().toy(2000), nullptr) << "the toy leaves the scene";
    EXPECT_EQ(s->toyBox().draggedTag(), 0);
    eng::MenuItemImage* item = s->toyListView()->item(2);
    EXPECT_EQ(item->getOpacity(), 255);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(s->toyListView()->isScrolling());
    EXPECT_TRUE(s->dropRing()->isVisible());
    EXPECT_EQ(s->dropRing()->getPosition(), Vec2(511, 560));

    // A tap on the item takes a toy on release and gives it straight back.
    const Vec2 at = toyItem(s, 3);
    down(kFinger, at);
    up(kFinger, at);
    EXPECT_EQ(s->toyBox().count(), 0u);
    // The drag used 2000 and this tap 2001, so 2002 is next. That proves the tap did take a toy,
    // which a count of 0 alone cannot show; a tag given back is not used again.
    EXPECT_EQ(s->toyBox().nextTag(), 2002);
    EXPECT_TRUE(s->toyListView()->item(3)->isEnabled());

    // A cancelled drag gives the toy back as well.
    takeToy(s, 2, kOutside);
    cancel(kFinger, kOutside);
    EXPECT_EQ(s->toyBox().count(), 0u);
    EXPECT_TRUE(item->isEnabled());

    // And the toy can still go into the bag.
    putToyInBag(s, 2);
    EXPECT_EQ(s->toyBox().placed(), 1);
    EXPECT_EQ(pictureOf(s->counter(0)), "P2_V6_imagescount-toy2.png");
}

TEST_F(WorkshopTest, SixToysFillTheBagAndTheListsLeave) {
    Scene* s = open();
    toStageOne(s);
    wait(1.5f); // past the entry timers, which open the sticker list's scrolling
    // Read before the sixth toy goes in, because that drop slides the panel away and the later
    // check is relative to where it stood.
    const float panelX = s->panelSprite()->getPositionX();
    const Vec2 places[] = {{404, 540}, {520, 540}, {627, 540}, {404, 500}, {520, 500}, {627, 500}};
    // Not in numerical order, so a place or counter chosen by toy number would fail: at i = 3, toy
    // 15 must have tag 2003, stand at (404, 500) and show in counter 3.
    const int toys[] = {9, 1, 4, 15, 2, 7};
    for (int i = 0; i < 6; ++i) {
        putToyInBag(s, toys[i]);
        wait(0.2f);
        ASSERT_EQ(s->toyBox().placed(), i + 1) << "toy " << toys[i];
        EXPECT_EQ(s->toyBox().toy(2000 + i)->getPosition(), places[i]);
        char counter[48];
        std::snprintf(counter, sizeof counter, "P2_V6_imagescount-toy%d.png", toys[i]);
        EXPECT_EQ(pictureOf(s->counter(i)), counter);
        EXPECT_EQ(s->toyListView()->isScrolling(), i < 5);
    }
    EXPECT_FALSE(s->stickerListView()->isScrolling());
    EXPECT_GT(s->completionButton()->numberOfRunningActions(), 0u) << "pulses";
    // With the 0.2 s from the loop, 0.55 s have passed since the sixth drop, and the slide is
    // over.
    wait(0.35f);
    EXPECT_EQ(s->panelSprite()->getPositionX(), panelX + 400);
    EXPECT_EQ(s->toyListView()->getPosition(), Vec2(1220, 155));

    // A seventh cannot be taken: the list has left the screen.
    EXPECT_GT(centreOf(s->toyListView()->item(8)).x, 1024);
    down(kFinger, Vec2(930, 255));
    move(kFinger, Vec2(860, 255));
    move(kFinger, Vec2(700, 300));
    up(kFinger, Vec2(700, 300));
    EXPECT_EQ(s->toyBox().count(), 6u);
    EXPECT_EQ(s->toyBox().placed(), 6);

    tap(kComplete);
    EXPECT_EQ(s->getStage(), 2);
}

TEST_F(WorkshopTest, LooseToyPickedUpAgainCountsAsItself) {
    Scene* s = open();
    toStageOne(s);
    // Two fingers take toys 1 and 2; the first is left where it was when
    // the second took over the drag.
    takeToy(s, 1, Vec2(300, 300), 3);
    // This toy gets tag 2001 and becomes the dragged one, so the later lift of finger 3 neither
    // places nor removes toy 2000.
    takeToy(s, 2, kOutside, 4);
    up(4, kOutside);
    up(3, Vec2(300, 300));
    eng::Sprite* loose = s->toyBox().toy(2000);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getPosition(), Vec2(300, 300));
    EXPECT_EQ(s->toyBox().toy(2001), nullptr);

    clearAudio();
    down(5, Vec2(300, 330));
    EXPECT_EQ(played(), bagtest::Strings{"other button.mp3"});
    EXPECT_EQ(s->toyBox().draggedTag(), 2000);
    // Toy 2 was the last one taken, so the number has to go back to 1 on this pick-up; otherwise
    // the counter would show toy 2's picture.
    EXPECT_EQ(s->toyBox().number(), 1);
    move(5, kIntoBag);
    up(5, kIntoBag);
    EXPECT_EQ(loose->getPosition(), Vec2(404, 540));
    EXPECT_EQ(pictureOf(s->counter(0)), "P2_V6_imagescount-toy1.png");
    EXPECT_FALSE(s->toyListView()->item(1)->isEnabled());
    EXPECT_TRUE(s->toyListView()->item(2)->isEnabled()) << "toy 2 is still to be had";
}

TEST_F(WorkshopTest, LooseToyFindsNoPlaceInAFullBag) {
    Scene* s = open();
    toStageOne(s);
    for (int toy = 1; toy <= 5; ++toy) putToyInBag(s, toy);
    takeToy(s, 6, Vec2(300, 300), 4);
    // The move onto the bag places this toy, tag 2006, so it fills the sixth place ahead of toy 6,
    // which was taken earlier as 2005.
    takeToy(s, 7, kIntoBag, 3);
    ASSERT_EQ(s->toyBox().placed(), 6);
    up(3, kIntoBag);
    up(4, Vec2(300, 300));
    ASSERT_NE(s->toyBox().toy(2005), nullptr) << "toy 6 lies loose";

    down(5, Vec2(300, 330));
    move(5, kIntoBag);
    EXPECT_EQ(s->toyBox().placed(), 6);
    EXPECT_EQ(s->toyBox().draggedTag(), 2005) << "still in the hand";
    up(5, kIntoBag);
    // A release over a full bag ends like one outside the zone: the toy is removed.
    EXPECT_EQ(s->toyBox().toy(2005), nullptr);
    EXPECT_EQ(pictureOf(s->counter(5)), "P2_V6_imagescount-toy7.png");
}

// Random fingers over the places that matter (list items, bag, buttons): the
// scene must stay consistent whatever the order of downs, moves, lifts and
// cancels.
TEST_F(WorkshopTest, RandomFingersKeepTheWorkshopConsistent) {
    Scene* s = open();
    // The fixed seed repeats the same events from run to run, so the event number printed by a
    // failed check can be reached again.
    std::mt19937 rng(7);
    const eng::Vec2 spots[] = {{930, 255}, {930, 405}, {930, 435}, {860, 300}, {560, 560}, {512, 384},
                               {567, 439}, {780, 243}, {180, 700}, {404, 560}, {300, 300}, {930, 520}};
    auto somewhere = [&] {
        const eng::Vec2 base = spots[rng() % std::size(spots)];
        // Up to 20 units off the spot each way, since rng() % 41 gives 0 to 40. The cast to int
        // has to come before the subtraction: in unsigned arithmetic 5 - 20 would wrap to a huge
        // value.
        return base + eng::Vec2(float(int(rng() % 41) - 20), float(int(rng() % 41) - 20));
    };
    bool isDown[4] = {};
    for (int event = 0; event < 3000 && s == layer<Scene>(); ++event) {
        const int finger = int(rng() % 4);
        switch (rng() % 5) {
        case 0: down(finger, somewhere()); isDown[finger] = true; break;
        case 1:
        case 2: move(finger, somewhere()); break;
        case 3: up(finger, somewhere()); isDown[finger] = false; break;
        default: cancel(finger, somewhere()); isDown[finger] = false; break;
        }
        if (event % 7 == 0) step();
        // Counts fingers that are down whether or not the scene took them, so it is an upper bound
        // and not an exact number.
        const size_t held = static_cast<size_t>(std::count(std::begin(isDown), std::end(isDown), true));
        // Once the level is done touch is off, and lifts no longer arrive.
        if (s->isTouchEnabled()) {
            ASSERT_LE(s->gettouches()->count(), held) << event;
        }
        ASSERT_LE(s->toyBox().placed(), 6) << event;
        // Six placed toys plus at most one for each finger: with two fingers down, 8 toys pass and
        // a ninth fails.
        ASSERT_LE(s->toyBox().count(), 6u + held) << "toys let go leave the scene";
    }
}

} // namespace
