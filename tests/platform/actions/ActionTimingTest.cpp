// When actions finish and how time flows through sequences and repeats, with
// fixed 1/60 s frames (and a few long frames where the carry matters).
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseIn.h"
#include "platform/actions/Hide.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/actions/Speed.h"
#include "platform/actions/TargetedAction.h"
#include "tests/platform/actions/ActionTestSupport.h"

#include <functional>
#include <vector>

namespace {

using actions_test::ActionTest;
using eng::Vec2;

class ActionTimingTest : public ActionTest {
protected:
    // A call-back that notes the frame it ran in.
    eng::CallFunc* mark() {
        // Reads the frame counter when the call-back runs, not when it is built. Several marks
        // made in one frame therefore hold the same number.
        return eng::CallFunc::create([this] { marks.push_back(eng::Director::instance().getFrameCount()); });
    }
    std::vector<uint64_t> marks;
};

// One row of the timing table. `make` is handed a second node, which the targeted row drives while
// the action itself runs on the first; the other rows ignore it.
struct TimingCase {
    const char* name;
    std::function<eng::Action*(eng::Node* other)> make;
    int frames; // the frame on which the action finishes
};

TEST_F(ActionTimingTest, ActionsFinishOnTheFrameTheirTimeRunsOut) {
    // The expected count is the duration times 60, and never less than 1, since even an action of
    // no time needs one step to run. A speed divides the duration: 1 s at 2 is 30 frames, and at
    // 0.5 it is 120. An ease changes the progress and not the length, so 0.5 s stays 30.
    const TimingCase cases[] = {
        {"zero delay", [](eng::Node*) { return eng::DelayTime::create(0); }, 1},
        {"instant", [](eng::Node*) { return eng::Hide::create(); }, 1},
        {"zero-duration move", [](eng::Node*) { return eng::MoveTo::create(0, Vec2(5, 5)); }, 1},
        {"one frame", [](eng::Node*) { return eng::DelayTime::create(1.0 / 60); }, 1},
        {"0.1 s", [](eng::Node*) { return eng::DelayTime::create(0.1); }, 6},
        {"0.5 s given as a float", [](eng::Node*) { return eng::DelayTime::create(0.5f); }, 30},
        {"1 s move", [](eng::Node*) { return eng::MoveBy::create(1.0, Vec2(1, 1)); }, 60},
        {"two quarter seconds", [](eng::Node*) {
             return eng::Sequence::create({eng::DelayTime::create(0.25), eng::DelayTime::create(0.25)});
         }, 30},
        {"four half frames", [](eng::Node*) {
             // Two half frames fit into each step, so four of them take 2 frames. A sequence that
             // started at most one step per frame would need 4.
             const double half = 1.0 / 120;
             return eng::Sequence::create({eng::DelayTime::create(half), eng::DelayTime::create(half),
                                           eng::DelayTime::create(half), eng::DelayTime::create(half)});
         }, 2},
        {"ten zero delays", [](eng::Node*) {
             std::vector<eng::Action*> steps;
             // Steps of no time must all run in the same frame, however many follow each other.
             for (int i = 0; i < 10; ++i) steps.push_back(eng::DelayTime::create(0));
             return eng::Sequence::create(steps);
         }, 1},
        {"empty sequence", [](eng::Node*) { return eng::Sequence::create(std::vector<eng::Action*>{}); }, 1},
        {"repeat 5 x 0.1 s", [](eng::Node*) { return eng::Repeat::create(eng::DelayTime::create(0.1), 5); }, 30},
        {"repeat 0 times", [](eng::Node*) { return eng::Repeat::create(eng::DelayTime::create(0.1), 0); }, 1},
        {"spawn lasts as long as its longest", [](eng::Node*) {
             return eng::Spawn::create(eng::DelayTime::create(0.2), eng::DelayTime::create(0.5));
         }, 30},
        {"double speed", [](eng::Node*) { return eng::Speed::create(eng::DelayTime::create(1.0), 2); }, 30},
        {"half speed", [](eng::Node*) { return eng::Speed::create(eng::DelayTime::create(1.0), 0.5f); }, 120},
        {"eased", [](eng::Node*) { return eng::EaseIn::create(eng::DelayTime::create(0.5), 2); }, 30},
        {"targeted", [](eng::Node* other) { return eng::TargetedAction::create(other, eng::DelayTime::create(0.5)); },
         30},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* n = addNode();
        eng::Node* other = addNode();
        n->runAction(c.make(other));
        // Also guards against rounding: thirty additions of 1/60 s may fall just short of 0.5, and
        // the action must still end on frame 30 and not on 31. An action that never ends gives -1
        // and fails too.
        EXPECT_EQ(framesUntilIdle(n), c.frames);
        n->removeFromParent();
        other->removeFromParent();
    }
}

TEST_F(ActionTimingTest, CallBacksBetweenDelaysFireOnTheFrameTheirTimeComes) {
    eng::Node* n = addNode();
    n->runAction(eng::Sequence::create({mark(), eng::DelayTime::create(0.1), mark(), eng::DelayTime::create(0), mark(),
                                        eng::DelayTime::create(0.25), mark()}));
    EXPECT_TRUE(marks.empty()) << "nothing runs before the first step";
    // Runs nine frames past the last expected mark on frame 21, so a call-back that fired late or
    // twice would show up in the list.
    step(30);
    // 0, 0.1 (twice: the zero delay takes no frame) and 0.35 s.
    EXPECT_EQ(marks, (std::vector<uint64_t>{1, 6, 6, 21}));
}

TEST_F(ActionTimingTest, LeftoverTimeCarriesIntoTheNextStep) {
    eng::Node* n = addNode();
    n->runAction(eng::Sequence::create(eng::MoveBy::create(0.5, Vec2(100, 0)), eng::MoveBy::create(0.5, Vec2(0, 100))));
    // 0.3 of 0.5 s is 60 % of the first move, so x is 60 and the second move hasn't begun.
    stepBy(0.3f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
    EXPECT_EQ(n->getPositionY(), 0);
    stepBy(0.3f); // 0.5 s ends the first move; 0.1 s goes to the second
    EXPECT_EQ(n->getPositionX(), 100);
    // The leftover 0.1 s is a fifth of the second move, hence y = 20. Dropping it at the change of
    // step would leave y at 0.
    EXPECT_FLOAT_EQ(n->getPositionY(), 20);
    stepBy(0.4f);
    EXPECT_EQ(n->getPosition(), Vec2(100, 100));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ZeroDurationStepsTakeNoFrameAndByStepsMeasureFromWhereTheyStart) {
    eng::Node* n = addNode();
    // All three steps begin within one frame. The last must read its start position when its turn
    // comes: from 50 it gets 30 * (1/60) / 0.5 = 1 and reaches 51, while a start read when the
    // sequence began would give 1.
    n->runAction(eng::Sequence::create({eng::Place::create(Vec2(10, 10)), eng::MoveTo::create(0, Vec2(50, 50)),
                                        eng::MoveBy::create(0.5, Vec2(30, 0))}));
    step();
    // The move-by started at (50, 50) within the first frame and got its 1/60 s.
    EXPECT_FLOAT_EQ(n->getPositionX(), 50 + 30 * (1.0f / 60) / 0.5f);
    EXPECT_EQ(n->getPositionY(), 50);
}

TEST_F(ActionTimingTest, ALongFrameFiresEveryRoundItCrosses) {
    eng::Node* n = addNode();
    int rounds = 0;
    auto count = [&rounds] { return eng::CallFunc::create([&rounds] { ++rounds; }); };
    n->runAction(eng::Repeat::create(eng::Sequence::create({eng::DelayTime::create(0.1), count()}), 5));
    // One frame crosses the round ends at 0.1, 0.2 and 0.3 s, so the call-back fires three times.
    // The remaining 0.05 s goes into the fourth round.
    stepBy(0.35f);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    // This frame has time for ten more rounds, but just two are left of the five.
    stepBy(1.0f);
    EXPECT_EQ(rounds, 5) << "no more than the repeat count";
    EXPECT_EQ(n->numberOfRunningActions(), 0u);

    int forever = 0;
    eng::Node* m = addNode();
    m->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(0.1, Vec2(1, 0)), eng::CallFunc::create([&forever] { ++forever; })})));
    // Three rounds end at x = 3, and half of the fourth adds 0.5. If each round returned to the
    // first start position, x would be 0.5.
    stepBy(0.35f);
    EXPECT_EQ(forever, 3);
    // Each round starts from where the last one ended.
    EXPECT_FLOAT_EQ(m->getPositionX(), 3.5f);
}

TEST_F(ActionTimingTest, RepeatLeavesItsLeftoverToTheNextStep) {
    eng::Node* n = addNode();
    n->runAction(eng::Sequence::create(
        {eng::Repeat::create(eng::DelayTime::create(0.1), 2), eng::MoveBy::create(1.0, Vec2(100, 0))}));
    // The two rounds use 0.2 s, and the other 0.3 s goes to the move: 0.3 * 100 = 30.
    stepBy(0.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
}

// A round that takes no time never uses up the frame, so repeating until the time is gone would
// not end. Such an action gets one round per frame.
TEST_F(ActionTimingTest, AnEndlessRoundOfNoTimeRunsOncePerFrame) {
    eng::Node* n = addNode();
    int calls = 0;
    n->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::Place::create(Vec2(1, 1)), eng::CallFunc::create([&calls] { ++calls; })})));
    step(5);
    EXPECT_EQ(calls, 5);
    // The length of the frame makes no difference here: even 10 s adds a single round.
    stepBy(10.0f);
    EXPECT_EQ(calls, 6);
}

TEST_F(ActionTimingTest, SequenceMayEndInAnEndlessStep) {
    eng::Node* n = addNode();
    int calls = 0;
    n->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.1),
         eng::RepeatForever::create(eng::Sequence::create(
             {eng::DelayTime::create(0.1), eng::CallFunc::create([&calls] { ++calls; })}))}));
    // The first call is due at 0.2 s, after the outer delay and one inner delay, which makes it
    // frame 12.
    step(11);
    EXPECT_EQ(calls, 0);
    step(1); // 0.2 s
    EXPECT_EQ(calls, 1);
    // Sixty frames are 1 s, or ten more rounds of 0.1 s. The total is exactly 11 only if the
    // endless step doesn't lose a little time at each round end.
    step(60);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, SpeedCanChangeWhileTheActionRuns) {
    eng::Node* n = addNode();
    // The pointer is kept so that the speed can be changed while the node is running the action.
    auto* fast = eng::Speed::create(eng::MoveBy::create(1.0, Vec2(60, 0)), 1);
    n->runAction(fast);
    step(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    // Speed 0 freezes the move without ending it: thirty frames pass and x stays at 30.
    fast->setSpeed(0);
    step(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    // Ten frames at speed 3 are 10 * 3 / 60 = 0.5 s, the half that was left. A new speed must
    // affect only the time still to come and not rescale what has already run.
    fast->setSpeed(3);
    step(10); // 0.5 s of the move's time
    EXPECT_EQ(n->getPositionX(), 60);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RotateToTurnsTheShortWay) {
    eng::Node* n = addNode();
    n->setRotation(350);
    // The plain difference is -340 degrees, so the short way is +20 through 360. Half way the node
    // holds 360, not 0 and not 180, and at the end the value is the 10 that was asked for, not
    // 370.
    n->runAction(eng::RotateTo::create(0.5, 10));
    step(15);
    EXPECT_NEAR(n->getRotation(), 360, 0.01);
    step(15);
    EXPECT_EQ(n->getRotation(), 10);

    n->setRotation(10);
    // Just past the half turn: from 10 down to -170.5 is 180.5 degrees, so the other way round,
    // +179.5, is shorter. After 15 of 30 frames the rotation is 10 + 89.75 = 99.75.
    n->runAction(eng::RotateTo::create(0.5, -170.5f));
    step(15);
    EXPECT_NEAR(n->getRotation(), 10 + 179.5f / 2, 0.01);
}

} // namespace
