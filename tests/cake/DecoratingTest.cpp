/*
 * Plays the cake decorating scene with simulated taps and stepped time, and checks what is shown,
 * heard and stored. A typical test opens the scene, waits out the entry lock of about two seconds,
 * opens a category and then taps its variants. Waits add up from the opening, so many checks come
 * in pairs just before and just after a due moment. Random draws are scripted where the outcome
 * depends on them, and the recorded settings writes show whether the level was stored.
 */
#include "Classes/cake/P3_V9_Cake.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "platform/director/TransitionScene.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/cake/CakeFixture.h"

namespace {

using caketest::CakeFixture;
using eng::Vec2;
using D = CakeDecorations;

constexpr const char* kOpening = "ph3_let's decorate the cake .mp3";
constexpr const char* kCategoryTap = "v9_garnish tap.mp3";
constexpr const char* kVariantTap = "v9_garnish put tap.mp3";

class DecoratingTest : public CakeFixture {
protected:
    // The helpers below go through the stored pointer, so this has to run first in each test that
    // uses them.
    P3_V9_Cake* open() {
        cake = start<P3_V9_Cake>(P3_V9_Cake::scene());
        return cake;
    }
    // Opens a category and waits until its column has popped in and the
    // lock is over.
    void openCategory(int category) {
        // Needs touch to be on and another category, or none, to be open. Otherwise the tap is
        // ignored and only the time passes.
        tapOn(cake->categoryButton(category));
        wait(1.35f);
    }
    // Does not wait: variant taps set no lock, so several can follow each other within the same
    // moment.
    void placeVariant(int category, int row) { tapOn(cake->variant(category, row)); }
    // Counts by file name prefix, so it covers whichever praise line was drawn. The tap sounds
    // start with "v9_" and fall out by themselves, but the opening line shares the prefix and must
    // be excluded by name.
    static size_t praiseCount() {
        size_t n = 0;
        for (const std::string& f : played())
            if (f.rfind("ph3_", 0) == 0 && f != kOpening) ++n;
        return n;
    }

    P3_V9_Cake* cake = nullptr;
};

TEST_F(DecoratingTest, EntryPopsThePanelAndTheCakeThenTouchComesOn) {
    open();
    EXPECT_FALSE(cake->isTouchOn());
    EXPECT_EQ(cake->openCategory(), -1);
    EXPECT_EQ(cake->categoryColumn()->getTag(), 8001);
    EXPECT_EQ(cake->variantColumn()->getTag(), 8002);
    EXPECT_EQ(cake->categoryButton(1)->getTag(), 8003);
    // Tags run through the five categories before moving to the next row: 8008 + 5 (row - 1) +
    // (category - 1). Category 5 in row 1 gives 8012, and category 5 in row 5 gives 8008 + 20 + 4
    // = 8032.
    EXPECT_EQ(cake->variant(1, 1)->getTag(), 8008);
    EXPECT_EQ(cake->variant(5, 1)->getTag(), 8012) << "row by row";
    EXPECT_EQ(cake->variant(5, 5)->getTag(), 8032);
    EXPECT_EQ(pictureOf(cake->categoryButton(3)), "P3_V9_btn_Straberry_1.png");

    wait(0.25f);
    EXPECT_TRUE(wasPlayed(kOpening));
    EXPECT_TRUE(cake->isVoiceBusy());
    // Lands between the end of the panel's pop-ins and the end of the lock at 2 s, while the cake
    // itself is still growing.
    wait(1.7f); // 1.95 s
    EXPECT_FALSE(cake->isTouchOn());
    EXPECT_EQ(cake->stand()->getScaleX(), 1);
    EXPECT_EQ(cake->categoryButton(5)->getScaleX(), 1);
    EXPECT_LT(cake->cake()->getScaleY(), 1) << "the cake pops in last, until 2.1 s";
    EXPECT_EQ(cake->variantColumn()->getScaleY(), 0) << "no column before the first category";
    wait(0.1f);
    EXPECT_TRUE(cake->isTouchOn());
    wait(0.1f);
    EXPECT_EQ(cake->cake()->getScaleX(), 1);
}

TEST_F(DecoratingTest, ACategoryOpensItsColumnAndLocksTouchForASecond) {
    open();
    wait(2.05f);
    tapOn(cake->categoryButton(2));
    EXPECT_EQ(playCount(kCategoryTap), 1u);
    EXPECT_EQ(cake->openCategory(), 2);
    EXPECT_FALSE(cake->isTouchOn());
    // Sent during the lock, so it must change nothing; without the lock, category 4 would replace
    // category 2 here.
    tapOn(cake->categoryButton(4));
    EXPECT_EQ(cake->openCategory(), 2) << "locked";

    wait(0.3f); // the column from 0.2 s, variant r after 0.2 (r - 1) s more
    EXPECT_GT(cake->variantColumn()->getScaleY(), 0);
    EXPECT_GT(cake->variant(2, 1)->getScaleY(), 0);
    // Row 3 starts 0.4 s after the column, at 0.6 s, so it is still flat at 0.3 s. Row 5 starts at
    // 1.0 s and has settled by the check at 1.35 s.
    EXPECT_EQ(cake->variant(2, 3)->getScaleY(), 0);
    wait(1.05f); // 1.35 s
    EXPECT_TRUE(cake->isTouchOn());
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(cake->variant(2, r)->getScaleY(), 1) << r;
        EXPECT_EQ(cake->variant(1, r)->getScaleY(), 0) << r;
    }

    // Emptying the log lets the next check prove that the tap made no sound at all, not just no
    // new column.
    clearAudio();
    tapOn(cake->categoryButton(2));
    EXPECT_TRUE(played().empty()) << "the open category's button does nothing";
    EXPECT_TRUE(cake->isTouchOn());

    // Another category closes this column and opens its own.
    tapOn(cake->categoryButton(5));
    wait(0.25f);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(cake->variant(2, r)->getScaleY(), 0) << r;
    wait(1.1f);
    for (int r = 1; r <= 5; ++r) EXPECT_NEAR(cake->variant(5, r)->getScaleY(), 0.8f, 1e-4) << "candles rest low";
    EXPECT_EQ(cake->variantColumn()->getScaleY(), 1);
}

TEST_F(DecoratingTest, AVariantReplacesItsCategorysLookOnTheCake) {
    open();
    wait(2.05f);
    // The reference is taken once and read after every tap, so it has to show the live state of
    // the cake.
    const D& d = cake->decorationsOnCake();
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(d.gem(i)->isVisible());
    openCategory(D::kGems);
    placeVariant(D::kGems, 1);
    EXPECT_TRUE(d.gem(1)->isVisible());
    placeVariant(D::kGems, 3);
    // Exactly one gem may be visible: choosing the third also has to hide the first.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(d.gem(i)->isVisible(), i == 3) << i;

    openCategory(D::kStrawberries);
    placeVariant(D::kStrawberries, 4);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(d.strawberry(i)->isVisible());
        EXPECT_EQ(pictureOf(d.strawberry(i)), "P3_V9_Move_Stroberry_4.png");
    }
    openCategory(D::kSmallCreams);
    placeVariant(D::kSmallCreams, 5);
    EXPECT_EQ(pictureOf(d.smallCream(9)), "P3_V9_Move_SmallCream_5.png");
    EXPECT_TRUE(d.gem(3)->isVisible()) << "other categories stay";
    // Two gem taps, one strawberry tap and one small cream tap make four.
    EXPECT_EQ(playCount(kVariantTap), 4u);
}

TEST_F(DecoratingTest, OneOfEachCategoryCompletesTheLevelOnce) {
    open();
    wait(2.05f);
    openCategory(D::kCream);
    // Completion counts different categories, not taps, so five creams still count as one.
    for (int r = 1; r <= 5; ++r) placeVariant(D::kCream, r);
    EXPECT_FALSE(cake->isCompleted()) << "five of one category";
    EXPECT_EQ(writesOf("Level_6_Status"), 0u);

    // Brings the total to four categories and leaves the strawberries for the tap that completes
    // the level.
    for (int c : {D::kCandles, D::kGems, D::kSmallCreams}) {
        openCategory(c);
        placeVariant(c, 2);
    }
    EXPECT_FALSE(cake->isCompleted());
    openCategory(D::kStrawberries);
    // Taken after the column has opened, so the one extra child counted later can only come from
    // the completing tap.
    const size_t childrenBefore = cake->getChildrenCount();
    placeVariant(D::kStrawberries, 1);
    EXPECT_TRUE(cake->isCompleted());
    EXPECT_EQ(writesOf("Level_6_Status"), 1u);
    // Reloading first makes the next read come from the stored settings, so a value that was set
    // but not flushed would fail.
    eng::UserSettings::instance().reloadForTests();
    EXPECT_TRUE(eng::UserSettings::instance().getBool("Level_6_Status")) << "flushed";
    EXPECT_EQ(cake->getChildrenCount(), childrenBefore + 1) << "the full-screen burst";
    wait(0.25f);
    EXPECT_GT(cake->completionItem()->getScaleX(), 0) << "popped in with its pulse";

    // After completion the decorations can still be changed, but nothing is stored again and no
    // second burst is added.
    placeVariant(D::kStrawberries, 2);
    EXPECT_EQ(writesOf("Level_6_Status"), 1u) << "the completion runs once";
    EXPECT_EQ(cake->getChildrenCount(), childrenBefore + 1);
    EXPECT_EQ(pictureOf(cake->decorationsOnCake().strawberry(1)), "P3_V9_Move_Stroberry_2.png");
}

TEST_F(DecoratingTest, PraiseWaitsTwoSecondsAfterTheLastLine) {
    open();
    wait(2.05f);
    openCategory(D::kGems); // 3.4 s: the opening line's gate is over
    placeVariant(D::kGems, 1);
    // Follows the first tap without a pause, so its sound and its gem come through while the
    // praise is held back.
    placeVariant(D::kGems, 2);
    EXPECT_EQ(praiseCount(), 1u);
    EXPECT_EQ(playCount(kVariantTap), 2u);
    EXPECT_TRUE(cake->decorationsOnCake().gem(2)->isVisible()) << "the second tap still counts";
    wait(1.95f);
    // At 1.95 s the gate is still closed. This silent tap must not restart it, or the tap at 2.05
    // s would also go without praise.
    placeVariant(D::kGems, 3);
    EXPECT_EQ(praiseCount(), 1u);
    wait(0.1f);
    placeVariant(D::kGems, 4);
    EXPECT_EQ(praiseCount(), 2u);
}

TEST_F(DecoratingTest, TheOpeningLineHoldsTheGateUntilTwoPointTwoSeconds) {
    open();
    // A column opened before touch comes on (the category's lock ends with
    // the entry's, at 2 s), so a variant can be tapped from 2 s on.
    cake->Touch_On();
    wait(1.35f);
    // The first gem begins to grow 0.2 s after this tap, at about 1.55 s, so it is large enough to
    // be hit at 2.05 s.
    tapOn(cake->categoryButton(1));
    ASSERT_FALSE(cake->isTouchOn());
    wait(0.7f); // 2.05 s
    ASSERT_TRUE(cake->isTouchOn());
    placeVariant(D::kGems, 1);
    EXPECT_EQ(playCount(kVariantTap), 1u);
    EXPECT_EQ(praiseCount(), 0u) << "the opening line holds the gate until 2.2 s";
    // Reaches 2.25 s, just past the gate. The silent tap before it has not moved the gate further
    // back.
    wait(0.2f);
    placeVariant(D::kGems, 2);
    EXPECT_EQ(praiseCount(), 1u);
}

TEST_F(DecoratingTest, PraiseLinesByDraw) {
    // The line depends on the category as well as the draw: draw 1 gives different lines for gems
    // and cream. The last row uses the largest 32-bit value, so the choice has to cope with the
    // full range.
    const struct {
        int category;
        uint32_t draw;
        const char* line;
    } cases[] = {{D::kGems, 1, "ph3_i love the chocolate pieces.mp3"},
                 {D::kGems, 8, "ph3_very sweet.mp3"},
                 {D::kGems, 9, "ph3_aww some more garnuishing.mp3"},
                 {D::kCream, 1, "ph3_very sweet.mp3"},
                 {D::kCandles, 9, "ph3_very sweet.mp3"},
                 {D::kStrawberries, 7, "ph3_very impressive.mp3"},
                 {D::kSmallCreams, 0xFFFFFFFFu, "ph3_very impressive.mp3"}};
    for (const auto& c : cases)
        EXPECT_STREQ(P3_V9_Cake::praiseLine(c.category, c.draw), c.line) << c.category << " " << c.draw;

    // The scene draws once per praise.
    open();
    wait(2.05f);
    openCategory(D::kCream);
    wait(0.7f);
    // Scripted right before the tap so that the praise takes this value; draw 1 with cream matches
    // the fourth row of the table.
    eng::scriptRandom({1});
    placeVariant(D::kCream, 1);
    EXPECT_TRUE(wasPlayed("ph3_very sweet.mp3"));
}

TEST_F(DecoratingTest, TheBalloonsSwingBetweenAnglesDrawnOnce) {
    // u1, v1 for the first balloon, u2, v2 for the second.
    eng::scriptRandom({0, 1u << 31, 1u << 31, 0});
    open();
    // A delay of 0.2 s, a first swing of 5 s and 0.05 s to spare. At an even speed the first
    // balloon's 45 degree return covers about 0.45 degrees in that spare time, which the tolerance
    // of 1 allows for.
    wait(0.2f + 5.05f);
    EXPECT_NEAR(cake->kitchen().balloon1->getRotation(), 30, 1.0f);
    EXPECT_NEAR(cake->kitchen().balloon2->getRotation(), -15, 1.0f);
    EXPECT_EQ(cake->kitchen().balloon1->getScaleY(), 1);
    wait(5.0f);
    EXPECT_NEAR(cake->kitchen().balloon1->getRotation(), -15, 1.0f);
    EXPECT_NEAR(cake->kitchen().balloon2->getRotation(), 0, 1.0f);
    wait(5.0f);
    EXPECT_NEAR(cake->kitchen().balloon1->getRotation(), 30, 1.0f) << "and again";
}

TEST_F(DecoratingTest, TheChildrenBlink) {
    open();
    EXPECT_EQ(cake->boyNode()->currentAnimationName(0), "seting_look");
    wait(3.6f);
    EXPECT_EQ(cake->girlNode()->currentAnimationName(0), "seting_look_eyeblink");
    wait(3.0f);
    EXPECT_EQ(cake->girlNode()->currentAnimationName(0), "seting_look_eyeblink") << "she holds the blink";
    // The repeated blinks must not leave a growing backlog of animations behind them.
    EXPECT_LE(cake->girlNode()->queuedCount(0), 1u);
    EXPECT_LE(cake->boyNode()->queuedCount(0), 3u);
}

TEST_F(DecoratingTest, TheCompletionButtonFadesToTheLevelMap) {
    open();
    wait(2.05f);
    // One variant of each category completes the level, which is what makes the button appear.
    for (int c = 1; c <= 5; ++c) {
        openCategory(c);
        placeVariant(c, 1);
    }
    wait(0.5f);
    clearAudio();
    tap({847, 693});
    EXPECT_EQ(played(), caketest::Strings{"V7_next tap button.mp3"});
    // The scene change takes effect on the next step. The level map's layer can already be found
    // while the fade is running.
    step();
    EXPECT_TRUE(eng::Director::instance().isInTransition());
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
}

TEST_F(DecoratingTest, BackKeyLeavesAtOnceWithoutStoringAnything) {
    open();
    wait(2.05f);
    openCategory(1);
    // One category is not enough to complete the level, so leaving now must write no status.
    placeVariant(1, 1);
    eng::Director::instance().handleBackKey();
    step();
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
    EXPECT_EQ(writesOf("Level_6_Status"), 0u);
}

} // namespace
