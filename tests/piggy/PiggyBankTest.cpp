/*
 * Plays the piggy bank scene from picking four children to sharing out the coins. In stage 0 the
 * children walk in, four picks arm a button, and that button switches to stage 1. There a tap
 * breaks the bank, and its coins are dragged to the portraits until each has its target, which
 * stores the progress and shows the level button. Scripted random draws fix the targets and the
 * places of the coins, so they must be queued in the order in which the scene uses them. The
 * helpers below build on one another: pickFour, toMainView, breakOntoGrid, then drag or shareAll.
 */
#include "Classes/core/GameState.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/piggy/P6_V17_Piggy.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/piggy/PiggyFixture.h"

#include <array>
#include <cstdint>

namespace {

using eng::Vec2;
using piggytest::PiggyTest;
using piggytest::Strings;
using Child = PiggyCast::Child;

constexpr Vec2 kSelectionButton(186, 699);
constexpr Vec2 kLevelButton(180, 693);
constexpr Vec2 kBankCentre(445, 363);
constexpr Vec2 kPhotoFrame(548, 650);
// A draw is used as a fraction of 2^32: kHalf gives exactly 0.5, and kTop lies just below 1 and so
// reaches the far end of a range.
constexpr uint32_t kHalf = 2147483648u;
constexpr uint32_t kTop = 4294967295u;

class PiggyBankTest : public PiggyTest {
protected:
    // Set-up draws: k, m, then u and v of each coin (gold 0, silver 0, gold 1, ...).
    P6_V17_Piggy* open(std::vector<uint32_t> draws = {}) {
        // The draws have to be queued before the scene is created, because set-up consumes them.
        // Without a list the random source is left as it is.
        if (!draws.empty()) eng::scriptRandom(std::move(draws));
        return start<P6_V17_Piggy>(P6_V17_Piggy::scene());
    }
    // Reads the box at the moment of the call, so the tap also meets a child that is still
    // walking.
    static Vec2 centreOf(const eng::Node* n) {
        const eng::Rect box = n->boundingBox();
        return {box.midX(), box.midY()};
    }
    static void tapChild(P6_V17_Piggy* s, Child c) { tap(centreOf(s->child(c))); }

    // Picks boy2, girl3, boy4 and girl1 (faces 1, 7, 6, 4) once all have arrived.
    void pickFour(P6_V17_Piggy* s) {
        // until() runs to a fixed time on the clock, while wait() adds to the present time. The
        // last child arrives at 13.5 s, so at 13.6 s all eight stand still.
        until(13.6);
        for (Child c : {PiggyCast::Boy2, PiggyCast::Girl3, PiggyCast::Boy4, PiggyCast::Girl1}) tapChild(s, c);
    }
    void toMainView(P6_V17_Piggy* s) {
        pickFour(s);
        wait(0.3f); // the armed button grows from scale 0
        tap(kSelectionButton);
        // The stage changes about half a second after the button is tapped, so 0.6 s is just past
        // the switch.
        wait(0.6f);
        ASSERT_EQ(s->stage(), 1);
    }
    // Breaks the bank with the coins landing on a grid: gold i at
    // (232 + 54.5 i, 129), silver i at (232 + 54.5 i, 245).
    void breakOntoGrid(const P6_V17_Piggy* s) {
        // A failed ASSERT leaves only the function it stands in, not the test that called it. That
        // is why this helper tests the stage again instead of relying on toMainView.
        ASSERT_EQ(s->stage(), 1);
        // Breaking the bank takes one draw for each piece first and then u and v for each coin. If
        // the number of pieces were wrong here, every coin would land somewhere else.
        std::vector<uint32_t> draws(P6_V17_Piggy::kBankPartCount, kHalf);
        for (int i = 0; i < P6_V17_Piggy::kCoinCount; ++i) {
            // The factor is a tenth of 2^32, so u stands for i / 10 of the floor's width of 545: i
            // = 3 gives 232 + 163.5 = 395.5. At i = 10 the product would no longer fit into
            // uint32_t, so a row holds ten coins at most.
            const uint32_t u = static_cast<uint32_t>(i * 429496729.6);
            // v decides the row: 0 puts the gold coin on the lower edge at 129, and kTop puts the
            // silver one on the upper edge at 245.
            draws.insert(draws.end(), {u, 0, u, kTop});
        }
        eng::scriptRandom(draws);
        tap(kBankCentre);
        wait(2.1f);
    }
    // Where a finger puts a held coin onto portrait p (0 to 3).
    static Vec2 dropPointFor(const P6_V17_Piggy* s, int p) { return s->portrait(p)->getPosition() - Vec2(0, 80); }
    // Finger 4 takes the coin at its place and slides to `to`.
    static void drag(eng::Sprite* coin, Vec2 to, bool lift = true) {
        down(4, coin->getPosition());
        move(4, to);
        if (lift) up(4, to);
    }
    // Gives every coin to a portrait that still needs its kind.
    void shareAll(P6_V17_Piggy* s) {
        // A coin that was put back in one round is tried again in the next, and coins already
        // given are skipped because they are hidden.
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < P6_V17_Piggy::kCoinCount; ++i) {
                for (eng::Sprite* coin : {s->goldCoin(i), s->silverCoin(i)}) {
                    if (!coin->isVisible()) continue;
                    down(4, coin->getPosition());
                    // The kind is asked from the scene and not taken from the loop: where coins
                    // lie close together, the finger may take a neighbour of the one aimed at.
                    const int kind = s->draggedKind();
                    int target = -1;
                    // Gold belongs to the portraits 1 and 2, silver to 0 and 3. The first one with
                    // room left is used.
                    for (int p : kind == P6_V17_Piggy::kGold ? std::array<int, 2>{1, 2} : std::array<int, 2>{0, 3})
                        if (target < 0 && s->count(p) < s->target(p)) target = p;
                    // If no coin was taken, or no portrait needs its kind any more, the finger
                    // lifts where it went down.
                    const Vec2 to = kind && target >= 0 ? dropPointFor(s, target) : coin->getPosition();
                    move(4, to);
                    up(4, to);
                    // A given coin is hidden within 0.15 s, so after this pause the visibility
                    // test above can be relied on.
                    wait(0.2f);
                }
            }
        }
    }
};

TEST_F(PiggyBankTest, TargetsPairUpToTenForEveryDraw) {
    for (uint32_t a = 0; a < 12; ++a) {
        // The largest draw shows that the remainder is taken before any conversion to int:
        // 4294967295 % 6 is 3, which gives a target of 6 and a partner of 4.
        for (uint32_t b : {0u, 1u, 2u, 3u, 4u, 5u, 4294967295u}) {
            const std::array<int, 4> t = P6_V17_Piggy::targetsFor(a, b);
            for (int v : t) {
                EXPECT_GE(v, 2);
                EXPECT_LE(v, 8);
            }
            EXPECT_EQ(t[0], static_cast<int>(a % 6) + 3);
            // A remainder of 0 to 5 plus 3 gives 3 to 8, and the partner gets the rest up to ten,
            // 2 to 7. So no portrait starts out full.
            EXPECT_EQ(t[1], static_cast<int>(b % 6) + 3);
            EXPECT_EQ(t[0] + t[3], 10) << a << " " << b;
            EXPECT_EQ(t[1] + t[2], 10) << a << " " << b;
        }
    }
    EXPECT_EQ(P6_V17_Piggy::targetsFor(0, 0), (std::array<int, 4>{3, 3, 7, 7}));

    // Worked through: 2 % 6 + 3 = 5 and 5 % 6 + 3 = 8, and their partners get 10 - 5 = 5 and 10 -
    // 8 = 2. In portrait order that is 5, 8, 2, 5.
    P6_V17_Piggy* s = open({2, 5});
    // The starting text has two zeros, but later counts are written without padding, as in "1/8".
    const char* labels[] = {"00/5", "00/8", "00/2", "00/5"};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(s->target(p), (std::array<int, 4>{5, 8, 2, 5})[p]);
        EXPECT_EQ(s->counter(p)->getString(), labels[p]);
        EXPECT_EQ(s->counter(p)->getParent(), s->coinPanel(p));
        EXPECT_EQ(s->counter(p)->getFontName(), "P6_V17_cars");
    }
}

TEST_F(PiggyBankTest, TitleAndPraiseTables) {
    // Ids outside the table, such as 12 or -3, fall back to the English picture.
    const struct {
        int id;
        const char* picture;
    } titles[] = {{0, "P6_V17_Chinese.png"}, {1, "P6_V17_French.png"},   {2, "P6_V17_German.png"},
                  {3, "P6_V17_Spanish.png"}, {4, "P6_V17_Russian.png"},  {5, "P6_V17_Korian.png"},
                  {6, "P6_V17_Japanese.png"}, {7, "P6_V17_Dutch.png"},   {8, "P6_V17_Arabic.png"},
                  {9, "P6_V17_Hindi.png"},   {10, "P6_V17_English.png"}, {12, "P6_V17_English.png"},
                  {-3, "P6_V17_English.png"}};
    for (const auto& t : titles) EXPECT_STREQ(P6_V17_Piggy::titlePicture(t.id), t.picture) << t.id;
    const char* praise[] = {"Ph17_good job.mp3", "Ph17_hooo here it go.mp3", "Ph17_hooo here it goes.mp3",
                            "Ph17_that's correct.mp3", "Ph17_very weldone.mp3"};
    for (uint32_t d = 0; d < 10; ++d) EXPECT_STREQ(P6_V17_Piggy::praiseLine(d), praise[d % 5]) << d;
    // The title picture is chosen during set-up, so the language has to be set before the scene
    // opens.
    LanguageID = 8;
    EXPECT_EQ(pictureOf(open()->titleNode()), "P6_V17_Arabic.png");
}

TEST_F(PiggyBankTest, SetUpLaysOutBothStagesAndKeepsTouchOffUntil12s) {
    P6_V17_Piggy* s = open();
    EXPECT_EQ(Setting7->getPosition(), Vec2(-870, 0));
    EXPECT_EQ(Setting7->getZOrder(), 1000);
    EXPECT_EQ(particle_Piggy->getZOrder(), 999);
    EXPECT_EQ(s->selection()->getZOrder(), 100);
    EXPECT_EQ(s->selectionButton()->getTag(), 5556);
    EXPECT_EQ(s->selectionButton()->getScaleX(), 0);
    EXPECT_EQ(s->levelButtonMenu()->getTag(), 5556);
    EXPECT_EQ(s->levelButtonMenu()->getPosition(), kLevelButton);
    EXPECT_EQ(s->levelButton()->getScaleX(), 0);
    EXPECT_EQ(s->photoFrameNode()->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_FALSE(s->isTouchEnabled());

    // Every coin starts hidden inside the bank, above the pieces, below the hippo.
    const eng::Rect bank = s->bank()->boundingBox();
    for (int i = 0; i < P6_V17_Piggy::kCoinCount; ++i) {
        for (eng::Sprite* coin : {s->goldCoin(i), s->silverCoin(i)}) {
            EXPECT_TRUE(bank.containsPoint(coin->getPosition()));
            EXPECT_EQ(coin->getZOrder(), 12);
        }
    }
    EXPECT_EQ(s->bankPart(0)->getZOrder(), 13);
    EXPECT_EQ(s->bank()->getZOrder(), 14);

    // The slots wait below the screen and rise to places 145 apart, the first one on top.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->slot(i)->getPosition(), Vec2(935, -500));
    until(1.8);
    const float slotY[] = {674, 529, 384, 239};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->slot(i)->getPosition(), Vec2(935, slotY[i]));

    until(9.9);
    clearAudio();
    // Queued just before the prompt at 10 s, which uses the draw to choose between two wordings:
    // odd says "pick", even says "select".
    eng::scriptRandom({3});
    until(10.05);
    EXPECT_EQ(played(), Strings{"Ph17_pick your favorite character.mp3"}) << "an odd draw";
    clearAudio();
    eng::scriptRandom({8});
    // The number of the line travels inside the data pointer itself; the pointer isn't an address
    // and must not be dereferenced.
    s->Vocal(nullptr, reinterpret_cast<void*>(intptr_t{1}));
    s->Vocal(nullptr, reinterpret_cast<void*>(intptr_t{7}));
    EXPECT_EQ(played(), Strings{"Ph17_select your favorite character.mp3"}) << "an even draw; 7 plays nothing";

    EXPECT_EQ(s->titleNode()->getScaleX(), 0);
    until(11.9);
    EXPECT_FALSE(s->isTouchEnabled());
    clearAudio();
    // This child has been standing still since 9 s, so only the disabled touch can explain that
    // the tap does nothing. The same tap works at 12.05 s.
    tapChild(s, PiggyCast::Boy3); // arrived at 9 s
    EXPECT_FALSE(s->isPicked(PiggyCast::Boy3));
    EXPECT_TRUE(played().empty());
    until(12.05);
    EXPECT_TRUE(s->isTouchEnabled());
    tapChild(s, PiggyCast::Boy3);
    EXPECT_TRUE(s->isPicked(PiggyCast::Boy3));
    // Three steps of 0.2 s from 11.5 s end at 12.1 s, so this is just after the last one.
    until(12.15);
    EXPECT_FLOAT_EQ(s->titleNode()->getScaleX(), 1) << "popped in from 11.5 s in three 0.2 s steps";
}

TEST_F(PiggyBankTest, ChildrenWalkInIdleAndBlinkInTurn) {
    P6_V17_Piggy* s = open();
    const struct {
        Child who;
        Vec2 end;
    } walks[] = {{PiggyCast::Girl2, {117, 294}}, {PiggyCast::Boy4, {607, 494}}, {PiggyCast::Girl1, {655, 138}},
                 {PiggyCast::Girl3, {411, 500}}, {PiggyCast::Boy3, {441, 79}},  {PiggyCast::Boy2, {772, 299}},
                 {PiggyCast::Boy1, {242, 400}},  {PiggyCast::Girl4, {201, 109}}};
    for (const auto& w : walks) {
        EXPECT_EQ(s->child(w.who)->getParent(), s->selection());
        EXPECT_EQ(s->child(w.who)->currentAnimationName(0), "fast walk_Happy");
    }
    // The latest moment before the first blink at 15 s, when all have arrived and none has left
    // the idle animation yet.
    until(14.9);
    for (const auto& w : walks) {
        EXPECT_EQ(s->child(w.who)->getPosition(), w.end);
        EXPECT_EQ(s->child(w.who)->currentAnimationName(0), "Idle_happy") << "boy1 too, until his first blink";
    }
    until(15.0);
    step();
    // One blink puts three animations into the queue, so a rise of three stands for one blink in
    // the counts below.
    EXPECT_EQ(s->child(PiggyCast::Boy1)->queuedCount(0), 3u);
    until(16.4); // boy1 at 15.0, boy2 15.5, boy3 16.0: boy1 has blinked and idles in "Idle"
    EXPECT_EQ(s->child(PiggyCast::Boy1)->currentAnimationName(0), "Idle");
    // Four in each round: the fifth call is boy1's again.
    s->unschedule(&P6_V17_Piggy::char_Boy_Eye_Blink);
    s->unschedule(&P6_V17_Piggy::char_Girl_Eye_Blink);
    wait(3);
    const size_t before = s->child(PiggyCast::Boy4)->queuedCount(0);
    // The timer has run three times by 16.4 s, for boy1, boy2 and boy3, so the next turn is
    // boy4's.
    for (int i = 0; i < 4; ++i) s->char_Boy_Eye_Blink(); // boy4, boy1, boy2, boy3
    EXPECT_EQ(s->child(PiggyCast::Boy4)->queuedCount(0), before + 3);
    EXPECT_EQ(s->child(PiggyCast::Boy1)->queuedCount(0), 3u);
    const size_t girl4 = s->child(PiggyCast::Girl4)->queuedCount(0);
    // Whose turn it is among the girls isn't known here. Five calls in a round of four reach each
    // girl at least once and one of them twice, hence "at least three more".
    for (int i = 0; i < 5; ++i) s->char_Girl_Eye_Blink();
    EXPECT_GE(s->child(PiggyCast::Girl4)->queuedCount(0), girl4 + 3);
}

TEST_F(PiggyBankTest, FourPicksFillTheSlotsAndArmTheButton) {
    P6_V17_Piggy* s = open();
    until(13.6);
    clearAudio();
    tapChild(s, PiggyCast::Boy2);
    EXPECT_EQ(s->picksMade(), 1);
    EXPECT_EQ(s->pick(0), 1);
    EXPECT_EQ(pictureOf(s->slot(0)), "P6_V17_character01.png");
    EXPECT_GE(s->child(PiggyCast::Boy2)->numberOfRunningActions(), 1u) << "the jump";
    EXPECT_EQ(played(), Strings{"Ph17_charactor put tap.mp3"});
    // The pop of the slot follows the tap after 0.1 s, so it can't be in the log that was compared
    // just above.
    wait(0.15f);
    EXPECT_TRUE(wasPlayed("particle 2.mp3")) << "the slot's pop after 0.1 s";

    clearAudio();
    tapChild(s, PiggyCast::Boy2);
    EXPECT_EQ(s->picksMade(), 1) << "a picked child does nothing";
    EXPECT_TRUE(played().empty());

    tapChild(s, PiggyCast::Girl3);
    tapChild(s, PiggyCast::Boy4);
    tap(kSelectionButton);
    EXPECT_EQ(s->picksMade(), 3) << "the button is still at scale 0";
    tapChild(s, PiggyCast::Girl1);
    // picksMade also serves as a progress mark: 1 to 4 are picks, 5 means that the button is
    // armed, and 100 that it was tapped. The fourth pick passes through 4 and 5 in one touch, so 4
    // isn't seen here.
    EXPECT_EQ(s->picksMade(), 5) << "the fourth pick arms the button in the same touch";
    EXPECT_EQ(s->selectionButton()->numberOfRunningActions(), 1u);
    const int faces[] = {1, 7, 6, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->pick(i), faces[i]);
        EXPECT_EQ(pictureOf(s->slot(i)), "P6_V17_character0" + std::to_string(faces[i]) + ".png");
    }
    clearAudio();
    tapChild(s, PiggyCast::Boy1);
    EXPECT_FALSE(s->isPicked(PiggyCast::Boy1)) << "no fifth pick";
    EXPECT_TRUE(played().empty());

    wait(0.3f);
    clearAudio();
    tap(kSelectionButton);
    EXPECT_EQ(played(), Strings{"Ph17_tap button.mp3"});
    EXPECT_EQ(s->picksMade(), 100);
    // The selection is moved far away and not removed. Its children still exist afterwards but
    // can't be hit.
    EXPECT_EQ(s->selection()->getPosition(), Vec2(100000, 100000));
    EXPECT_EQ(s->selectionButton()->getPosition(), Vec2(100000, 100000));
    EXPECT_EQ(s->selectionButton()->numberOfRunningActions(), 0u);
    wait(0.4f);
    EXPECT_EQ(s->stage(), 0) << "switching";
    clearAudio();
    wait(0.15f);
    EXPECT_EQ(s->stage(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pictureOf(s->portrait(i)), "P6_V17_character0" + std::to_string(faces[i]) + ".png");
    EXPECT_EQ(s->bank()->numberOfRunningActions(), 1u) << "the bank pulses";
    EXPECT_FALSE(wasPlayed("Ph17_tap on the pigy bank to break it.mp3"));
    // The prompt follows the switch with a delay: it isn't in the log at 0.55 s after the tap, but
    // it is at 0.8 s.
    wait(0.25f);
    EXPECT_EQ(played(), Strings{"Ph17_tap on the pigy bank to break it.mp3"});
}

TEST_F(PiggyBankTest, AChildCanBePickedWhileWalkingIn) {
    P6_V17_Piggy* s = open();
    until(12.05);
    eng::SkeletonAnimation* girl4 = s->child(PiggyCast::Girl4); // walks from 10.5 s to 13.5 s
    // Proves that she is still on her way, as her walk ends at x = 201; otherwise this would be an
    // ordinary pick.
    ASSERT_LT(girl4->getPositionX(), 201);
    tapChild(s, PiggyCast::Girl4);
    EXPECT_TRUE(s->isPicked(PiggyCast::Girl4));
    EXPECT_EQ(s->pick(0), 8);
}

TEST_F(PiggyBankTest, BankBreaksOnlyInTheMainViewAndTheSameTapTakesACoin) {
    // k, m, then gold 0 right in the middle of the bank.
    std::vector<uint32_t> draws = {0, 5, kHalf, kHalf};
    P6_V17_Piggy* s = open(draws);
    const Vec2 goldAt = s->goldCoin(0)->getPosition();
    // The coins are spread over an area of 191 by 130 that starts at (499, 270), so two draws of
    // one half give (594.5, 335).
    EXPECT_EQ(goldAt, Vec2(499 + 191 * 0.5f, 270 + 130 * 0.5f));

    until(12.5);
    tap(kBankCentre);
    EXPECT_TRUE(s->bank()->isVisible()) << "the selection covers the bank";

    toMainView(s);
    clearAudio();
    // One touch does two things in this order: it breaks the bank and then looks for a coin under
    // the finger. The coins haven't moved yet, so the place from before the break still counts.
    down(1, goldAt);
    EXPECT_EQ(played(), (Strings{"Ph17_piggy pot break.mp3", "Ph17_tap button.mp3"}));
    EXPECT_FALSE(s->bank()->isVisible());
    EXPECT_EQ(s->bank()->getPosition(), Vec2(100000, 100000));
    EXPECT_EQ(s->draggedKind(), P6_V17_Piggy::kGold) << "the coin under the finger, at its old place";
    EXPECT_EQ(s->draggedIndex(), 0);
    up(1, goldAt);
    EXPECT_EQ(s->draggedKind(), P6_V17_Piggy::kNoCoin);

    wait(2.1f);
    // The pieces fall to a place below the screen and stay there.
    for (int i = 0; i < P6_V17_Piggy::kBankPartCount; ++i) EXPECT_EQ(s->bankPart(i)->getPositionY(), -500);
    for (int i = 0; i < P6_V17_Piggy::kCoinCount; ++i) {
        for (const eng::Sprite* coin : {s->goldCoin(i), s->silverCoin(i)}) {
            // Wherever the draws put a coin, it has to land on the floor area, x 232 to 777 and y
            // 129 to 245, where a finger can reach it.
            const Vec2 p = coin->getPosition();
            EXPECT_GE(p.x, 232);
            EXPECT_LE(p.x, 777);
            EXPECT_GE(p.y, 129);
            EXPECT_LE(p.y, 245);
        }
    }
    clearAudio();
    tap(kBankCentre);
    EXPECT_FALSE(wasPlayed("Ph17_piggy pot break.mp3")) << "broken once";
}

TEST_F(PiggyBankTest, CoinsGoOnlyToPortraitsOfTheirKindThatStillNeedThem) {
    // 0 gives 3 and 5 gives 8; the partners get 7 and 2. The small target at index 2 lets two
    // coins fill a portrait.
    P6_V17_Piggy* s = open({0, 5}); // targets 3, 8, 2, 7
    toMainView(s);
    breakOntoGrid(s);
    eng::Sprite* gold0 = s->goldCoin(0);
    EXPECT_EQ(gold0->getPosition(), Vec2(232, 129));

    // Gold on a silver portrait: not taken, and back to the floor on release.
    clearAudio();
    // Kept down on purpose: refusing the coin must not end the drag. It goes back only when the
    // finger lifts.
    drag(gold0, dropPointFor(s, 0), false);
    EXPECT_EQ(s->draggedKind(), P6_V17_Piggy::kGold);
    EXPECT_EQ(gold0->getPosition(), s->portrait(0)->getPosition()) << "80 above the finger";
    EXPECT_EQ(s->count(0), 0);
    up(4, dropPointFor(s, 0));
    EXPECT_EQ(s->draggedKind(), P6_V17_Piggy::kNoCoin);
    // The jump back takes about half a second, so the place on the floor is valid only after it.
    wait(0.55f);
    EXPECT_LE(gold0->getPositionY(), 245) << "jumped back to the floor";
    EXPECT_FALSE(wasPlayed("Ph17_coin put tap.mp3"));

    // Portrait 3 needs two gold coins.
    for (int i : {1, 2}) {
        clearAudio();
        drag(s->goldCoin(i), dropPointFor(s, 2));
        EXPECT_TRUE(wasPlayed("Ph17_coin put tap.mp3"));
        EXPECT_EQ(s->draggedKind(), P6_V17_Piggy::kNoCoin);
        wait(0.15f);
        EXPECT_FALSE(s->goldCoin(i)->isVisible());
        EXPECT_EQ(s->goldCoin(i)->getPosition(), Vec2(100000, 100000));
    }
    EXPECT_EQ(s->count(2), 2);
    EXPECT_EQ(s->counter(2)->getString(), "2/2");

    // Full: the next gold stays under the finger until it meets portrait 2.
    eng::Sprite* gold3 = s->goldCoin(3);
    drag(gold3, dropPointFor(s, 2), false);
    EXPECT_EQ(s->draggedKind(), P6_V17_Piggy::kGold);
    EXPECT_EQ(s->count(2), 2);
    // Coins are matched while the finger moves, so the same drag can go on from a full portrait to
    // one with room.
    move(4, dropPointFor(s, 1));
    up(4, dropPointFor(s, 1));
    EXPECT_EQ(s->count(1), 1);
    EXPECT_EQ(s->counter(1)->getString(), "1/8");

    // Silver goes to portrait 1 or 4; nothing before the end shows the level button.
    drag(s->silverCoin(0), dropPointFor(s, 3));
    EXPECT_EQ(s->count(3), 1);
    clearAudio();
    // The button has scale 0 until the game is finished, so a tap at its place hits nothing.
    tap(kLevelButton);
    EXPECT_FALSE(wasPlayed("V7_next tap button.mp3"));
}

TEST_F(PiggyBankTest, TwoCoinsWithinTwoSecondsGiveOnePraiseLine) {
    P6_V17_Piggy* s = open({0, 5});
    toMainView(s);
    breakOntoGrid(s);
    clearAudio();
    eng::scriptRandom({3});
    drag(s->goldCoin(0), dropPointFor(s, 1));
    // A praise line holds the voice for two seconds. Coins given in that time still get their own
    // tap and pop sounds, but no second line.
    EXPECT_TRUE(s->isVoiceBusy());
    wait(0.5f);
    drag(s->goldCoin(1), dropPointFor(s, 1));
    wait(0.5f);
    EXPECT_EQ(playCount("Ph17_that's correct.mp3"), 1u);
    EXPECT_EQ(playCount("Ph17_coin put tap.mp3"), 2u);
    EXPECT_EQ(playCount("particle 2.mp3"), 2u) << "a pop for every coin";

    // Together with the two pauses of 0.5 s this makes 2.1 s since the first coin, just past the
    // block.
    until(now() + 1.1); // 2.1 s after the first praise
    EXPECT_FALSE(s->isVoiceBusy());
    eng::scriptRandom({0});
    drag(s->goldCoin(2), dropPointFor(s, 1));
    EXPECT_EQ(playCount("Ph17_good job.mp3"), 1u);
    // The earlier praise line was stopped first.
    bool stopped = false;
    // Looks for a stop that names a single sound, which its id other than 0 shows; a stop without
    // an id doesn't count.
    for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
        stopped = stopped || (c.op == eng::AudioOp::Stop && c.id != 0);
    EXPECT_TRUE(stopped);
}

TEST_F(PiggyBankTest, LastCoinStoresProgressOnceAndTheButtonFadesToTheLevelMap) {
    int writes = 0;
    // The observer sees each write to the settings, so storing the same value twice would be
    // noticed, which reading it back could not show.
    eng::UserSettings::instance().setWriteObserver([&](const std::string& key, const std::string& value) {
        if (key == "Level_10_Status") {
            ++writes;
            EXPECT_EQ(value, "true");
        }
    });
    P6_V17_Piggy* s = open({4, 1}); // targets 7, 4, 6, 3
    toMainView(s);
    breakOntoGrid(s);
    clearAudio();
    // The targets use up ten coins of each kind, gold 4 + 6 and silver 7 + 3, so the last coin
    // given also ends the game.
    shareAll(s);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(s->count(p), s->target(p)) << p;
    EXPECT_EQ(s->counter(0)->getString(), "7/7");
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(s->isTouchEnabled());
    EXPECT_TRUE(wasPlayed("particle 3.mp3"));
    EXPECT_EQ(s->levelButton()->numberOfRunningActions(), 1u);
    // The button has to have left scale 0 before it can be hit by the tap below.
    EXPECT_GT(s->levelButton()->getScaleX(), 0);
    eng::UserSettings::instance().reloadForTests();
    EXPECT_TRUE(eng::UserSettings::instance().getBool("Level_10_Status")) << "flushed to disk";

    // Touch is off: the photo frame no longer rocks.
    tap(kPhotoFrame);
    step(6);
    EXPECT_EQ(s->photoFrameNode()->getRotation(), 0);

    clearAudio();
    // The button still works although the scene's own touch is off, because it belongs to a menu,
    // which takes its touches separately.
    tap(kLevelButton);
    EXPECT_EQ(played(), Strings{"V7_next tap button.mp3"});
    EXPECT_EQ(s->levelButton()->numberOfRunningActions(), 0u);
    // The fade starts between 0.15 and 0.25 s after the tap and has ended after another 1.1 s.
    wait(0.15f);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    wait(0.1f);
    EXPECT_TRUE(eng::Director::instance().isInTransition()) << "a one-second fade";
    wait(1.1f);
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
    EXPECT_EQ(writes, 1);
}

TEST_F(PiggyBankTest, ASecondFingerCannotTakeAnotherCoin) {
    P6_V17_Piggy* s = open({0, 5});
    toMainView(s);
    breakOntoGrid(s);
    down(1, s->goldCoin(0)->getPosition());
    move(1, Vec2(500, 700)); // the coin now rides at the top edge
    // While a coin is held, a new finger must not replace it, even when it comes down exactly on
    // another coin.
    down(2, s->silverCoin(3)->getPosition());
    EXPECT_EQ(s->draggedKind(), P6_V17_Piggy::kGold);
    EXPECT_EQ(s->draggedIndex(), 0);
    // The drag isn't tied to the finger that began it: lifting the second one drops the coin of
    // the first.
    up(2, s->silverCoin(3)->getPosition());
    EXPECT_EQ(s->draggedKind(), P6_V17_Piggy::kNoCoin) << "any release ends the drag";
    wait(0.55f);
    EXPECT_LE(s->goldCoin(0)->getPositionY(), 245) << "the held coin went back to the floor";
    up(1, Vec2(500, 700));
}

TEST_F(PiggyBankTest, ACancelledDragPutsTheCoinBackOnTheFloor) {
    P6_V17_Piggy* s = open({0, 5});
    toMainView(s);
    breakOntoGrid(s);
    eng::Sprite* coin = s->silverCoin(2);
    down(1, coin->getPosition());
    move(1, Vec2(500, 750));
    // The finger at 750 puts the coin at 830, above the screen height of 768. If it stayed there,
    // it would be out of reach and the game could not be finished.
    EXPECT_GT(coin->getPositionY(), 768) << "held above the top of the screen";
    // A cancelled touch has to end the drag just as a lift does, including the jump back to the
    // floor.
    cancel(1, Vec2(500, 750));
    EXPECT_EQ(s->draggedKind(), P6_V17_Piggy::kNoCoin);
    wait(0.55f);
    EXPECT_LE(coin->getPositionY(), 245);
    EXPECT_GE(coin->getPositionY(), 129);
}

TEST_F(PiggyBankTest, AGivenCoinCannotBeTakenAgainWhileItFlies) {
    P6_V17_Piggy* s = open({0, 5});
    toMainView(s);
    breakOntoGrid(s);
    eng::Sprite* coin = s->goldCoin(0);
    drag(coin, dropPointFor(s, 1), false); // finger 4 stays down
    ASSERT_EQ(s->count(1), 1);
    // The coin has to be still in sight here. Once hidden it would be skipped anyway, and the test
    // would say nothing about the flight.
    ASSERT_TRUE(coin->isVisible());
    const Vec2 at = coin->getPosition();
    down(5, at);
    EXPECT_EQ(s->draggedKind(), P6_V17_Piggy::kNoCoin);
    move(5, at + Vec2(0, 10));
    up(5, at);
    up(4, dropPointFor(s, 1));
    wait(0.2f);
    // Counted once: the second finger neither took the coin nor gave it to the portrait again.
    EXPECT_EQ(s->count(1), 1);
    EXPECT_FALSE(coin->isVisible());
}

TEST_F(PiggyBankTest, PhotoFrameRocksSilentlyInBothStages) {
    P6_V17_Piggy* s = open();
    until(12.05);
    clearAudio();
    tap(kPhotoFrame);
    step(6);
    EXPECT_GT(s->photoFrameNode()->getRotation(), 0);
    EXPECT_TRUE(played().empty());
    toMainView(s);
    wait(1);
    // The first rocking has to be over, otherwise the rotation measured below could still come
    // from it.
    ASSERT_EQ(s->photoFrameNode()->getRotation(), 0);
    tap(kPhotoFrame);
    step(6);
    EXPECT_GT(s->photoFrameNode()->getRotation(), 0);
}

TEST_F(PiggyBankTest, OddTouchesAndTheBackKey) {
    P6_V17_Piggy* s = open();
    toMainView(s);
    down(6, Vec2(290, 300));
    move(6, Vec2(300, 300));
    // Moving a finger logs its position, rounded here to 300 by 300, as a line in this form.
    EXPECT_TRUE(logged("ccp(POSX*300,POSY*300)"));
    up(6, Vec2(300, 300));
    // Moves and lifts of fingers that are not down, a cancel, two fingers.
    move(3, Vec2(300, 300));
    // Nothing was pressed for these ids, so the scene has to ignore them without starting or
    // ending a drag.
    up(3, Vec2(300, 300));
    cancel(7, Vec2(10, 10));
    down(1, Vec2(900, 100));
    down(2, Vec2(910, 110));
    up(1, Vec2(900, 100));
    up(2, Vec2(910, 110));
    step();
    EXPECT_EQ(s->draggedKind(), P6_V17_Piggy::kNoCoin);

    clearAudio();
    eng::Director::instance().handleBackKey();
    // Read before the next step, so the list holds what the key itself caused: all sound stops
    // first, and the level map follows.
    const auto calls = eng::AudioEngine::instance().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().op, eng::AudioOp::StopAll);
    step();
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
}

} // namespace
