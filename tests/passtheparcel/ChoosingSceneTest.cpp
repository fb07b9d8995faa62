/*
 * Plays the scene in which four of eight children are picked to fill four frames. The children
 * walk in one after another, and touch comes on while the last is still walking. Each pick stores
 * the child in the global check_which_char, shows its picture in the next frame and marks the
 * child as taken. After the fourth, a completion button arrives and leads to the gift scene, so
 * the tests depend on both the walk-in times and the pauses between picks.
 */
#include "Classes/frontend/SettingPanel.h"
#include "Classes/passtheparcel/P5_V14_chooescharcter.h"
#include "Classes/passtheparcel/P5_V15_gift.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/passtheparcel/ParcelFixture.h"

namespace {

using eng::Vec2;
using Scene = P5_V14_chooescharcter;

class ChoosingSceneTest : public ptp::ParcelFixture {
protected:
    Scene* open() { return start<Scene>(Scene::scene()); }
    // Every child in place and touch on.
    Scene* openSettled() {
        Scene* s = open();
        // The last child arrives at about 13.5 s, so after 14 s nobody is walking.
        wait(14.0f);
        clearAudio();
        return s;
    }
    // A point inside child `index` where it stands (120 above its feet).
    static Vec2 on(int index) { return Scene::targetOf(index) + Vec2(0, 120); }
    static std::string slotPicture(Scene* s, int k) { return s->slot(k)->getTexture()->name(); }
};

TEST_F(ChoosingSceneTest, SetUpStartsANewPlayButKeepsTheParcelsSpot) {
    // The globals get leftover values first. Set-up has to reset them all except change_gift,
    // whose 3 is the parcel's spot and carries over from play to play.
    check_gift = 8;
    change_gift = 3;
    only_once_vocal = only_once_check_char = 1;
    for (int k = 1; k <= 4; ++k) check_which_char[k] = check_girl[k] = 1;
    Scene* s = open();
    EXPECT_EQ(check_gift, 1);
    EXPECT_EQ(change_gift, 3);
    EXPECT_EQ(only_once_vocal, 0);
    EXPECT_EQ(only_once_check_char, 0);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(check_which_char[k] + check_girl[k], 0) << k;
    EXPECT_EQ(Setting17->getPosition(), Vec2(-870, 0));
    EXPECT_EQ(s->bannerNode()->getTexture()->name(), "P5_V14_choose_char_English.png");
}

TEST_F(ChoosingSceneTest, ChildrenWalkInThenTouchAndThePromptFollow) {
    Scene* s = open();
    EXPECT_EQ(s->child(0)->currentAnimationName(0), "fast walk_Happy");
    EXPECT_EQ(s->child(0)->getZOrder(), 8);
    EXPECT_EQ(s->child(3)->getZOrder(), 9);
    wait(2.05f);
    EXPECT_EQ(s->child(0)->getPosition(), Scene::targetOf(0));
    EXPECT_EQ(s->child(0)->currentAnimationName(0), "Idle") << "the first child idles at once";
    EXPECT_TRUE(s->isScheduled(&Scene::Char_Boy_1_EyeBlink1));
    wait(5.05f); // 7.1 s: its repeating blink has run once
    EXPECT_EQ(s->child(0)->currentAnimationName(0), "Idle_Eyeblink");

    wait(4.3f); // 11.4 s
    // The checks at 11.4 s and 11.6 s bracket the moment touch comes on, about 2 s before the last
    // child arrives.
    EXPECT_FALSE(s->isTouchEnabled());
    wait(0.2f);
    EXPECT_TRUE(s->isTouchEnabled());
    EXPECT_NE(s->child(7)->getPosition(), Scene::targetOf(7)) << "the last child still walks";
    wait(2.0f); // 13.6 s
    EXPECT_EQ(s->child(7)->getPosition(), Scene::targetOf(7));
    EXPECT_TRUE(s->isScheduled(&Scene::Char_Girl_4_EyeBlink1));
    EXPECT_TRUE(wasPlayed("choose your favorite character.mp3"));
    wait(1.0f);
    EXPECT_EQ(s->bannerNode()->getPosition(), Vec2(418, 380));
}

TEST_F(ChoosingSceneTest, FourPicksFillTheFramesInOrder) {
    Scene* s = openSettled();
    const int picks[] = {5, 0, 6, 3};
    for (int n = 0; n < 4; ++n) {
        eng::scriptRandom({0});
        tap(on(picks[n]));
        // Frames count from 1, so the next one is n + 2: 2 after the first pick and 5, past the
        // last frame, after the fourth.
        EXPECT_EQ(s->nextSlotToFill(), n + 2);
        // Children are stored one higher than their index: picking child 0 stores 1, which keeps 0
        // for a frame that is still empty.
        EXPECT_EQ(check_which_char[n + 1], picks[n] + 1);
        EXPECT_EQ(slotPicture(s, n + 1), "P5_V14_choose_char_character" + std::to_string(picks[n] + 1) + ".png");
        EXPECT_EQ(logCount("i=====" + std::to_string(picks[n] + 1), eng::LogLevel::Normal), 1u);
        // A free child's tag is its plain index; adding kPickedTag is what marks it as taken.
        EXPECT_EQ(s->child(picks[n])->getTag(), picks[n] + Scene::kPickedTag);
        // No wait after the fourth pick, because the pause with touch off has to be seen before it
        // runs out.
        if (n < 3) wait(0.6f);
    }
    EXPECT_EQ(played().front(), "charactor tap.mp3");
    EXPECT_FALSE(s->isTouchEnabled()) << "a pause after the fourth pick";
    wait(1.05f);
    EXPECT_TRUE(s->isTouchEnabled());
    EXPECT_EQ(s->completionButton()->getPosition(), Vec2(174, 700));

    // Frames full: children no longer react.
    clearAudio();
    tap(on(1));
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(s->child(1)->getTag(), 1);
    tap(Vec2(174, 700));
    EXPECT_EQ(played(), std::vector<std::string>{"other button.mp3"});
    step();
    EXPECT_NE(layer<P5_V15_gift>(), nullptr);
}

TEST_F(ChoosingSceneTest, APickedChildShieldsTheOneBeneath) {
    Scene* s = openSettled();
    tap(on(3));
    ASSERT_EQ(s->nextSlotToFill(), 2);
    wait(0.6f);
    clearAudio();
    // Child 3's box overlaps child 4's at their corner; child 3 comes first.
    tap(Vec2(730, 260));
    // The touch ends at child 3 even though that child is already picked, so the free child 4
    // beneath it is not chosen by accident.
    EXPECT_EQ(s->nextSlotToFill(), 2);
    EXPECT_EQ(s->child(4)->getTag(), 4);
    EXPECT_TRUE(played().empty());
}

TEST_F(ChoosingSceneTest, FirstPickPraisesAtRandomLaterPicksAlikeOnce) {
    const struct {
        uint32_t draw;
        const char* line;
    } cases[] = {{0, "very good.mp3"}, {1, "very nice.mp3"}, {2, "you doing wonderful.mp3"}, {7, "lovely.mp3"}};
    for (const auto& c : cases) {
        // Each case needs a first pick, so the engine and the scene start afresh.
        resetEngine();
        Scene* s = openSettled();
        eng::scriptRandom({c.draw});
        tap(on(2));
        wait(0.55f);
        ASSERT_EQ(played().size(), 2u);
        EXPECT_EQ(played().back(), c.line) << c.draw;
        clearAudio();
        tap(on(4));
        wait(0.55f);
        ASSERT_EQ(played().size(), 2u);
        EXPECT_EQ(played().back(), "very good.mp3") << c.draw;
        EXPECT_EQ(s->nextSlotToFill(), 3);
    }
}

TEST_F(ChoosingSceneTest, CompletionButtonIsOutOfReachBeforeTheFourthPick) {
    Scene* s = openSettled();
    tap(Vec2(174, 700));
    step();
    EXPECT_EQ(layer<Scene>(), s);
    EXPECT_TRUE(played().empty());
}

TEST_F(ChoosingSceneTest, AWalkingChildPickedStopsWhereItIs) {
    Scene* s = open();
    wait(11.6f); // child 7 walks from 10.5 s to 13.5 s
    const Vec2 walking = s->child(7)->getPosition();
    ASSERT_LT(walking.x, Scene::targetOf(7).x);
    tap(walking + Vec2(0, 100));
    ASSERT_EQ(check_which_char[1], 8);
    // This reaches 14.6 s, past the arrival due at 13.5 s. Arrival is what schedules the blink, so
    // a missing blink shows that the pick ended the walk for good.
    wait(3.0f);
    EXPECT_EQ(s->child(7)->getPosition(), walking);
    EXPECT_FALSE(s->isScheduled(&Scene::Char_Girl_4_EyeBlink1)) << "it never arrives";
}

} // namespace
