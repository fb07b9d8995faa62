/*
 * Tests the strip of level cards: dragging and paging, the fly-in and its lock, card size and
 * brightness, and the rule that tells a tap from a drag. Each test opens a level map through
 * open() or openReady(), sends touches at window coordinates and steps frames, then reads the
 * strip's position, page and touch state, the global Which_Page, the audio calls and the per-card
 * tap counters. The strip takes its starting page and visit kind from globals, so these are set
 * before it is created.
 */
#include "Classes/core/GameState.h"
#include "Classes/core/ScrollLayer.h"
#include "Classes/core/ZemScrollingMenuNew.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"
#include "platform/settings/UserSettings.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::EngineFixture;

// Cards 524 wide, so neighbours overlap by 12 at the page edges, and 400
// high (y 209 to 609 once centred), so their tops stick out of the touch
// rectangle's top edge (580).
constexpr float kCardW = 524;
constexpr float kCardH = 400;
constexpr int kFramesPastAPageMove = 30; // 0.5 s

class ScrollLayerTest : public EngineFixture {
protected:
    // The writable directory is switched before the settings are reloaded, so the reload looks in
    // the test's own directory. The process id in its name keeps test processes running side by
    // side apart.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("scroll-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        eng::FileUtils::instance().setWritableDirectory(dir.string());
        eng::UserSettings::instance().reloadForTests();
        resetGameState();
        eng::AudioEngine::instance().resetForTests();
        EngineFixture::SetUp();
    }
    // The settings are reloaded while the test directory is still set, and the directory is
    // deleted only after the file utilities have let go of it.
    void TearDown() override {
        EngineFixture::TearDown();
        resetGameState();
        eng::UserSettings::instance().reloadForTests();
        eng::FileUtils::instance().setWritableDirectory("");
        std::filesystem::remove_all(dir);
    }

    // A fresh level map with `cards` cards; a later visit opens on `page`.
    ScrollLayer* open(int cards, bool firstVisit, int page = 1) {
        // Restarts only the engine part of the fixture, so that a test can open many maps in a
        // loop. The directory and the stored settings survive, which lets a test store a level
        // flag before it opens the map.
        EngineFixture::TearDown();
        EngineFixture::SetUp();
        eng::AudioEngine::instance().resetForTests();
        isScrollLayerFirstTime = firstVisit ? 0 : 1;
        Which_Page = page;
        // Sized before the cards exist, because each card's callback counts its taps at its own
        // index here.
        fired.assign(cards, 0);
        eng::RefArray* array = eng::RefArray::create();
        for (int i = 0; i < cards; ++i) {
            eng::MenuItem* card = eng::MenuItem::create([this, i](eng::Ref*) { fired[i]++; });
            card->setContentSize(eng::Size(kCardW, kCardH));
            array->add(card);
        }
        map = eng::Layer::create();
        scene->addChild(map);
        // The touch rectangle spans y 80 to 580.
        strip = ScrollLayer::create(array, eng::Rect(10, 80, 1024, 500));
        map->addChild(strip, 30);
        return strip;
    }
    // Opens a later visit and waits out its short lock.
    ScrollLayer* openReady(int cards, int page = 1) {
        // 8 frames are about 0.13 s, just past the 0.1 s in which a later visit is not yet ready
        // for drags.
        open(cards, false, page);
        step(8);
        EXPECT_EQ(strip->getTouchState(), ScrollLayer::kReady);
        return strip;
    }
    // Sends a single move between press and release. The default y of 300 lies inside both the
    // touch rectangle and the cards.
    void swipe(float fromX, float toX, float y = 300) {
        down(1, fromX, y);
        move(1, toX, y);
        up(1, toX, y);
    }
    // Counts from the last open(), which resets the recorded audio calls.
    int pageSounds() const {
        int n = 0;
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.channel == eng::AudioChannel::Effect && c.op == eng::AudioOp::Play && c.file == "play button.mp3") ++n;
        return n;
    }
    // Pages are counted from 1 and lie 512 apart: page 3 is at -1024.
    static float pageX(int page) { return -(page - 1) * 512.0f; }

    std::filesystem::path dir;
    eng::Layer* map = nullptr;
    ScrollLayer* strip = nullptr;
    std::vector<int> fired;
};

// Collects log lines for as long as it lives and puts the previous sink back when it ends. The
// sink holds a pointer to this object, so it must not be copied or moved.
struct LogLines {
    std::vector<std::pair<eng::LogLevel, std::string>> all;
    eng::LogSink old;
    LogLines() {
        old = eng::setLogSink([this](eng::LogLevel l, std::string_view t) {
            // With a start position of 0, rfind() matches only at the beginning, so this drops
            // just the lines that start with this prefix.
            if (t.rfind("POint = ", 0) != 0) all.emplace_back(l, std::string(t));
        });
    }
    ~LogLines() { eng::setLogSink(old); }
    int count(const std::string& s) const {
        int n = 0;
        for (const auto& l : all) n += l.second == s;
        return n;
    }
    int errorsContaining(const std::string& s) const {
        int n = 0;
        for (const auto& l : all) n += l.first == eng::LogLevel::Error && l.second.find(s) != std::string::npos;
        return n;
    }
};

TEST_F(ScrollLayerTest, SwipesPageOnlyPastASixthOfTheWindow) {
    struct Case {
        const char* what;
        int cards, page;
        float from, to;
        int expectedPage, sounds;
    };
    // The window is 1024 wide and a sixth of it is 170.67, so a travel of 170 settles back and 171
    // turns the page. The last two cases travel 300, but there is no page on that side to go to.
    const Case cases[] = {
        {"170 left settles", 3, 1, 600, 430, 1, 0},
        {"171 left pages on", 3, 1, 600, 429, 2, 1},
        {"170 right settles", 3, 2, 400, 570, 2, 0},
        {"171 right pages back", 3, 2, 400, 571, 1, 1},
        {"right on the first page settles", 3, 1, 400, 700, 1, 0},
        {"left on the last page settles", 3, 3, 700, 400, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openReady(c.cards, c.page);
        down(1, c.from, 300);
        move(1, c.to, 300);
        // The strip moves by the finger's travel from the page it rests on: 400 to 570 on page 2
        // gives -512 + 170 = -342.
        EXPECT_FLOAT_EQ(strip->getPositionX(), pageX(c.page) + (c.to - c.from)) << "follows the finger";
        up(1, c.to, 300);
        EXPECT_EQ(strip->getCurrentPage(), c.expectedPage);
        EXPECT_EQ(pageSounds(), c.sounds);
        // The strip is ready again straight after the release, before the slide to the page has
        // finished.
        EXPECT_EQ(strip->getTouchState(), ScrollLayer::kReady);
        step(kFramesPastAPageMove);
        EXPECT_FLOAT_EQ(strip->getPositionX(), pageX(c.expectedPage));
        EXPECT_EQ(Which_Page, c.expectedPage);
    }
}

TEST_F(ScrollLayerTest, WhichPageFollowsSettledPagesNotDrags) {
    openReady(3);
    LogLines log;
    swipe(600, 300);
    EXPECT_EQ(strip->getCurrentPage(), 2);
    // The current page changes at the release, but Which_Page only once the slide has ended, which
    // falls between 12 and 20 frames later.
    step(12); // 0.2 s
    EXPECT_EQ(Which_Page, 1);
    step(8);
    EXPECT_EQ(Which_Page, 2);
    EXPECT_EQ(log.count("Which Page = 2"), 1);
    EXPECT_EQ(log.count("Layer Position POSX*-512.000000,POSY*0.000000"), 1);

    down(1, 600, 300);
    // Drags from -512 by -500 to -1012, almost at page 3, and holds. However near the strip comes,
    // a finger that is still down settles nothing.
    move(1, 100, 300);
    step(60);
    EXPECT_FLOAT_EQ(strip->getPositionX(), -1012);
    EXPECT_EQ(Which_Page, 2);

    // Leaving the level map mid-drag keeps the last settled page.
    eng::Director::instance().replaceScene(eng::Scene::create());
    step(2);
    EXPECT_EQ(Which_Page, 2);
}

// Steps through the opening in stages: in flight after 1 s, landed but locked at 3.25 s, ready at
// 3.58 s. The same swipe is sent at each stage and turns the page only at the last.
TEST_F(ScrollLayerTest, FirstVisitFliesInAndLocksDragsForThreeAndAHalfSeconds) {
    open(3, true);
    EXPECT_FLOAT_EQ(strip->getPositionX(), -5700);
    EXPECT_EQ(strip->getTouchState(), ScrollLayer::kLocked);

    step(60);
    const float flying = strip->getPositionX();
    EXPECT_GT(flying, -5700);
    EXPECT_LT(flying, 0);
    swipe(700, 200);
    EXPECT_EQ(strip->getCurrentPage(), 1);

    step(135); // 3.25 s: landed, still locked
    EXPECT_FLOAT_EQ(strip->getPositionX(), 0);
    swipe(700, 200);
    EXPECT_EQ(strip->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(strip->getPositionX(), 0) << "a locked strip does not follow the finger";
    // The centre of the window lies on card 1, which has landed there by now.
    down(2, 512, 400);
    up(2, 512, 400);
    EXPECT_EQ(fired[0], 1) << "taps still reach the cards";
    EXPECT_EQ(pageSounds(), 0);

    step(20); // 3.58 s
    EXPECT_EQ(strip->getTouchState(), ScrollLayer::kReady);
    swipe(700, 200);
    EXPECT_EQ(strip->getCurrentPage(), 2);
    EXPECT_EQ(pageSounds(), 1);
}

TEST_F(ScrollLayerTest, LaterVisitsOpenOnTheLastSettledPage) {
    open(5, false, 3);
    EXPECT_FLOAT_EQ(strip->getPositionX(), -1024);
    EXPECT_EQ(strip->getCurrentPage(), 3);
    EXPECT_EQ(strip->getTouchState(), ScrollLayer::kNotSetUp);
    swipe(700, 200);
    EXPECT_EQ(strip->getCurrentPage(), 3) << "not ready for the first 0.1 s";
    step(8);
    swipe(700, 200);
    EXPECT_EQ(strip->getCurrentPage(), 4);
}

TEST_F(ScrollLayerTest, ReleasesAreIgnoredWhileTheLanguagePopUpIsOpen) {
    openReady(3);
    down(1, 600, 300);
    move(1, 300, 300);
    // Set in mid-drag, with the strip at -300. From here on neither the move nor the release has
    // an effect, so the strip stays in the dragging state.
    islanguageopen = true;
    move(1, 100, 300);
    up(1, 100, 300);
    step(kFramesPastAPageMove);
    EXPECT_FLOAT_EQ(strip->getPositionX(), -300) << "neither followed nor settled";
    EXPECT_EQ(strip->getTouchState(), ScrollLayer::kDragging);
    EXPECT_EQ(pageSounds(), 0);

    // The drag is still under way: the next touch carries it on from page 1.
    islanguageopen = false;
    down(2, 600, 300);
    move(2, 400, 300);
    // Measured from page 1 and the new finger's start, 400 - 600 = -200, not added to the -300
    // left by the first drag. 200 is more than a sixth of the window, so the release turns the
    // page.
    EXPECT_FLOAT_EQ(strip->getPositionX(), -200);
    up(2, 400, 300);
    EXPECT_EQ(strip->getCurrentPage(), 2);
    EXPECT_EQ(pageSounds(), 1);
}

TEST_F(ScrollLayerTest, CentredCardIsFullSizeAndBrightOnlyWithItsStoredFlag) {
    // Card index 1 is level 2. The flag has to be stored before the map opens, and open() leaves
    // the settings alone.
    eng::UserSettings::instance().setBool("Level_2_Status", true);
    openReady(3);
    step();
    auto card = [this](int i) { return strip->getItem(i); };
    EXPECT_FLOAT_EQ(card(0)->getScale(), 1.0f);
    EXPECT_EQ(card(0)->getOpacity(), 255) << "level 1 has no flag: opacity as it was";
    EXPECT_FLOAT_EQ(card(1)->getScale(), 0.8f);
    EXPECT_EQ(card(1)->getOpacity(), 200);

    swipe(600, 300);
    // 5 frames into the slide no card is centred, so all three are small and dim.
    step(5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(card(i)->getScale(), 0.8f) << "moving: card " << i;
        EXPECT_EQ(card(i)->getOpacity(), 200) << "moving: card " << i;
    }
    step(kFramesPastAPageMove);
    EXPECT_FLOAT_EQ(card(1)->getScale(), 1.0f);
    // A centred card with its flag stored gets 250, which tells it apart from the 255 of a card
    // whose opacity was never touched.
    EXPECT_EQ(card(1)->getOpacity(), 250);
    EXPECT_FLOAT_EQ(card(0)->getScale(), 0.8f);

    swipe(300, 600);
    step(kFramesPastAPageMove);
    EXPECT_FLOAT_EQ(card(0)->getScale(), 1.0f);
    // Coming back to the centre restores the size, but without a stored flag nothing raises the
    // opacity again.
    EXPECT_EQ(card(0)->getOpacity(), 200) << "keeps the dim opacity it had while off-centre";
    EXPECT_EQ(card(1)->getOpacity(), 200);
}

TEST_F(ScrollLayerTest, TapRuleFiresOnlyForShortTravelInsideTheTapBox) {
    struct Case {
        float began;
        std::vector<float> moves;
        float endX, endY;
        bool fires;
    };
    // The centred card (page 2) from its middle; every release lands in
    // the tap box unless its y or x says otherwise.
    const Case cases[] = {
        {512, {}, 512, 400, true},
        {512, {}, 512, 570, false},
        {512, {}, 512, 569, true},
        {512, {}, 512, 187, false},
        {512, {}, 512, 188, true},
        {512, {}, 276, 400, false},
        {512, {}, 277, 400, true},  // pages on as well: no move was seen
        {512, {}, 758, 400, false},
        {512, {520}, 526, 400, true},
        {512, {520}, 527, 400, false},
        {512, {500}, 498, 400, true},
        {512, {500}, 497, 400, false},
        {512, {500}, 600, 400, true},  // left, then released to the right
        {512, {540}, 400, 400, true},  // right, then released to the left
        {512, {540, 512}, 560, 400, true},  // back to the start x
        {512, {540, 530}, 530, 400, false},
    };
    for (const Case& c : cases) {
        std::string moves;
        for (float m : c.moves) moves += " " + std::to_string(static_cast<int>(m));
        SCOPED_TRACE("began " + std::to_string(static_cast<int>(c.began)) + " moved" + moves + " ended " +
                     std::to_string(static_cast<int>(c.endX)) + "," + std::to_string(static_cast<int>(c.endY)));
        // Reopens the map for each case, so the tap counters and the page start afresh.
        openReady(3, 2);
        down(1, c.began, 400);
        for (float m : c.moves) move(1, m, 400);
        up(1, c.endX, c.endY);
        EXPECT_EQ(fired[1], c.fires ? 1 : 0);
        EXPECT_EQ(fired[0] + fired[2], 0);
    }
}

TEST_F(ScrollLayerTest, TapFiresTheCardTheFingerSlidOnto) {
    // A touch above the touch rectangle does not drag, so the finger can
    // slide from card 3 onto card 2 over their overlap.
    openReady(3, 2);
    // On page 2, card 2 spans x 250 to 774 and card 3 starts at 762, so 765 is in the overlap. y =
    // 590 is below the cards' top at 609 but above the touch rectangle's 580.
    down(1, 765, 590);
    move(1, 700, 590);
    // This release is 10 to the left of the start and inside the tap box, so the tap rule is met,
    // for the card now under the finger.
    up(1, 755, 560);
    EXPECT_EQ(fired[1], 1);
    EXPECT_EQ(fired[2], 0);
    EXPECT_EQ(strip->getCurrentPage(), 2);
}

TEST_F(ScrollLayerTest, CardTouchesAreSwallowedOthersReachTheScene) {
    // Stands in for the scene behind the strip and counts the touches that get through to it.
    struct Counter : eng::Layer {
        bool init() override {
            if (!Layer::init()) return false;
            setTouchEnabled(true);
            return true;
        }
        void touchesBegan(const eng::TouchSet& t) override { began += static_cast<int>(t.size()); }
        int began = 0;
    };
    openReady(3);
    auto* sceneTouches = eng::createWith<Counter>();
    map->addChild(sceneTouches);
    down(1, 512, 400);
    up(1, 512, 400);
    EXPECT_EQ(sceneTouches->began, 0);
    EXPECT_EQ(fired[0], 1);
    // y = 700 is above the cards, which end at 609, so no card claims this touch.
    down(2, 512, 700);
    up(2, 512, 700);
    EXPECT_EQ(sceneTouches->began, 1);
}

TEST_F(ScrollLayerTest, KeepsTheFirstHundredCards) {
    // Has to be in place before the strip is created, as the two errors are logged during
    // creation.
    LogLines log;
    eng::RefArray* array = eng::RefArray::create();
    // A plain node in front of 101 menu items: it is refused and takes up no place, so the strip
    // holds the first 100 items and only the last one is left out. The first card is therefore the
    // array's second entry.
    array->add(eng::Node::create());
    for (int i = 0; i < 101; ++i) array->add(eng::MenuItem::create());
    eng::Ref* first = array->at(1);
    isScrollLayerFirstTime = 1;
    ScrollLayer* big = ScrollLayer::create(array, eng::Rect(10, 80, 1024, 500));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->getItemCount(), 100);
    EXPECT_EQ(big->getItem(0), first);
    EXPECT_EQ(big->getMenu()->getChildrenCount(), 100u);
    // Cards are placed one page apart, not one card width: 99 * 512 = 50688.
    EXPECT_FLOAT_EQ(big->getItem(99)->getPositionX(), 99 * 512);
    EXPECT_EQ(log.errorsContaining("not a menu item"), 1);
    EXPECT_EQ(log.errorsContaining("the rest are left out"), 1);
}

} // namespace
