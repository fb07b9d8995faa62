/*
 * Follows the bag workshop through its stages: 0 for stickers, 1 for toys and 2 when the bag is
 * done. The completion button drives the change, but it waits off screen until the stage has its
 * first sticker or toy, so the tests add one and give the button 0.6 s to arrive before tapping
 * it. The second completion stores Level_4_Status and fades to the level map, while the back key
 * goes there directly and stores nothing. toStageOne() and putToyInBag() from the fixture must run
 * in that order.
 */
#include "Classes/core/GameState.h"
#include "Classes/core/MenuTouchDown2.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/partybags/WorkshopFixture.h"

namespace {

using bagtest::WorkshopTest;
using eng::Vec2;

TEST_F(WorkshopTest, SetUpPlacesTheChosenBagAndTheLists) {
    // Replaces the fixture's bag 1 before the scene is built, since the scene takes its back and
    // front pictures from this number.
    check_bag = 4;
    // Started without open(), whose 1.1 s wait would skip the starting positions checked below.
    Scene* s = start<Scene>(Scene::scene());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pictureOf(s->bagBackSprite()), "P2_V6_images_bags04-back.png");
    EXPECT_EQ(pictureOf(s->bagFrontSprite()), "P2_V6_images_bags04-front.png");
    EXPECT_EQ(s->bagBackSprite()->getZOrder(), 1);
    EXPECT_EQ(s->bagFrontSprite()->getZOrder(), 20);
    EXPECT_TRUE(s->isTouchEnabled()) << "on from the start";
    EXPECT_TRUE(isDraggbleMenu);
    EXPECT_EQ(Setting15->getPosition(), Vec2(-870, 0));
    EXPECT_FALSE(s->stickerListView()->isScrolling());
    EXPECT_TRUE(s->toyListView()->isScrolling());
    EXPECT_EQ(s->toyListView()->getPosition(), Vec2(1300, 155));
    EXPECT_EQ(s->stickerListView()->count(), 28);
    EXPECT_EQ(s->toyListView()->count(), 15);
    // Item tags are a base plus the item's number from 1: 3000 + 28 for stickers and 1000 + 15 for
    // toys.
    EXPECT_EQ(s->stickerListView()->item(28)->getTag(), 3028);
    EXPECT_EQ(s->toyListView()->item(15)->getTag(), 1015);
    EXPECT_LT(s->stickerListView()->menu(2)->getPositionY(), -1500) << "items fly up into the list";
    EXPECT_FALSE(s->dropRing()->isVisible());
    EXPECT_EQ(s->completionButton()->getPosition(), Vec2(-250, 700));
    EXPECT_EQ(s->counter(0)->getPosition(), Vec2(331, -250));

    clearAudio();
    wait(1.05f);
    EXPECT_EQ(played(), bagtest::Strings{"let's put on some stickers on the bag.mp3"});
    EXPECT_EQ(s->stickerListView()->menu(2)->getPosition(), Vec2(110, 250));
    EXPECT_EQ(s->toyListView()->menu(2)->getPosition(), Vec2(110, 280));

    wait(1.0f);
    EXPECT_EQ(s->deleteSprite()->getScale(), 1.0f) << "grown off screen from 0.8 s";
    EXPECT_EQ(s->bagBackSprite()->getPosition(), Vec2(512, 384));
    EXPECT_EQ(s->bagFrontSprite()->getPosition(), Vec2(512, 384));
    EXPECT_EQ(s->tvSprite()->getScaleY(), 1);
    EXPECT_EQ(s->tableSprite()->getScaleY(), 1);

    wait(2.0f); // 4.05 s
    EXPECT_TRUE(s->stickerListView()->isScrolling());
    EXPECT_TRUE(s->stickerListView()->isVisible());
}

TEST_F(WorkshopTest, NoStickerNoCompletion) {
    Scene* s = open();
    wait(3.0f);
    tap(kComplete);
    EXPECT_EQ(s->getStage(), 0);
    EXPECT_EQ(s->getCompleteShown(), 0);
    EXPECT_EQ(s->completionButton()->getPosition(), Vec2(-250, 700));
}

TEST_F(WorkshopTest, FirstCompletionTapMovesOnToTheToys) {
    Scene* s = open();
    addSticker(s, 1);
    EXPECT_EQ(s->getCompleteShown(), 1);
    wait(0.6f);
    EXPECT_EQ(s->completionButton()->getPosition(), Vec2(180, 700));

    clearAudio();
    tap(kComplete);
    EXPECT_EQ(played().front(), "true button tap.mp3");
    EXPECT_EQ(s->getStage(), 1);
    EXPECT_TRUE(s->areStickersLocked());
    EXPECT_EQ(s->getVoiceIndex(), 3);
    // The lists trade places at once, the toys from x 1300 to 820 and the stickers out to 1300.
    // The toy items start again from far below and need about 1 s to fly in, so toyItem() would
    // find them in the wrong place before that.
    EXPECT_EQ(s->toyListView()->getPosition(), Vec2(820, 155));
    EXPECT_EQ(s->stickerListView()->getPosition(), Vec2(1300, 155));
    EXPECT_EQ(s->toyListView()->menu(1)->getPosition(), Vec2(110, -1550));
    ASSERT_NE(s->lastCelebration(), nullptr);
    EXPECT_EQ(s->lastCelebration()->getPosition(), Vec2(512, 384));

    wait(0.55f);
    EXPECT_EQ(played().back(), "let's put some gifts in it.mp3");
    EXPECT_EQ(s->completionButton()->getPosition(), Vec2(-250, 700));
    EXPECT_EQ(s->deleteSprite()->getPosition(), Vec2(1130, 243));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s->counter(i)->getPositionY(), 122) << i;
    wait(0.5f);
    EXPECT_EQ(s->toyListView()->menu(1)->getPosition(), Vec2(110, 100));

    // The stickers stay on the bag but no longer move.
    clearAudio();
    // Drags from the bag's centre, where the new sticker lies. Before the lock the same gesture
    // would select it with a click and move it.
    down(1, Vec2(512, 384));
    move(1, Vec2(600, 300));
    up(1, Vec2(600, 300));
    EXPECT_EQ(s->stickerBoard().sticker(1000)->getPosition(), Vec2(512, 384));
    EXPECT_FALSE(wasPlayed("other button.mp3"));
}

TEST_F(WorkshopTest, SecondCompletionTapStoresProgressAndFadesToTheLevelMap) {
    Scene* s = open();
    toStageOne(s);
    tap(kComplete);
    EXPECT_EQ(s->getStage(), 1) << "off screen until the first toy";

    putToyInBag(s, 1);
    EXPECT_EQ(s->getCompleteShown(), 2);
    wait(0.6f);
    EXPECT_EQ(s->completionButton()->getPosition(), Vec2(180, 700));

    // A second finger rests on a toy item when the button is tapped.
    const Vec2 item2 = toyItem(s, 2);
    // Finger 5 differs from the finger that tap and putToyInBag() use, and it goes down before the
    // tap, so the item is already pressed when the level ends.
    down(5, item2);
    clearAudio();
    tap(kComplete);
    EXPECT_EQ(s->getStage(), 2);
    EXPECT_TRUE(eng::UserSettings::instance().getBool("Level_4_Status"));
    // Reading the settings afresh tells a stored value from one held only in memory.
    eng::UserSettings::instance().reloadForTests();
    EXPECT_TRUE(eng::UserSettings::instance().getBool("Level_4_Status")) << "flushed to disk";
    EXPECT_FALSE(s->isTouchEnabled());
    EXPECT_TRUE(wasPlayed("Particle.mp3"));
    EXPECT_EQ(s->lastCelebration()->getPosition(), Vec2(512, 750));
    EXPECT_FALSE(s->toyListView()->isScrolling());
    EXPECT_FALSE(s->stickerListView()->isScrolling());
    for (int i = 1; i <= 15; ++i) EXPECT_FALSE(s->toyListView()->item(i)->isEnabled()) << i;
    for (int i = 1; i <= 28; ++i) EXPECT_FALSE(s->stickerListView()->item(i)->isEnabled()) << i;

    // The resting finger now fires nothing.
    const size_t toys = s->toyBox().count();
    // A slide of 70 to the left is the move with which takeToy() pulls a toy off its item, so an
    // unchanged count shows that the disabled item ignores it.
    move(5, item2 + Vec2(-70, 0));
    up(5, item2 + Vec2(-70, 0));
    EXPECT_EQ(s->toyBox().count(), toys);

    wait(0.55f);
    EXPECT_EQ(played().back(), "aha the party bag is ready.mp3");
    // 1.05 s after the tap. The level map's layer already exists during the fade, so
    // isInTransition() is needed to tell the start of the fade from its end.
    wait(0.5f);
    EXPECT_NE(layer<QuintalooLevel>(), nullptr) << "the fade has begun";
    EXPECT_TRUE(eng::Director::instance().isInTransition());
    wait(1.1f);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_EQ(screen(), "QuintalooLevel");
}

TEST_F(WorkshopTest, TouchStaysOffWhenTheLevelEndsBeforeTheEntryTimerRuns) {
    Scene* s = start<Scene>(Scene::scene());
    wait(1.1f);
    toStageOne(s);
    putToyInBag(s, 1);
    wait(0.6f);
    tap(kComplete);
    ASSERT_EQ(s->getStage(), 2) << "done at about 3.4 s";
    // Brings the clock to about 4.3 s, past the entry timers, so one that turned touch back on
    // would be noticed. It also stops short of the scene change about 1 s after the tap, so s is
    // still the running scene.
    wait(0.9f); // both entry timers have run
    EXPECT_FALSE(s->isTouchEnabled());
}

TEST_F(WorkshopTest, BackKeyLeavesAtOnceAndStoresNothing) {
    Scene* s = open();
    toStageOne(s);
    // With a toy in the bag the level could be completed, yet without the completion tap nothing
    // may be stored.
    putToyInBag(s, 1);
    clearAudio();
    eng::Director::instance().handleBackKey();
    EXPECT_EQ(stopAllCount(), 1u);
    step();
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_FALSE(eng::UserSettings::instance().getBool("Level_4_Status"));
}

TEST_F(WorkshopTest, VoiceLinesByIndex) {
    const struct {
        int index;
        const char* line;
    } cases[] = {{1, "let's put on some stickers on the bag.mp3"},
                 {3, "let's put some gifts in it.mp3"},
                 {5, "aww they will love it.mp3"},
                 {9, "cure toys aren't they.mp3"},
                 {12, "super cool.mp3"},
                 {2, nullptr},
                 {13, nullptr}};
    // Index 12 is what the rare top draw gives for first 5 and count 7. Index 2 is a gap inside
    // the range and 13 lies past its end; both must give null.
    for (const auto& c : cases) {
        if (c.line) EXPECT_STREQ(Scene::voiceLineFor(c.index), c.line) << c.index;
        else EXPECT_EQ(Scene::voiceLineFor(c.index), nullptr) << c.index;
    }
}

} // namespace
