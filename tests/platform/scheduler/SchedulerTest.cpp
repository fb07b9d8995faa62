/*
 * Checks when scheduled callbacks run, using a layer whose callbacks write to a log. The fixture's
 * step() advances the engine by frames, and the tests then compare the log or the recorded frame
 * times. Timers belong to a node: they wait until it enters the running scene and are dropped when
 * it leaves.
 */
#include "platform/scene/Layer.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using testing_support::EngineFixture;

struct Clock : eng::Layer {
    // Points at the fixture's list and must be set before the first callback, as a(), b() and
    // update() use it unchecked.
    std::vector<std::string>* log = nullptr;
    std::vector<float> ticks;
    void a(float) { log->push_back("a"); }
    void b(float) { log->push_back("b"); }
    void tick(float dt) { ticks.push_back(dt); }
    void update(float) override { log->push_back("update"); }
};

class SchedulerTest : public EngineFixture {
protected:
    Clock* addClock() {
        auto* c = eng::createWith<Clock>();
        c->log = &log;
        scene->addChild(c);
        return c;
    }
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, UpdatesRunBeforeTimersAndTimersFireInSchedulingOrder) {
    Clock* c = addClock();
    c->scheduleOnce(&Clock::b, 0);
    c->scheduleOnce(&Clock::a, 0);
    // Requested last, yet it runs first. The two timers then fire as they were scheduled, b before
    // a.
    c->scheduleUpdate();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "b", "a"}));
}

TEST_F(SchedulerTest, AskingAgainForAPendingOneShotKeepsItsPendingTime) {
    Clock* c = addClock();
    c->scheduleOnce(&Clock::a, 1.0f);
    step(6); // 0.1 s
    c->scheduleOnce(&Clock::a, 1.0f);
    // 6 + 53 = 59 frames, just short of one second. The next two pass it, whereas a restarted
    // timer would wait until about frame 66.
    step(53);
    EXPECT_TRUE(log.empty());
    step(2); // the first request's second has passed
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    step(120);
    EXPECT_EQ(log.size(), 1u) << "one burst only";
    // Fired, so no longer pending: asking again schedules anew.
    EXPECT_FALSE(c->isScheduled(&Clock::a));
    c->scheduleOnce(&Clock::a, 0);
    step();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SchedulerTest, TimerStartedDuringFrameKFirstAdvancesOnFrameKPlusOne) {
    Clock* c = addClock();
    c->scheduleKeyed("starter", [c](float) { c->schedule(&Clock::tick, 0); }, 0, 0, 0);
    step(); // frame 1: the starter fires and schedules tick
    EXPECT_TRUE(c->ticks.empty());
    step(); // frame 2: tick advances with frame 2's time
    ASSERT_EQ(c->ticks.size(), 1u);
    // One frame's time, not two: the frame in which the timer was started does not count.
    EXPECT_FLOAT_EQ(c->ticks[0], kDt);
}

TEST_F(SchedulerTest, RepeatingTimerFiresForEveryCrossedInterval) {
    Clock* c = addClock();
    c->schedule(&Clock::a, 0.1f);
    // A single long frame crosses 0.1, 0.2 and 0.3, so the timer fires three times within it.
    eng::Director::instance().mainLoop(0.35f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(SchedulerTest, LeavingTheSceneCancelsTimers) {
    Clock* c = addClock();
    c->scheduleOnce(&Clock::a, 0.5f);
    eng::Director::instance().replaceScene(eng::Scene::create());
    step(60);
    EXPECT_TRUE(log.empty());
}

TEST_F(SchedulerTest, TimersOfANodeOffStageWaitUntilItEnters) {
    auto* c = eng::createWith<Clock>();
    c->log = &log;
    // No parent owns the node yet, so this reference keeps it alive through the steps until the
    // matching release.
    c->retain();
    c->scheduleOnce(&Clock::a, 0);
    step(3);
    EXPECT_TRUE(log.empty());
    scene->addChild(c);
    step();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    c->release();
}

} // namespace
