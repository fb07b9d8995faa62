/*
 * Drives the invitation card maker by simulated taps and strokes. A sticker goes on the card, the
 * post tab opens the alert, and its OK button turns the card into a picture, which a first stroke
 * slides into the envelope, a second covers with the flap and a third sends off. The audio list is
 * cleared just before steps whose sounds are compared. The first group of tests runs without a
 * renderer; the second needs a GL context, feeds in plain coloured pictures and compares single
 * pixels of the saved PNG. The waits are tied to the scene's animation lengths and must change
 * with them.
 */
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/invitations/CardMakerList.h"
#include "Classes/invitations/CardSticker.h"
#include "Classes/invitations/InvitationAlert.h"
#include "Classes/invitations/Playarea1_View2.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Sprite.h"
#include "tests/invitations/InvitationTestSupport.h"

#include <fstream>
#include <iterator>

namespace {

using eng::Color4B;
using eng::Vec2;
using invtest::InvitationFixture;

// Window points that the taps aim at. y grows upwards, so the post tab at 352 lies below the text
// tab at 479.
const Vec2 kFrameTab(84, 479), kTextTab(223, 479), kPostTab(223, 352);
const Vec2 kDeleteButton(729, 243);
const Vec2 kAlertOk(512, 302), kAlertClose(738, 528);
const Vec2 kCompletion(648, 703);
const Vec2 kCardCentre(512, 384);

// Items count from 1: item 2 of the text list is tapped at y 220 + 150 = 370. The paper list is
// spaced wider, so its item 3 is at 220 + 360 = 580.
Vec2 textItem(int i) { return {910, 220 + 150 * float(i - 1)}; }
Vec2 paperItem(int i) { return {910, 220 + 180 * float(i - 1)}; }

class SendInvitationTest : public InvitationFixture {
protected:
    // Waits 1.1 s after the start, so the caller gets an editor that is ready for taps.
    Playarea1_View2* openCardMaker() {
        Playarea1_View2* s = start<Playarea1_View2>(Playarea1_View2::scene());
        wait(1.1f);
        return s;
    }
    // The draw is queued before the tap because the tap consumes it. The text list must already be
    // open.
    void addSticker(int item) {
        eng::scriptRandom({9}); // no praise line
        tap(textItem(item));
    }
    // A card with one sticker, the alert opened and settled.
    void openAlertWithSticker() {
        // The order matters: the post tab ignores taps while the card is empty, so a sticker has
        // to be on it first.
        tap(kTextTab);
        wait(1.1f);
        addSticker(1);
        tap(kPostTab);
        wait(0.6f);
    }
    // Expects an open, settled alert. The extra step runs one frame, so that the checks after it
    // see the result of the tap.
    void send() {
        tap(kAlertOk);
        step();
    }
};

TEST_F(SendInvitationTest, PostTabStaysOffUntilTheCardHoldsSomething) {
    Playarea1_View2* s = openCardMaker();
    // Drops the sounds of the scene's start, so an empty list below means that the tap itself was
    // silent.
    clearAudio();
    tap(kPostTab);
    EXPECT_FALSE(s->alert().isOpen());
    EXPECT_TRUE(played().empty());
}

TEST_F(SendInvitationTest, OpenAlertTakesEveryTouchAndItsCloseButtonReturnsToEditing) {
    picture("P1_V2_Panel_bg-ipad.png", 1024, 768, Color4B{0, 0, 0, 128}); // the shade covers the window
    Playarea1_View2* s = openCardMaker();
    tap(kTextTab);
    wait(1.1f);
    addSticker(1);
    clearAudio();
    tap(kPostTab);
    EXPECT_TRUE(s->alert().isOpen());
    EXPECT_EQ(played(), (std::vector<std::string>{"post tap.mp3", "save the invitation.mp3",
                                                  "post box tap open popUp sound.mp3"}));
    // The settings gear is both hidden and disabled while the alert is open; closing the alert has
    // to undo both.
    EXPECT_FALSE(Setting10->gear()->getParent()->isVisible());
    EXPECT_FALSE(Setting10->gear()->isEnabled());
    wait(0.6f);
    EXPECT_EQ(s->alert().background()->getOpacity(), 255);
    EXPECT_EQ(s->alert().okButton()->getScaleX(), 1);

    clearAudio();
    // The frame tab would otherwise play a sound and switch lists, so silence and a text list
    // still visible show that the tap went no further than the shade.
    tap(kFrameTab);
    EXPECT_TRUE(played().empty()) << "the shade swallowed the tap";
    EXPECT_TRUE(s->textList()->isVisible());

    tap(kAlertClose);
    EXPECT_EQ(played(), std::vector<std::string>{"post tap.mp3"});
    // The alert counts as closed at once, while its closing animation runs on; the button's scale
    // and the shade's opacity reach 0 only after the wait.
    EXPECT_FALSE(s->alert().isOpen());
    EXPECT_TRUE(Setting10->gear()->getParent()->isVisible());
    EXPECT_TRUE(Setting10->gear()->isEnabled());
    EXPECT_FALSE(s->isSent());
    wait(0.6f);
    EXPECT_EQ(s->alert().okButton()->getScaleX(), 0);
    EXPECT_EQ(s->alert().background()->getOpacity(), 0);

    // The sticker survives the closed alert, so the post tab is still live without adding another
    // one.
    tap(kPostTab);
    EXPECT_TRUE(s->alert().isOpen()) << "editing goes on and the alert opens again";
}

// Looks up texts and font sizes by language number. A number outside the table, such as 19 or -1,
// must fall back to English instead of reading past the ends.
TEST_F(SendInvitationTest, AlertTextsFollowTheLanguage) {
    EXPECT_STREQ(InvitationAlert::textsFor(10).title, "Send Invitation ?");
    EXPECT_STREQ(InvitationAlert::textsFor(4).ok, "Хорошо");
    EXPECT_EQ(InvitationAlert::textsFor(4).titleSize, 35);
    EXPECT_EQ(InvitationAlert::textsFor(7).okSize, 50);
    EXPECT_STREQ(InvitationAlert::textsFor(19).title, "Send Invitation ?") << "a device position reads as English";
    EXPECT_STREQ(InvitationAlert::textsFor(-1).ok, "Ok");
}

TEST_F(SendInvitationTest, SendingLocksEditingAndThreeStrokesEndTheLevel) {
    Playarea1_View2* s = openCardMaker();
    openAlertWithSticker();
    clearAudio();
    send();
    // The rest of the test works on the sent card, so it stops here if sending did not happen.
    ASSERT_TRUE(s->isSent());
    EXPECT_EQ(played(), (std::vector<std::string>{"you need to close the envelope.mp3", "OK tap button.mp3"}));
    // A failed save is logged once and does not hold up the sending: the steps below still run to
    // the end of the level.
    EXPECT_EQ(logCount("invitation card: 'MyImage.png' was not saved", eng::LogLevel::Normal), 1u) << "no renderer, so no picture";
    EXPECT_FALSE(s->alert().isOpen());
    EXPECT_TRUE(Setting10->gear()->isEnabled());
    // The pieces that were edited are hidden, and one sprite with the captured picture stands in
    // for them. The capture is cached under its key even though no file was written.
    EXPECT_FALSE(s->textList()->isVisible());
    EXPECT_FALSE(s->deleteSprite()->isVisible());
    EXPECT_FALSE(s->paperSprite()->isVisible());
    EXPECT_FALSE(s->sticker(1000)->isVisible());
    EXPECT_NE(eng::TextureCache::instance().find(Playarea1_View2::kCaptureKey), nullptr);
    eng::Sprite* card = s->sentCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getZOrder(), 49);

    // Editing is over.
    clearAudio();
    tap(kTextTab);
    tap(textItem(2));
    EXPECT_TRUE(played().empty());
    // The first sticker got tag 1000, so a next tag of 1001 shows that the tap on item 2 added
    // nothing.
    EXPECT_EQ(s->getNextStickerTag(), 1001);

    // A stroke while the card still turns into the envelope does nothing.
    wait(0.5f);
    stroke(Vec2(512, 300), kCardCentre);
    EXPECT_TRUE(played().empty());
    wait(0.6f);
    // About 1.1 s after sending the turn is over: the card lies on its side at the centre, and
    // strokes count from here on.
    EXPECT_EQ(card->getPosition(), kCardCentre);
    EXPECT_EQ(card->getRotation(), -90);
    EXPECT_EQ(s->envelope(2)->getPositionY(), 400);

    // The same stroke as the one ignored above now works, and slides the card down by 100, from y
    // 384 to 284.
    stroke(Vec2(512, 300), kCardCentre);
    EXPECT_EQ(played(), std::vector<std::string>{"post tap.mp3"});
    wait(0.6f);
    EXPECT_EQ(card->getPositionY(), 284);

    clearAudio();
    // The card has moved, so the stroke has to start lower, at y 230, to hit it. It closes the
    // flap: the picture changes, and z-order 50 puts the flap over the card's 49.
    stroke(Vec2(512, 230), Vec2(512, 250));
    EXPECT_EQ(played(), std::vector<std::string>{"cover fold.mp3"});
    EXPECT_EQ(card->getPositionY(), 283);
    EXPECT_EQ(s->envelope(2)->getTexture()->name(), "P1_V2_message-off.png");
    EXPECT_EQ(s->envelope(2)->getZOrder(), 50);

    // The card alone does not send the envelope: the finger must be on the flap.
    clearAudio();
    stroke(Vec2(512, 230), Vec2(512, 250));
    EXPECT_TRUE(played().empty());
    // Progress must not be stored before the envelope is really sent off.
    EXPECT_FALSE(eng::UserSettings::instance().hasKey(Playarea1_View2::kProgressKey));

    // Starts at y 440, on the closed flap, and this third stroke ends the level. Progress is
    // stored at once, before the envelope has left the screen.
    stroke(Vec2(512, 440), Vec2(512, 420));
    EXPECT_EQ(played(), std::vector<std::string>{"cover fold.mp3"});
    eng::UserSettings::instance().reloadForTests(); // what was flushed to disk
    EXPECT_TRUE(eng::UserSettings::instance().getBool(Playarea1_View2::kProgressKey));
    wait(1.05f);
    // The card leaves with the envelope, 800 down from where it lay: 283 - 800 = -517.
    EXPECT_EQ(card->getPositionY(), 283 - 800);
    EXPECT_EQ(s->envelope(0)->getPositionY(), -400);
    EXPECT_GT(s->completionItem()->getScaleX(), 0) << "the completion button pops up and pulses";
    EXPECT_TRUE(wasPlayed("particle 3.mp3"));

    clearAudio();
    tap(kCompletion);
    EXPECT_EQ(played(), std::vector<std::string>{"V7_next tap button.mp3"});
    wait(0.1f);
    // The scene change starts a moment after the tap: not yet at 0.1 s, but under way at 0.25 s.
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    wait(0.15f);
    EXPECT_TRUE(eng::Director::instance().isInTransition()) << "a one-second fade";
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
    // Outlasts the one-second fade, so the new level must be there on its own, with the transition
    // finished.
    wait(1.1f);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
}

// ---- the saved picture, which needs a GL context ----

constexpr int kCardW = 300, kCardH = 200;
// The paper stands at (519, 451): its top-left corner in the window.
constexpr int kLeft = 519 - kCardW / 2, kTop = 451 + kCardH / 2;
const Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255},
    kCyan{0, 255, 255, 255}, kMagenta{255, 0, 255, 255};

// Two colours match if no channel, alpha included, differs by more than 2, which leaves room for
// rounding in the drawing: 253 passes for 255, 252 does not.
bool near(Color4B a, Color4B b) {
    auto d = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= 2; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && d(a.a, b.a);
}

// The saved card's pixel at a window point.
Color4B pixelAt(const eng::Image& card, int x, int y) { return card.pixel(x - kLeft, kTop - y); }

// Adds a renderer and test pictures to the tap helpers. Each part of the card has a plain colour
// of its own where it matters, so one pixel tells which part was drawn there.
class SavedCardTest : public SendInvitationTest {
protected:
    void SetUp() override {
        SendInvitationTest::SetUp();
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test here has
        // to handle a missing context.
        if (!startRenderer()) GTEST_SKIP() << "no headless EGL / GLES 2.0 on this machine";
        // Paper: red top half, blue bottom half, so a flipped card shows.
        eng::Image paper(kCardW, kCardH, kBlue);
        paper.fillRect(0, 0, kCardW, kCardH / 2, kRed);
        picture("P1_V2_frame1.png", paper);
        picture("P1_V2_frame3.png", kCardW, kCardH, kGreen);
        // The upper layers are fully transparent, so they cannot hide the colours below them.
        picture("P1_V2_frame1_Upper.png", kCardW, kCardH, Color4B{0, 0, 0, 0});
        picture("P1_V2_frame3_Upper.png", kCardW, kCardH, Color4B{0, 0, 0, 0});
        // The outline: opaque but for a transparent band down the left edge.
        eng::Image outline(kCardW, kCardH, Color4B{255, 255, 255, 255});
        // The band covers columns 0 to 19; whatever part of the card falls there must be missing
        // from the saved picture.
        outline.fillRect(0, 0, 20, kCardH, Color4B{0, 0, 0, 0});
        picture("P1_V2_frame2.png", outline);
        picture("P1_V2_Text_1_10.png", 40, 40, kGreen);
        picture("P1_V2_Text_2_10.png", 40, 40, kYellow);
        picture("P1_V2_Text_3_10.png", 40, 40, kCyan);
        // Magenta occurs in no other picture, so a single magenta pixel in the saved card gives
        // away a close button.
        picture("close_bag.png", 30, 30, kMagenta);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If loading
    // fails, the size checks in the caller stop the test.
    eng::Image savedCard() {
        eng::Image card;
        EXPECT_TRUE(card.loadPng(writable.file(Playarea1_View2::kCardFile)));
        return card;
    }
};

TEST_F(SavedCardTest, SavedCardIsThePictureOfTheCardAsMade) {
    Playarea1_View2* s = openCardMaker();
    tap(kTextTab);
    wait(1.1f);
    addSticker(1); // green, at the centre
    addSticker(2); // yellow, over it
    addSticker(3); // cyan, dragged half past the outline's left edge
    // The newest sticker lies on top of the other two, so the drag takes that one. At 40 pixels
    // wide and centred on column 15 it spans columns -5 to 35, across the outline's edge at 20.
    down(1, kCardCentre);
    move(1, Vec2(kLeft + 15, 450));
    up(1, Vec2(kLeft + 15, 450));
    tap(kDeleteButton); // close buttons on screen
    ASSERT_TRUE(s->sticker(1001)->isCloseButtonShown());
    tap(kPostTab);
    wait(0.6f);
    send();

    const eng::Image card = savedCard();
    ASSERT_EQ(card.width(), kCardW);
    ASSERT_EQ(card.height(), kCardH);
    std::ifstream file(writable.file(Playarea1_View2::kCardFile), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // In a PNG the colour type is byte 25: 8 bytes of signature, 8 of chunk length and name, 8 of
    // width and height, 1 of bit depth.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(int(bytes[25]), 6) << "colour type RGBA";

    // The window point turns into a card pixel: 619 - 369 = 250 across and 551 - 500 = 51 down,
    // which is in the red top 100 rows. The next point is 181 down, in the blue.
    EXPECT_TRUE(near(pixelAt(card, 619, 500), kRed)) << "upright: the paper's red half on top";
    EXPECT_TRUE(near(pixelAt(card, 619, 370), kBlue));
    EXPECT_TRUE(near(pixelAt(card, 512, 384), kYellow)) << "the newer sticker on top, as on screen";
    EXPECT_TRUE(near(pixelAt(card, kLeft + 28, 450), kCyan));
    // Column 8 is inside the transparent band, once on the sticker and once on bare paper. Only
    // alpha is compared, since the colour of a clear pixel does not matter.
    EXPECT_EQ(pixelAt(card, kLeft + 8, 450).a, 0) << "cut by the outline";
    EXPECT_EQ(pixelAt(card, kLeft + 8, 500).a, 0);
    int magenta = 0;
    // Searches the whole card, as a close button could show at any sticker.
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x) magenta += near(card.pixel(x, y), kMagenta);
    EXPECT_EQ(magenta, 0) << "no close button in the saved card";
    EXPECT_EQ(logCount("was not saved"), 0u);

    // A later visit with another paper replaces the picture.
    eng::Director::instance().replaceScene(Playarea1_View2::scene());
    // The new scene takes over on the next frame, so the layer is fetched only after a step.
    step();
    s = layer<Playarea1_View2>();
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(s->isSent());
    wait(1.1f);
    eng::scriptRandom({0});
    // Tapped without a tab first, as the paper list is the one open when the scene starts.
    tap(paperItem(3));
    openAlertWithSticker();
    send();
    const eng::Image second = savedCard();
    // This point was red in the first picture, so green proves that the file was written anew with
    // the new paper.
    EXPECT_TRUE(near(pixelAt(second, 619, 500), kGreen));
    EXPECT_TRUE(near(pixelAt(second, 512, 384), kGreen)) << "sticker 1 is green too";
    EXPECT_EQ(pixelAt(second, kLeft + 8, 500).a, 0);
}

} // namespace
