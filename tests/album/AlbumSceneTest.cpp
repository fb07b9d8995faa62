// The album scene: its entry, opening the album, dragging photos into the
// frames of the open spread, the delete crosses, the voice gate and the way out.
#include "Classes/core/BeganMenu.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/album/AlbumFixture.h"

namespace {

using albumtest::AlbumTest;
using albumtest::Strings;
using eng::Vec2;

// Slots are a page index plus a flag for the lower frame. Pages 0 and 1 face each other on spread
// 0, so these four are the frames that can take a photo right after the album opens.
constexpr AlbumSlot kLeftTop{0, false}, kLeftBottom{0, true}, kRightTop{1, false}, kRightBottom{1, true};

// Walks one running album along its entry timeline, so the checks depend on the sum of the waits
// before them: 1.0, 2.45, 2.65, 4.65 and 5.05 s. Changing one wait moves every later check in the
// test.
TEST_F(AlbumTest, EntryVoicesStripAndTouchLock) {
    P7_V18_Album* a = start();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(logCount("hit for P7_V18_Album", eng::LogLevel::Normal), 1u);
    ASSERT_NE(Setting8, nullptr);
    EXPECT_EQ(Setting8->getParent(), a);
    EXPECT_EQ(Setting8->getZOrder(), 1000);
    ASSERT_NE(Particle_P7_V18, nullptr);
    EXPECT_EQ(Particle_P7_V18->getZOrder(), 999);
    EXPECT_FALSE(a->isTouchEnabled());
    EXPECT_EQ(a->title()->getTexture()->name(), "V18_book-ani01-text.png") << "English";
    EXPECT_FALSE(a->openAlbum()->isVisible());
    for (int i = 0; i < AlbumBook::kPageCount; ++i) EXPECT_FALSE(a->book().page(i)->isVisible()) << i;
    // A turn button is put out of view by a horizontal scale of 0, not by its visible flag, so the
    // tests read the scale to learn whether a button is there.
    EXPECT_EQ(a->forwardButton()->getScaleX(), 0);
    EXPECT_EQ(a->backButton()->getScaleX(), 0);

    // The sixteen photos slide up together in the first second.
    EXPECT_LT(a->stripMenu(1)->getPositionY(), -1400);
    wait(1.0f);
    for (int n = 1; n <= P7_V18_Album::kPhotoCount; ++n) {
        // Photos stand 120 apart from y 50 upwards: photo 1 ends at y 50, photo 16 at 50 + 120 *
        // 15 = 1850. The fixture's stripPhoto() uses the same spacing shifted by (66, 125), so a
        // new layout has to change both.
        EXPECT_EQ(a->stripMenu(n)->getPosition(), Vec2(60, 50 + 120.0f * (n - 1))) << n;
        EXPECT_EQ(a->stripItem(n)->getTag(), 1000 + n);
        EXPECT_FLOAT_EQ(a->stripItem(n)->getScaleY(), 0.9f);
    }
    EXPECT_EQ(played(), (Strings{"v18_this party was awesome.mp3"}));

    // The second voice starts the closed album's pulse.
    wait(1.45f); // 2.45 s
    // The two checks bracket the cue: at 2.45 s the scale is still exactly 1, at 2.65 s the voice
    // has been played and the scale has grown.
    EXPECT_EQ(a->closedAlbum()->getScaleX(), 1);
    wait(0.2f);
    EXPECT_EQ(played(), (Strings{"v18_this party was awesome.mp3", "v10_tap on the album .mp3"}));
    EXPECT_GT(a->closedAlbum()->getScaleX(), 1);

    // A tap on the album before 5 s goes unheard.
    wait(2.0f); // 4.65 s
    // The same point is tapped twice, so the touch lock alone explains the different outcome: at
    // 4.65 s the layer is deaf, at 5.05 s it listens.
    tap(Vec2(596, 429));
    EXPECT_FALSE(a->isBookOpened());
    wait(0.4f);
    EXPECT_TRUE(a->isTouchEnabled());
    tap(Vec2(596, 429));
    EXPECT_TRUE(a->isBookOpened());
}

TEST_F(AlbumTest, TitleFollowsTheLanguageOnTheDefaultFrame) {
    const struct {
        int language;
        const char* picture;
    } cases[] = {
        {0, "v18_book_title_Chinese(Simplified).png"}, {1, "v18_book_title_French.png"},
        {2, "V18_book-ani01-text.png"},                {3, "v18_book_title_Spanish.png"},
        {4, "v18_book_title_Russian.png"},             {5, "v18_book_title_Korean.png"},
        {6, "v18_book_title_Japanese.png"},            {7, "v18_book_title_Dutch.png"},
        {8, "v18_book_title_Arabic.png"},              {9, "v18_book_title_Hindi.png"},
        {10, "V18_book-ani01-text.png"},               {42, "V18_book-ani01-text.png"},
    };
    // The language pictures on a smaller canvas than the default: the sprite keeps its frame.
    for (const auto& c : cases) {
        // The fixture has already written the default title at 300x80. Writing it again here at
        // 200x50 would shrink the very frame that the size check expects to be kept.
        if (std::string(c.picture) != "V18_book-ani01-text.png") {
            ASSERT_TRUE(eng::Image(200, 50, eng::Color4B{1, 2, 3, 255}).savePng(data.file(c.picture)));
        }
    }
    for (const auto& c : cases) {
        // The global has to be set before create(), because the title picture is settled by the
        // time create() returns. Ids 10 and 42 have no picture of their own and fall back to the
        // default title.
        LanguageID = c.language;
        P7_V18_Album* a = P7_V18_Album::create();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->title()->getTexture()->name(), c.picture) << c.language;
        EXPECT_EQ(a->title()->getContentSize(), eng::Size(300, 80)) << c.language;
    }
}

TEST_F(AlbumTest, FirstTapOnTheClosedAlbumOpensItForGood) {
    P7_V18_Album* a = start();
    wait(5.1f);
    clearAudio();
    tap(Vec2(300, 700)); // beside the album
    EXPECT_FALSE(a->isBookOpened());

    tap(Vec2(596, 429));
    EXPECT_TRUE(a->isBookOpened());
    EXPECT_EQ(played(), (Strings{"v18_album open.mp3"}));
    EXPECT_FALSE(a->closedAlbum()->isVisible());
    EXPECT_EQ(a->closedAlbum()->numberOfRunningActions(), 0u) << "the pulse stopped";
    EXPECT_TRUE(a->openAlbum()->isVisible());

    // From here the waits add up from the tap: pages in view by 0.15 s, the voice by 0.25 s, the
    // third picture by 0.35 s. The forward button is still hidden at that point and has its full
    // size by 1.65 s.
    wait(0.15f);
    for (int i = 0; i < AlbumBook::kPageCount; ++i) EXPECT_TRUE(a->book().page(i)->isVisible()) << i;
    wait(0.1f);
    EXPECT_EQ(played(), (Strings{"v18_album open.mp3", "v10_attach the pictures in the album .mp3"}));
    wait(0.1f);
    EXPECT_EQ(a->openAlbum()->getTexture()->name(), "V18_ani_book-ani03.png") << "three frames at 0.1 s";

    EXPECT_EQ(a->forwardButton()->getScaleX(), 0);
    wait(1.3f);
    EXPECT_EQ(a->forwardButton()->getScaleX(), 1);
    EXPECT_EQ(a->book().spread(), 0);
    // Spread s is made of pages 2s and 2s + 1, so spread 0 has pages 0 and 1 active while the rest
    // are visible but inactive.
    for (int i = 0; i < AlbumBook::kPageCount; ++i) EXPECT_EQ(a->book().isActive(i), i <= 1) << i;

    // The album never closes again.
    clearAudio();
    tap(Vec2(596, 429));
    EXPECT_FALSE(wasPlayed("v18_album open.mp3"));
    EXPECT_TRUE(a->openAlbum()->isVisible());
}

// A page lies left of the spine through a scale of -1, which would also mirror the picture on it.
// The photo's own flip cancels that, so scale and flip have to change together or a pasted photo
// reads backwards.
TEST_F(AlbumTest, PagesHangFromTheSpineAndTheLeftPageIsMirrored) {
    P7_V18_Album* a = start();
    const AlbumBook& book = a->book();
    EXPECT_EQ(book.page(0)->getScaleX(), -1);
    EXPECT_EQ(book.page(0)->getZOrder(), AlbumBook::kLeftPageZ);
    for (int i = 1; i < AlbumBook::kPageCount; ++i) {
        EXPECT_EQ(book.page(i)->getScaleX(), 1) << i;
        EXPECT_EQ(book.page(i)->getZOrder(), AlbumBook::kRightPageZ) << i;
        EXPECT_FALSE(book.slot({i, false})->photo->isFlipX()) << i;
    }
    EXPECT_TRUE(book.slot(kLeftTop)->photo->isFlipX());
    EXPECT_TRUE(book.slot(kLeftBottom)->photo->isFlipX());
    // Left and right frames mirror each other about the spine.
    const Vec2 left = book.photoWorldPosition(kLeftTop), right = book.photoWorldPosition(kRightTop);
    // The spine is at x 632. Both distances are measured outwards from it, and the tolerance lets
    // the two frames differ by a few units.
    EXPECT_NEAR(632 - left.x, right.x - 632, 3.5f);
    EXPECT_FLOAT_EQ(left.y, right.y);
    EXPECT_GT(book.photoWorldPosition(kRightTop).y, book.photoWorldPosition(kRightBottom).y);
    EXPECT_EQ(book.slot(kRightTop)->cross->getScaleX(), 0);
}

TEST_F(AlbumTest, DraggedPhotoSticksInTheFrameItMeets) {
    P7_V18_Album* a = startOpen();
    const AlbumBook& book = a->book();
    // Pasting draws a random number to choose the praise line. Scripting the draw as 7 makes it
    // "v18_lovely.mp3", which the exact list of sounds below relies on.
    eng::scriptRandom({7});

    // Over the strip the picture stays out of sight, and nothing is taken.
    down(3, stripPhoto(5));
    EXPECT_TRUE(a->isDragging());
    EXPECT_EQ(a->draggedPhoto(), 5);
    EXPECT_EQ(a->dragPicture()->getTexture()->name(), "V18_scrollphoto_5.png");
    move(3, Vec2(190, 300));
    // The far-off point (100000, 100000) is where the drag picture is parked when it must not be
    // seen. At x 190 the finger is still over the strip, so the drag is on while the picture stays
    // parked; at x 300 it follows the finger.
    EXPECT_EQ(a->dragPicture()->getPosition(), Vec2(100000, 100000));
    EXPECT_TRUE(played().empty());

    move(3, Vec2(300, 175));
    EXPECT_EQ(a->dragPicture()->getPosition(), Vec2(300, 175));
    move(3, Vec2(310, 175));
    EXPECT_EQ(playCount("v18_tap button.mp3"), 1u) << "once per drag";

    clearAudio();
    const Vec2 target = mid(book.frameRect(kRightTop));
    // The paste happens during the move, as soon as the photo meets a free frame; the finger has
    // not been lifted yet. The praise is played before the paste sound, and the list comparison
    // fixes that order.
    move(3, target);
    EXPECT_FALSE(a->isDragging());
    EXPECT_EQ(played(), (Strings{"v18_lovely.mp3", "v18_photo put tap.mp3"}));
    EXPECT_EQ(a->dragPicture()->getPosition(), Vec2(100000, 100000));
    const AlbumBook::Slot* slot = book.slot(kRightTop);
    EXPECT_EQ(slot->filled, 1);
    EXPECT_TRUE(slot->photo->isVisible());
    EXPECT_EQ(slot->photo->getTexture()->name(), "V18_scrollphoto_5.png");
    // The page comes on top of the other right pages.
    const auto order = a->sortedChildren();
    // The right pages start with one common z value, so z cannot tell which is on top. The
    // position in the sorted children can: a later entry is drawn over an earlier one.
    EXPECT_GT(std::find(order.begin(), order.end(), book.page(1)), std::find(order.begin(), order.end(), book.page(14)));

    // The pop bursts at the photo on the next tick.
    step();
    EXPECT_TRUE(wasPlayed("particle 2.mp3"));
    ASSERT_EQ(Particle_P7_V18->getChildrenCount(), 1u);
    // The burst lives in a node of its own and not under the page, so its position is compared
    // with the photo's world position and not with a place on the page.
    const Vec2 burst = Particle_P7_V18->getChildren().front()->getPosition();
    EXPECT_EQ(burst, book.photoWorldPosition(kRightTop));

    // The rest of the touch carries nothing; its release is silent.
    clearAudio();
    // The lower frame is free and the finger is still down, so a paste here would mean that the
    // first paste had failed to end the drag.
    move(3, mid(book.frameRect(kRightBottom)));
    up(3, mid(book.frameRect(kRightBottom)));
    EXPECT_EQ(book.slot(kRightBottom)->filled, 0);
    EXPECT_TRUE(played().empty());

    // The strip never runs out: photo 5 again, into another frame.
    dragPhoto(5, mid(book.frameRect(kLeftBottom)));
    EXPECT_EQ(book.slot(kLeftBottom)->filled, 1);
    EXPECT_EQ(book.slot(kLeftBottom)->photo->getTexture()->name(), "V18_scrollphoto_5.png");
    EXPECT_EQ(book.page(0)->getZOrder(), AlbumBook::kRightPageZ) << "pasting raises the page to z 7";
}

// The drop point is equally far from both frames, so distance cannot settle the choice and the
// order of the slots has to: upper before lower.
TEST_F(AlbumTest, PhotoOverSeveralFreeFramesTakesTheFirstInSlotOrder) {
    P7_V18_Album* a = startOpen();
    const AlbumBook& book = a->book();
    // Halfway between the right page's frames the photo meets both.
    const Vec2 between((mid(book.frameRect(kRightTop)).x), (book.frameRect(kRightTop).minY() +
                                                           book.frameRect(kRightBottom).maxY()) / 2);
    // Guards the setup. Centred on the gap, a photo reaches half its height up and down, so it
    // touches both frames only if it is taller than the gap. Without this, a change of layout
    // could leave the drops meeting no frame.
    ASSERT_TRUE(a->dragPicture()->getContentSize().height >
                book.frameRect(kRightTop).minY() - book.frameRect(kRightBottom).maxY());

    const AlbumSlot expected[] = {kRightTop, kRightBottom};
    // The rounds build on each other: the first drop fills the upper frame, and the second, at the
    // same point, finds it taken and goes to the lower one.
    for (const AlbumSlot& want : expected) {
        dragPhoto(2, between);
        EXPECT_EQ(book.slot(want)->filled, 1) << want.bottom;
    }
    // Both taken: the third drop finds no frame and the photo just goes.
    clearAudio();
    // With nothing free under it the drag survives the move and is ended by the release, which
    // also parks the picture again.
    dragPhoto(3, between);
    EXPECT_FALSE(wasPlayed("v18_photo put tap.mp3"));
    EXPECT_FALSE(a->isDragging());
    EXPECT_EQ(a->dragPicture()->getPosition(), Vec2(100000, 100000));
}

TEST_F(AlbumTest, DragSoundRestartsOnlyAfterAReleaseThatDroppedNothing) {
    P7_V18_Album* a = startOpen();
    const Vec2 nowhere(600, 720); // above the pages

    const struct {
        const char* what;
        Vec2 to;
        bool pasted;
    } drags[] = {
        {"released over nothing", nowhere, false},
        {"sound again, then pasted", mid(a->book().frameRect(kRightTop)), true},
        {"no sound after a paste", nowhere, false},
        {"sound again", nowhere, false},
    };
    // Read in step with drags[], whose order matters because each drag inherits the state left by
    // the one before. Drag 0 ends in a release over nothing, so drag 1 sounds; drag 1 ends in a
    // paste, so drag 2 is silent; drag 2 is released over nothing, so drag 3 sounds again.
    const size_t expectedSounds[] = {1, 1, 0, 1};
    for (size_t i = 0; i < 4; ++i) {
        clearAudio();
        dragPhoto(1, drags[i].to);
        EXPECT_EQ(playCount("v18_tap button.mp3"), expectedSounds[i]) << drags[i].what;
        EXPECT_EQ(wasPlayed("v18_photo put tap.mp3"), drags[i].pasted) << drags[i].what;
    }
}

TEST_F(AlbumTest, ClosedAlbumTakesNoPhoto) {
    P7_V18_Album* a = start();
    // Waits out the entry lock, so that a refused photo is due to the closed album and not to a
    // layer that hears no touches.
    wait(5.1f);
    clearAudio();
    dragPhoto(4, Vec2(803, 530));
    EXPECT_FALSE(wasPlayed("v18_photo put tap.mp3"));
    for (bool bottom : {false, true})
        for (int i = 0; i < AlbumBook::kPageCount; ++i) EXPECT_EQ(a->book().slot({i, bottom})->filled, 0);
}

TEST_F(AlbumTest, TapsOnAPastedPhotoToggleItsCrossAndTheCrossTakesItOut) {
    P7_V18_Album* a = startOpen();
    const AlbumBook& book = a->book();
    dragPhoto(4, mid(book.frameRect(kRightTop)));
    dragPhoto(3, mid(book.frameRect(kRightBottom)));
    const AlbumBook::Slot* top = book.slot(kRightTop);
    const AlbumBook::Slot* bottom = book.slot(kRightBottom);
    const Vec2 photo = mid(book.photoRect(kRightTop));
    // A point of the cross outside the photo.
    const eng::Rect cross = book.crossRect(kRightTop);
    // One unit inside the cross's far corner. The point has to miss the photo, or the later tap on
    // it could not show that the cross itself was hit; the assertion below keeps that true if the
    // sizes change.
    const Vec2 crossOnly(cross.maxX() - 1, cross.maxY() - 1);
    ASSERT_FALSE(book.photoRect(kRightTop).containsPoint(crossOnly));

    clearAudio();
    // The cross has scale 0 here, yet crossRect() has already given the area it covers when shown.
    // Hit testing therefore has to look at whether the cross is shown and not at the rectangle
    // alone.
    tap(crossOnly);
    EXPECT_TRUE(played().empty()) << "a hidden cross cannot be hit";

    tap(photo);
    EXPECT_EQ(top->cross->getScaleX(), 1);
    EXPECT_EQ(bottom->cross->getScaleX(), 0);
    EXPECT_EQ(logCount("i = 1", eng::LogLevel::Normal), 1u);
    tap(photo);
    EXPECT_EQ(top->cross->getScaleX(), 0);
    tap(photo);
    EXPECT_EQ(top->cross->getScaleX(), 1);
    EXPECT_EQ(played(), (Strings(3, "v18_tap button.mp3")));

    // The fourth tap sound: three came from toggling and this one from the cross. Taking the photo
    // out clears the filled mark, hides the picture and hides the cross, so the frame is ready for
    // another photo.
    tap(crossOnly);
    EXPECT_EQ(top->filled, 0);
    EXPECT_FALSE(top->photo->isVisible());
    EXPECT_EQ(top->cross->getScaleX(), 0);
    EXPECT_EQ(playCount("v18_tap button.mp3"), 4u);

    // The bottom row answers on its own, without the log line.
    tap(mid(book.photoRect(kRightBottom)));
    EXPECT_EQ(bottom->cross->getScaleX(), 1);
    // Three taps on the upper photo and one on its cross have left just two lines, so a tap does
    // not log each time.
    EXPECT_EQ(logCount("i = ", eng::LogLevel::Normal), 2u) << "the two top-row lines only";

    // The emptied frame takes a photo again.
    dragPhoto(2, mid(book.frameRect(kRightTop)));
    EXPECT_EQ(top->filled, 1);
    EXPECT_EQ(top->photo->getTexture()->name(), "V18_scrollphoto_2.png");
}

TEST_F(AlbumTest, EndlessPastingLeavesNoFinishedBurstsBehind) {
    P7_V18_Album* a = startOpen();
    const AlbumBook& book = a->book();
    // Both points are taken once, before the loop, and serve all six rounds, because filling and
    // emptying the frame does not move its photo or its cross.
    const Vec2 photo = mid(book.photoRect(kRightTop));
    const Vec2 cross = mid(book.crossRect(kRightTop));
    for (int round = 0; round < 6; ++round) {
        dragPhoto(1 + round % 5, mid(book.frameRect(kRightTop)));
        ASSERT_EQ(book.slot(kRightTop)->filled, 1) << round;
        step();
        // Up to two are allowed: the new burst and a finished one that has not been removed yet.
        // If bursts piled up, the third round would already exceed this.
        EXPECT_LE(Particle_P7_V18->getChildrenCount(), 2u) << round;
        // Longer than the burst's particles live, so the pop is over before the next round. The
        // two taps then empty the frame: the first shows the cross, the second hits it.
        wait(1.5f);
        tap(photo);
        tap(cross);
        ASSERT_EQ(book.slot(kRightTop)->filled, 0) << round;
    }
    // The last pop too has finished; the next paste clears it.
    dragPhoto(1, mid(book.frameRect(kRightTop)));
    step();
    EXPECT_EQ(Particle_P7_V18->getChildrenCount(), 1u);
}

TEST_F(AlbumTest, VoiceGateDropsLinesInsteadOfQueueing) {
    P7_V18_Album* a = start();
    wait(5.0f); // the entry voices' gates are over
    ASSERT_FALSE(a->isVoiceBusy());

    // The gaps bracket the gate from both sides: a voice blocks for about 2 s (1.9 fails, 2.1
    // plays), praise for about 3 s (2.9 fails, 3.1 plays). The line already playing sets the
    // length, not the one that follows: praise after a voice is refused at 1.9 s, while a voice
    // after praise is still refused at 2.9 s.
    const struct {
        const char* first;
        const char* second;
        float gap;
        bool secondPlays;
    } cases[] = {
        {"voice", "voice", 1.9f, false}, {"voice", "voice", 2.1f, true},  {"voice", "praise", 1.9f, false},
        {"praise", "voice", 2.9f, false}, {"praise", "praise", 2.9f, false}, {"praise", "voice", 3.1f, true},
    };
    for (const auto& c : cases) {
        auto say = [&](const char* kind) {
            if (std::string(kind) == "voice") a->Vocal(1);
            else a->Appriciation();
        };
        // Two draws, enough for a case in which both lines are praise.
        eng::scriptRandom({0, 0});
        clearAudio();
        say(c.first);
        ASSERT_EQ(played().size(), 1u);
        wait(c.gap);
        say(c.second);
        EXPECT_EQ(played().size(), c.secondPlays ? 2u : 1u) << c.first << " then " << c.second << " after " << c.gap;
        // Outlasts the longer gate, even when the second line has just started one. Otherwise the
        // next case would have its first line dropped and stop at the size assertion.
        wait(3.5f);
    }

    // Each line stops the one before it.
    clearAudio();
    a->Vocal(3);
    // Keeps the id of the line just started, so that its own state can be asked for after another
    // line has followed it.
    const unsigned first = eng::AudioEngine::instance().calls().back().id;
    wait(2.1f);
    a->Vocal(1);
    EXPECT_EQ(eng::AudioEngine::instance().effectState(first), eng::EffectState::None);
}

TEST_F(AlbumTest, PraiseLinesByDraw) {
    const struct {
        unsigned draw;
        const char* line;
    } cases[] = {{0, "v18_ahha good job.mp3"}, {5, "v18_i need to paste this 1.mp3"},
                 {10, "v18_wow what an amazing party.mp3"}, {11, "v18_ahha good job.mp3"},
                 {4294967295u, "v18_i look forward for 1 more.mp3"}};
    // The lines repeat after eleven draws, so 10 is the last and 11 is the first again. The
    // largest value is 11 * 390451572 + 3 and gives index 3; handled as a signed number it would
    // be -1 and give a negative index.
    for (const auto& c : cases) EXPECT_STREQ(P7_V18_Album::praiseLineFor(c.draw), c.line) << c.draw;
}

TEST_F(AlbumTest, PhotoPickedWhileTouchIsOffDoesNotHauntTheNextTouch) {
    P7_V18_Album* a = start();
    wait(2.0f);
    // Picked and released during the entry lock: the layer hears neither.
    down(3, stripPhoto(2));
    up(3, stripPhoto(2));
    // The strip's menus hear touches even while the layer is locked, so the pick starts a drag
    // whose release the layer misses. The stale drag has to be dropped when touch comes on, which
    // the check at 5.2 s confirms.
    EXPECT_TRUE(a->isDragging());
    wait(3.2f);
    EXPECT_FALSE(a->isDragging());

    // The opening tap with a little wobble shows no photo under the finger.
    clearAudio();
    // Another finger is used, moving a few units while down. A leftover drag would make the
    // picture jump to it and play the drag sound.
    down(4, Vec2(596, 429));
    move(4, Vec2(600, 432));
    up(4, Vec2(600, 432));
    EXPECT_TRUE(a->isBookOpened());
    EXPECT_EQ(a->dragPicture()->getPosition(), Vec2(100000, 100000));
    EXPECT_FALSE(wasPlayed("v18_tap button.mp3"));
}

TEST_F(AlbumTest, PhotoStillHeldWhenTouchComesOnGoesOnDragging) {
    P7_V18_Album* a = startOpen();
    // Picked just before a page turn locks the layer; the finger stays down.
    down(3, stripPhoto(2));
    // Called directly, so that finger 3 stays the only one on the screen. The lock then begins and
    // ends during its drag. In contrast to the test above, the finger is still down at the unlock,
    // so the drag has to be kept.
    a->FlipAction();
    wait(1.4f);
    ASSERT_TRUE(a->isTouchEnabled());
    EXPECT_TRUE(a->isDragging());
    move(3, Vec2(400, 700));
    EXPECT_EQ(a->dragPicture()->getPosition(), Vec2(400, 700));
    up(3, Vec2(400, 700));
    EXPECT_FALSE(a->isDragging());
}

TEST_F(AlbumTest, OddTouchSequencesLeaveNoDragBehind) {
    P7_V18_Album* a = startOpen();
    const AlbumBook& book = a->book();

    // Moves and lifts of fingers that never came down.
    move(5, Vec2(700, 500));
    up(6, Vec2(700, 500));
    EXPECT_FALSE(a->isDragging());

    // A cancelled drag is over.
    pickAndMove(1, Vec2(600, 720));
    cancel(3, Vec2(600, 720));
    EXPECT_FALSE(a->isDragging());
    EXPECT_EQ(a->dragPicture()->getPosition(), Vec2(100000, 100000));
    // A move by yet another finger across a free frame would paste photo 1 if the cancel had left
    // the drag alive.
    move(7, mid(book.frameRect(kRightTop)));
    EXPECT_EQ(book.slot(kRightTop)->filled, 0);

    // Two fingers on two photos: the later pick is the one dragged.
    down(1, stripPhoto(1));
    down(2, stripPhoto(3));
    EXPECT_EQ(a->draggedPhoto(), 3);
    // Both fingers move in one event, and it is finger 1 that reaches the frame, though photo 3
    // was picked by finger 2. There is one drag for the whole album, and it is not bound to the
    // finger that began it.
    eng::Director::instance().handleTouchesMove({1, 2}, {view(mid(book.frameRect(kRightTop))), view(Vec2(600, 720))});
    EXPECT_EQ(book.slot(kRightTop)->photo->getTexture()->name(), "V18_scrollphoto_3.png");
    eng::Director::instance().handleTouchesEnd({1, 2}, {view(Vec2(600, 720)), view(Vec2(600, 720))});
    EXPECT_FALSE(a->isDragging());
    // The menu of the photo picked first must not stay in its tracking state after its drag was
    // taken over, or it could not start a new pick.
    EXPECT_EQ(a->stripMenu(1)->getState(), eng::Menu::State::Waiting);
}

TEST_F(AlbumTest, BackKeyAndHomeButtonReturnToTheLevelMap) {
    start();
    wait(0.5f);
    // Makes sure something is sounding, since otherwise the zero after the back key would prove
    // nothing. The sounds stop at once, while the new scene is there after the next step.
    ASSERT_GT(eng::AudioEngine::instance().activeEffectCount(), 0u);
    eng::Director::instance().handleBackKey();
    EXPECT_EQ(eng::AudioEngine::instance().activeEffectCount(), 0u);
    step();
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);

    eng::Director::instance().replaceScene(P7_V18_Album::scene());
    step();
    ASSERT_NE(layer<P7_V18_Album>(), nullptr);
    // Barely a second into the new scene the album's entry lock is still on, so this also shows
    // that the setting panel answers independently of the layer's touch.
    tap(Vec2(950, 700)); // the gear
    wait(1.1f);
    tap(Vec2(950, 610)); // home, slid out below it
    step();
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
}

} // namespace
