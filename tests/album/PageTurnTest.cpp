// Turning the album's pages: the turn itself, the buttons and their lock, the
// spreads from the first to the last and back, and what the turns do to the
// photos on the pages.
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "tests/album/AlbumFixture.h"

namespace {

using albumtest::AlbumTest;
using albumtest::Strings;
using eng::Vec2;

// Fixed tap points either side of the spine at x 632. A tap here does nothing while the button is
// out of view, so the tests can also use them to show that a hidden button is dead.
const Vec2 kForward(910, 150), kBack(348, 150);

// Adds the two things page turns need: a way to see which page covers which, and a turn that is
// waited out.
class PageTurnTest : public AlbumTest {
protected:
    // Position of a node in its parent's draw order.
    static long drawIndex(const eng::Node* node) {
        // The larger index is drawn on top. Results can be compared only between nodes with the
        // same parent, and the node must have one.
        const auto order = node->getParent()->sortedChildren();
        return std::find(order.begin(), order.end(), node) - order.begin();
    }
    void turn(Vec2 button) {
        tap(button);
        // A turn keeps the buttons and the layer locked until some time between 1.1 and 1.35 s, so
        // 1.4 s lets the next tap or drag be heard.
        wait(1.4f);
    }
};

TEST_F(PageTurnTest, ForwardTurnSwapsThePagesAtTheSpineAndLocksForATurn) {
    P7_V18_Album* a = startOpen();
    const AlbumBook& book = a->book();
    // Photos with their crosses shown on both pages of the spread.
    dragPhoto(1, mid(book.frameRect({1, false})));
    dragPhoto(2, mid(book.frameRect({0, true})));
    // Both crosses are brought up first, so that their scale of 0 after the turn shows that the
    // turn hid them.
    tap(mid(book.photoRect({1, false})));
    tap(mid(book.photoRect({0, true})));
    ASSERT_EQ(book.slot({1, false})->cross->getScaleX(), 1);
    ASSERT_EQ(book.slot({0, true})->cross->getScaleX(), 1);

    clearAudio();
    tap(kForward);
    EXPECT_EQ(played(), (Strings{"v18_tap button.mp3"}));
    // The spread and the active pages change at once, while the pages still have to move. Code
    // that asks for the spread during a turn gets the new one.
    EXPECT_EQ(book.spread(), 1);
    for (int i = 0; i < AlbumBook::kPageCount; ++i) {
        EXPECT_EQ(book.isActive(i), i == 2 || i == 3) << i;
        EXPECT_EQ(book.slot({i, false})->cross->getScaleX(), 0) << i;
        EXPECT_EQ(book.slot({i, true})->cross->getScaleX(), 0) << i;
    }
    EXPECT_FALSE(a->forwardButtonMenu()->isEnabled());
    EXPECT_FALSE(a->backButtonMenu()->isEnabled());
    EXPECT_FALSE(a->isTouchEnabled());
    // The photos of both turning pages flip at the start.
    for (int page : {1, 2}) {
        // Pages 1 and 2 are the two sides of one sheet. They will end mirrored on the left, so
        // their photos are flipped ahead to read correctly there.
        EXPECT_TRUE(book.slot({page, false})->photo->isFlipX()) << page;
        EXPECT_TRUE(book.slot({page, true})->photo->isFlipX()) << page;
    }

    // First half: the front page is on top; the forward button pulses.
    wait(0.2f);
    EXPECT_GT(a->forwardButton()->getScaleX(), 1.05f);
    EXPECT_EQ(a->backButton()->getScaleX(), 0);
    wait(0.2f); // 0.4 s
    EXPECT_GT(book.page(1)->getScaleX(), 0);
    // The scale runs from 1 to -1 and passes 0 between 0.4 and 0.6 s. The two sides change places
    // in the draw order around that moment, when the sheet is seen edge-on and the swap does not
    // show.
    EXPECT_GT(drawIndex(book.page(1)), drawIndex(book.page(2)));
    // Second half: the back of the sheet is on top.
    wait(0.2f); // 0.6 s
    EXPECT_LT(book.page(1)->getScaleX(), 0);
    EXPECT_GT(drawIndex(book.page(2)), drawIndex(book.page(1)));
    wait(0.3f); // 0.9 s
    EXPECT_EQ(a->backButton()->getScaleX(), -1) << "comes into view mirrored";
    EXPECT_EQ(a->forwardButton()->getScaleX(), 1);
    wait(0.2f); // 1.1 s
    EXPECT_EQ(book.page(1)->getScaleX(), -1);
    EXPECT_EQ(book.page(2)->getScaleX(), -1);

    // Still locked: no button, no paste, no tap.
    clearAudio();
    tap(kForward);
    // The strip can still be picked from here, but the layer hears neither the move nor the
    // release. That drag has to be gone at the unlock, or it would disturb the same drag repeated
    // below.
    dragPhoto(3, mid(book.frameRect({3, false})));
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(book.spread(), 1);
    EXPECT_EQ(book.slot({3, false})->filled, 0);

    wait(0.25f); // 1.35 s
    EXPECT_TRUE(a->forwardButtonMenu()->isEnabled());
    EXPECT_TRUE(a->backButtonMenu()->isEnabled());
    EXPECT_TRUE(a->isTouchEnabled());
    dragPhoto(3, mid(book.frameRect({3, false})));
    EXPECT_EQ(book.slot({3, false})->filled, 1);
}

TEST_F(PageTurnTest, SpreadsRunFromFirstToLastAndBackWithTheirButtons) {
    // Before the album opens nothing turns, even when asked directly.
    P7_V18_Album* closed = P7_V18_Album::create();
    closed->FlipAction();
    closed->FlipBackAction();
    EXPECT_EQ(closed->book().spread(), 0);
    EXPECT_TRUE(closed->book().isActive(0));
    EXPECT_TRUE(played().empty());

    P7_V18_Album* a = startOpen();
    const AlbumBook& book = a->book();
    auto activePages = [&] {
        std::vector<int> pages;
        for (int i = 0; i < AlbumBook::kPageCount; ++i)
            if (book.isActive(i)) pages.push_back(i);
        return pages;
    };
    for (int s = 0; s < AlbumBook::kLastSpread; ++s) {
        turn(kForward);
        EXPECT_EQ(book.spread(), s + 1);
        // Turn s moves pages 2s + 1 and 2s + 2 to the left and uncovers 2s + 3. For s = 0, sheet
        // 1/2 turns and pages 2 and 3 become active; the last turn, s = 4, moves 9 and 10 and
        // leaves 10 and 11.
        EXPECT_EQ(activePages(), (std::vector<int>{2 * s + 2, 2 * s + 3}));
        EXPECT_EQ(book.page(2 * s + 1)->getScaleX(), -1);
        EXPECT_EQ(book.page(2 * s + 2)->getScaleX(), -1);
        EXPECT_EQ(a->backButton()->getScaleX(), -1);
    }
    EXPECT_EQ(a->forwardButton()->getScaleX(), 0) << "the last spread has no forward button";
    for (int i = 12; i < AlbumBook::kPageCount; ++i) EXPECT_EQ(book.page(i)->getScaleX(), 1) << "blank under the stack";
    clearAudio();
    turn(kForward);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(book.spread(), AlbumBook::kLastSpread);
    // Skips the hidden button to reach the method's own bounds check. The back turn follows
    // without a wait, so a refused call must not start the lock either.
    a->FlipAction();
    EXPECT_EQ(activePages(), (std::vector<int>{10, 11})) << "a stray call keeps the spread open";

    for (int s = AlbumBook::kLastSpread; s > 0; --s) {
        turn(kBack);
        EXPECT_EQ(book.spread(), s - 1);
        // The mirror image of the way forward: going back from spread 5 returns pages 9 and 10 to
        // the right and makes 8 and 9 active.
        EXPECT_EQ(activePages(), (std::vector<int>{2 * s - 2, 2 * s - 1}));
        EXPECT_EQ(book.page(2 * s - 1)->getScaleX(), 1);
        EXPECT_EQ(book.page(2 * s)->getScaleX(), 1);
        EXPECT_EQ(a->forwardButton()->getScaleX(), 1);
    }
    EXPECT_EQ(a->backButton()->getScaleX(), 0) << "spread 0 has no back button";
    clearAudio();
    turn(kBack);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(book.spread(), 0);
    EXPECT_EQ(book.page(0)->getScaleX(), -1);
}

TEST_F(PageTurnTest, PhotoOnAPageGoesOutOfSightWithItsSheetAndReturns) {
    P7_V18_Album* a = startOpen();
    const AlbumBook& book = a->book();
    turn(kForward);
    const AlbumSlot onPage3{3, false};
    dragPhoto(4, mid(book.frameRect(onPage3)));
    ASSERT_EQ(book.slot(onPage3)->filled, 1);

    turn(kForward);
    EXPECT_EQ(book.page(3)->getScaleX(), -1);
    EXPECT_GT(drawIndex(book.page(4)), drawIndex(book.page(3))) << "page 4 covers it on the left";
    EXPECT_TRUE(book.slot(onPage3)->photo->isFlipX());

    turn(kBack);
    EXPECT_EQ(book.page(3)->getScaleX(), 1);
    for (int i = 1; i < AlbumBook::kPageCount; ++i) {
        // Leaves out page 3 itself and the pages lying on the left. What remains is the right-hand
        // stack, which page 3 has to cover again after coming back, or its photo would be hidden
        // under a later page.
        if (i == 3 || book.page(i)->getScaleX() < 0) continue;
        EXPECT_GT(drawIndex(book.page(3)), drawIndex(book.page(i))) << "on top of right page " << i;
    }
    for (int page : {3, 4}) {
        EXPECT_FALSE(book.slot({page, false})->photo->isFlipX()) << page;
        EXPECT_FALSE(book.slot({page, true})->photo->isFlipX()) << page;
    }
    EXPECT_TRUE(book.slot(onPage3)->photo->isVisible());
    EXPECT_EQ(book.slot(onPage3)->filled, 1);
}

TEST_F(PageTurnTest, PagesOffTheSpreadNeitherTakePhotosNorAnswerTaps) {
    P7_V18_Album* a = startOpen();
    const AlbumBook& book = a->book();
    const AlbumSlot leftTop0{0, false}, leftTop2{2, false};
    dragPhoto(1, mid(book.frameRect(leftTop0)));
    ASSERT_EQ(book.slot(leftTop0)->filled, 1);

    turn(kForward);
    // Pages 0, 1 and 2 lie on the left, one over the other.
    EXPECT_EQ(book.frameRect(leftTop0), book.frameRect(leftTop2));
    clearAudio();
    tap(mid(book.photoRect(leftTop0)));
    EXPECT_TRUE(played().empty()) << "page 0's photo under the finger does not answer";
    EXPECT_EQ(book.slot(leftTop0)->cross->getScaleX(), 0);

    dragPhoto(2, mid(book.frameRect(leftTop2)));
    EXPECT_EQ(book.slot(leftTop2)->filled, 1);
    // Page 1 now lies on the left as well, with its upper frame empty, so a search that looked
    // just for free frames could have put the photo on a covered page.
    EXPECT_EQ(book.slot({1, false})->filled, 0) << "free, but off the spread";
}

} // namespace
