/*
 * Checks in which order touch handlers are asked and which of them hear the rest of a touch. Probe
 * layers with chosen mode, priority, swallowing and claiming append a line to one shared log
 * whenever a callback reaches them. The tests send touches through the fixture or straight to the
 * director, then compare the log with the exact sequence expected. Since the order of registration
 * affects the result, the order of the add calls is part of each set-up.
 */
#include "platform/scene/Layer.h"
#include "platform/touch/TouchDispatcher.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using testing_support::EngineFixture;

// Shared by the probes so that calls to different layers end up in one sequence.
std::vector<std::string> g_log;

struct Probe : eng::Layer {
    std::string name;
    // Returned from touchBegan. A targeted probe that answers false gets no moved or ended call
    // for that touch.
    bool claim = true;
    // Runs inside touchBegan, after the log entry and before the claim is returned, so a test can
    // change the scene in mid-dispatch.
    std::function<void()> onBegan;
    bool init(std::string n, bool targeted, int priority, bool swallow, bool claims) {
        if (!Layer::init()) return false;
        name = std::move(n);
        claim = claims;
        // Mode, priority and swallowing are set before touch is switched on, so the layer never
        // takes part with default values.
        setTouchMode(targeted ? TouchMode::OneByOne : TouchMode::AllAtOnce);
        setTouchPriority(priority);
        setSwallowsTouches(swallow);
        setTouchEnabled(true);
        return true;
    }
    bool touchBegan(eng::Touch*) override {
        g_log.push_back(name + ":began");
        if (onBegan) onBegan();
        return claim;
    }
    void touchMoved(eng::Touch*) override { g_log.push_back(name + ":moved"); }
    void touchEnded(eng::Touch*) override { g_log.push_back(name + ":ended"); }
    // The size of the set is logged as well, so one call with two touches would read "set-began2"
    // and differ from two calls with one touch.
    void touchesBegan(const eng::TouchSet& s) override { g_log.push_back(name + ":set-began" + std::to_string(s.size())); }
    void touchesMoved(const eng::TouchSet&) override { g_log.push_back(name + ":set-moved"); }
    void touchesEnded(const eng::TouchSet&) override { g_log.push_back(name + ":set-ended"); }
};

class TouchDispatcherTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The log is a global and outlives each test, so entries of the previous test have to go.
        g_log.clear();
    }
    Probe* add(std::string n, bool targeted, int priority, bool swallow, bool claims = true) {
        auto* p = eng::createWith<Probe>(std::move(n), targeted, priority, swallow, claims);
        scene->addChild(p);
        return p;
    }
};

TEST_F(TouchDispatcherTest, LowerPriorityFirstAndLaterRegistrationFirstOnEqualPriority) {
    add("zero", true, 0, false);
    add("early", true, -128, false);
    add("late", true, -128, false);
    add("strip", true, -150, false);
    down(1, 10, 10);
    EXPECT_EQ(g_log, (std::vector<std::string>{"strip:began", "late:began", "early:began", "zero:began"}));
}

TEST_F(TouchDispatcherTest, SwallowedTouchReachesNoLaterHandlerAndOnlyClaimantsSeeTheRest) {
    add("menu", true, -128, true);
    add("scene", false, 0, false);
    // Added last but asked first, because -200 is the lowest priority. It refuses, so the touch
    // goes on to the menu, which claims and swallows it before the scene layer is reached.
    add("refuser", true, -200, false, false);
    down(1, 10, 10);
    move(1, 20, 20);
    up(1, 20, 20);
    EXPECT_EQ(g_log, (std::vector<std::string>{"refuser:began", "menu:began", "menu:moved", "menu:ended"}));
}

TEST_F(TouchDispatcherTest, StandardHandlersGetUnswallowedTouchesAfterEveryTargetedOne) {
    add("scene", false, 0, false);
    add("panel", true, 0, false);
    down(1, 10, 10);
    move(1, 12, 12);
    up(1, 12, 12);
    EXPECT_EQ(g_log, (std::vector<std::string>{"panel:began", "scene:set-began1", "panel:moved", "scene:set-moved",
                                               "panel:ended", "scene:set-ended"}));
}

TEST_F(TouchDispatcherTest, RemovingAHandlerDuringDispatchIsSafe) {
    Probe* victim = add("victim", true, 10, false);
    Probe* first = add("first", true, 0, false);
    // At priority 10 the victim's turn comes after the one at 0, so it is removed while the same
    // touch is still being handed round. The log must then hold no entry for it.
    first->onBegan = [victim] { victim->removeFromParent(); };
    down(1, 10, 10);
    step();
    EXPECT_EQ(g_log, std::vector<std::string>{"first:began"});
}

TEST_F(TouchDispatcherTest, TouchKeepsIdentityAndConvertsViewToDesignSpace) {
    struct Keeper : Probe {
        std::vector<eng::Touch*> seen;
        std::vector<eng::Vec2> where;
        bool touchBegan(eng::Touch* t) override {
            seen.push_back(t);
            where.push_back(t->getLocation());
            return true;
        }
        void touchEnded(eng::Touch* t) override {
            seen.push_back(t);
            where.push_back(t->getPreviousLocation());
        }
    };
    // The frame is now twice the 1024 x 768 design size, and y is flipped. The touch at (200, 100)
    // becomes (100, 768 - 50) = (100, 718). The lift at (400, 300) would be (200, 618), but its
    // previous location is still (100, 718).
    eng::Director::instance().setFrameSize(2048, 1536);
    auto* k = eng::createWith<Keeper>("k", true, 0, false, true);
    scene->addChild(k);
    eng::Director::instance().handleTouchesBegin({7}, {eng::Vec2(200, 100)});
    eng::Director::instance().handleTouchesEnd({7}, {eng::Vec2(400, 300)});
    ASSERT_EQ(k->seen.size(), 2u);
    EXPECT_EQ(k->seen[0], k->seen[1]);
    EXPECT_EQ(k->where[0], eng::Vec2(100, 718));
    EXPECT_EQ(k->where[1], eng::Vec2(100, 718));
}

TEST_F(TouchDispatcherTest, OddSequencesAreHarmless) {
    add("scene", false, 0, false);
    move(3, 1, 1); // never went down
    up(3, 1, 1);
    down(1, 5, 5);
    down(1, 6, 6); // lost lift: the first is cancelled, the second begins
    up(1, 6, 6);
    EXPECT_EQ(eng::Director::instance().activeTouchCount(), 0u);
    // The first entry comes from the first down, which shows that the stray move and lift before
    // it logged nothing.
    EXPECT_EQ(g_log.front(), "scene:set-began1");
}

} // namespace
