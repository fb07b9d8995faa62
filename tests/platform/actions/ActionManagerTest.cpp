// Running, ordering and stopping actions through the nodes and the manager,
// including call-backs that stop their own action or free their own node.
#include "platform/actions/ActionManager.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/CallFuncN.h"
#include "platform/actions/CallFuncND.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateBy.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/actions/TargetedAction.h"
#include "platform/actions/TintTo.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/RefPtr.h"
#include "tests/platform/actions/ActionTestSupport.h"

#include <string>
#include <vector>

namespace {

using actions_test::ActionTest;
using eng::Vec2;

// A node that says when it is freed.
struct Watched : eng::Node {
    // Points to a flag owned by the test, which must outlive the node because the destructor
    // writes through it. Null means nobody is watching, as for a node that is still alive when the
    // test body ends.
    bool* freed = nullptr;
    ~Watched() override {
        if (freed) *freed = true;
    }
};

class ActionManagerTest : public ActionTest {
protected:
    // The word is captured by value because the call-back runs in a later step, when the argument
    // is gone. The fixture is captured through `this`, so the note lands in the log of the running
    // test.
    eng::CallFunc* note(std::string word) {
        return eng::CallFunc::create([this, word] { log.push_back(word); });
    }
    // The flag is set before the node joins the scene. The caller gets a plain pointer that keeps
    // nothing alive, so after removal it may dangle and the flag is what to look at.
    Watched* addWatched(bool* freed) {
        auto* n = eng::createWith<Watched>();
        n->freed = freed;
        scene->addChild(n);
        return n;
    }
    std::vector<std::string> log;
};

TEST_F(ActionManagerTest, ActionsOfOneNodeStepInTheOrderTheyWereStarted) {
    eng::Node* n = addNode();
    // Both delays of 0.05 s run out on frame 3, while the bare note fires on frame 1. The words
    // are started as b, then a, so the expected order can come from start order but not from
    // sorting.
    n->runAction(eng::Sequence::create({eng::DelayTime::create(0.05), note("b")}));
    n->runAction(eng::Sequence::create({eng::DelayTime::create(0.05), note("a")}));
    n->runAction(note("c"));
    step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));

    // Two actions on one property: the later one is applied last and wins.
    n->runAction(eng::MoveTo::create(0.5, Vec2(100, 0)));
    n->runAction(eng::MoveTo::create(0.5, Vec2(0, 100)));
    step(30);
    EXPECT_EQ(n->getPosition(), Vec2(0, 100));
}

// Each move covers 60 units in 1 s, so x counts the frames the move has advanced: 0 after frame 1
// and 1 after frame 2. An action that stepped in the frame it was started would already read 1
// after frame 1.
TEST_F(ActionManagerTest, AnActionStartedDuringFrameKFirstAdvancesOnFrameKPlusOne) {
    eng::Node* n = addNode();
    eng::Node* mover = addNode();
    // Started by a call-back inside the action step of frame 1...
    n->runAction(eng::CallFunc::create([mover] { mover->runAction(eng::MoveBy::create(1.0, Vec2(60, 0))); }));
    // ...and by a timer of frame 1, which runs after the actions.
    eng::Node* other = addNode();
    n->scheduleKeyed("start", [other](float) { other->runAction(eng::MoveBy::create(1.0, Vec2(60, 0))); }, 0, 0, 0);
    step();
    EXPECT_EQ(mover->getPositionX(), 0);
    EXPECT_EQ(other->getPositionX(), 0);
    step();
    EXPECT_FLOAT_EQ(mover->getPositionX(), 1);
    EXPECT_FLOAT_EQ(other->getPositionX(), 1);
    // Between frames (a touch handler, say) belongs to the next frame.
    eng::Node* late = addNode();
    late->runAction(eng::MoveBy::create(1.0, Vec2(60, 0)));
    step();
    EXPECT_FLOAT_EQ(late->getPositionX(), 1);
}

TEST_F(ActionManagerTest, StopAllByActionAndByTag) {
    eng::Node* n = addNode();
    eng::Action* move = n->runAction(eng::MoveBy::create(1.0, Vec2(60, 0)));
    eng::Action* turn = n->runAction(eng::RotateBy::create(1.0, 60));
    eng::Action* grow = eng::ScaleTo::create(1.0, 2);
    // The tag is set before the action is started, and the lookups below then find it through the
    // node.
    grow->setTag(7);
    n->runAction(grow);
    EXPECT_EQ(n->numberOfRunningActions(), 3u);
    EXPECT_EQ(n->getActionByTag(7), grow);
    EXPECT_EQ(n->getActionByTag(8), nullptr);
    step(6);

    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    n->stopAction(turn);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    // Taken right after the stop, six frames in. Comparing against these later shows that a
    // stopped action neither goes on nor jumps to its end value.
    const float scale = n->getScale(), rotation = n->getRotation();
    step(6);
    EXPECT_EQ(n->getScale(), scale);
    EXPECT_EQ(n->getRotation(), rotation);
    // The one action left has advanced in all 12 frames at 1 unit each, so stopping its neighbours
    // cost it no step.
    EXPECT_FLOAT_EQ(n->getPositionX(), 12);

    n->stopAllActions();
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    step(6);
    EXPECT_FLOAT_EQ(n->getPositionX(), 12);
    (void)move;
}

TEST_F(ActionManagerTest, SeveralActionsAtOnceOnOneNodeAllReachTheirEnds) {
    eng::Node* n = addNode();
    n->setPosition(740.67f, 977.63f);
    n->runAction(eng::MoveTo::create(0.5, Vec2(31.35f, 139.26f)));
    n->runAction(eng::ScaleTo::create(0.3, 0.27f, 0.66f));
    n->runAction(eng::RotateBy::create(0.7, 90));
    n->runAction(eng::FadeTo::create(0.2, 253));
    n->runAction(eng::TintTo::create(0.1, 1, 2, 3));
    // The longest action sets the count: 0.7 s is 42 frames. The others end on frames 30, 18, 12
    // and 6, and removing them must not make the rest skip a step.
    EXPECT_EQ(framesUntilIdle(n), 42);
    EXPECT_EQ(n->getPosition(), Vec2(31.35f, 139.26f));
    EXPECT_EQ(n->getScaleX(), 0.27f);
    EXPECT_EQ(n->getScaleY(), 0.66f);
    EXPECT_EQ(n->getRotation(), 90);
    EXPECT_EQ(n->getOpacity(), 253);
    EXPECT_EQ(n->getColor(), (eng::Color3B{1, 2, 3}));
}

TEST_F(ActionManagerTest, CallBacksGetTheirNodeAndData) {
    eng::Node* n = addNode();
    int data = 0;
    eng::Node* seenN = nullptr;
    eng::Node* seenND = nullptr;
    void* seenData = nullptr;
    // Both steps are instant, so one frame runs them. The lambdas write to locals by reference,
    // which is fine as long as the step happens before the test returns.
    n->runAction(eng::Sequence::create({eng::CallFuncN::create([&](eng::Node* node) { seenN = node; }),
                                        eng::CallFuncND::create(
                                            [&](eng::Node* node, void* d) {
                                                seenND = node;
                                                seenData = d;
                                            },
                                            &data)}));
    step();
    EXPECT_EQ(seenN, n);
    EXPECT_EQ(seenND, n);
    EXPECT_EQ(seenData, &data);
}

TEST_F(ActionManagerTest, ACallBackThatStopsItsOwnSequenceEndsItThere) {
    eng::Node* n = addNode();
    // Declared before the sequence is built because the call-back needs the pointer to that same
    // sequence. It is captured by reference and read only when the call-back runs, after the
    // assignment.
    eng::Action* seq = nullptr;
    seq = eng::Sequence::create({note("first"), eng::CallFunc::create([&] {
                                     log.push_back("stop");
                                     n->stopAction(seq);
                                 }),
                                 note("never"), eng::MoveBy::create(0.1, Vec2(5, 0))});
    n->runAction(seq);
    // Ten frames are more than the 0.1 s move would need, so a sequence that carried on would show
    // both in the log and in x.
    step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "stop"}));
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallBackThatStopsEverythingAndStartsAnewHandsOver) {
    eng::Node* n = addNode();
    // The call-back drops every action of the node, including the one being stepped at that
    // moment, and then starts a new one. The new move must survive the stop and first advance on
    // the next frame.
    auto restart = eng::CallFuncN::create([&](eng::Node* node) {
        node->stopAllActions();
        node->runAction(eng::MoveBy::create(1.0, Vec2(0, 60)));
    });
    // Inside a spawn and a repeat as well as at the top of a sequence.
    n->runAction(eng::Repeat::create(
        eng::Spawn::create({eng::Sequence::create({eng::DelayTime::create(0.05), restart, note("never")}),
                            eng::MoveBy::create(0.05, Vec2(7, 0))}),
        4));
    n->runAction(eng::MoveBy::create(1.0, Vec2(60, 0))); // stopped too
    // The 0.05 s delay runs out on frame 3, which is when the call-back takes over. If anything
    // still stepped after it, x would tell: the spawn's move would end at 7 and the long move
    // would reach 3.
    step(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    step(6);
    // Frames 4 to 9 give six steps of 60 / 60 = 1 unit each.
    EXPECT_FLOAT_EQ(n->getPositionY(), 6);
    // Where the long move (started last, so it wins) left x on frame 2: nothing
    // after the call-back stepped on frame 3.
    EXPECT_FLOAT_EQ(n->getPositionX(), 2);
}

TEST_F(ActionManagerTest, ACallBackMayFreeItsOwnNode) {
    // Each shape puts a different container around the same body, and each has its own work
    // waiting after the call-back: the next step, the next round, or a sibling that moves the
    // node.
    const std::string shapes[] = {"sequence", "repeat", "forever", "spawn"};
    for (const std::string& shape : shapes) {
        SCOPED_TRACE(shape);
        bool freed = false;
        Watched* n = addWatched(&freed);
        // The scene's reference goes away here, in the middle of the node's own action step. The
        // manager has to keep the node alive until that step is over.
        auto* leave = eng::CallFuncN::create([](eng::Node* node) { node->removeFromParent(); });
        eng::ActionInterval* body = eng::Sequence::create({eng::DelayTime::create(0.05), leave, note("never")});
        eng::Action* action = body;
        if (shape == "repeat") action = eng::Repeat::create(body, 3);
        if (shape == "forever") action = eng::RepeatForever::create(body);
        if (shape == "spawn") action = eng::Spawn::create({body, eng::MoveBy::create(1, Vec2(9, 9))});
        n->runAction(action);
        // Two frames stay inside the 0.05 s delay, so the node must still exist. The third frame
        // runs the call-back.
        step(2);
        EXPECT_FALSE(freed);
        step();
        EXPECT_TRUE(freed) << "freed at the end of the step, once the manager lets go";
        // Further frames would step a leftover action of the freed node, if one had stayed
        // registered.
        step(3);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(ActionManagerTest, ATargetedActionKeepsItsNodeAliveWhileItRuns) {
    bool freed = false;
    Watched* puppet = addWatched(&freed);
    eng::Node* runner = addNode();
    auto* leave = eng::CallFuncN::create([](eng::Node* node) { node->removeFromParent(); });
    runner->runAction(eng::TargetedAction::create(
        puppet, eng::Sequence::create({eng::DelayTime::create(0.05), leave, eng::MoveBy::create(0.05, Vec2(5, 0))})));
    // Frame 3 takes the puppet off the scene. The sequence is registered on the runner, so the
    // cleanup of the puppet doesn't cancel it, and the targeted action is what keeps the node
    // alive.
    step(3);
    EXPECT_FALSE(freed);
    EXPECT_EQ(puppet->getParent(), nullptr);
    step(2);
    ASSERT_FALSE(freed);
    // The move covers 5 units in three frames, so after frames 4 and 5 x is about 3.33. It ends on
    // frame 6.
    EXPECT_GT(puppet->getPositionX(), 3) << "the rest of the sequence still drives it";
    step();
    EXPECT_TRUE(freed) << "let go once the targeted action is done";
}

TEST_F(ActionManagerTest, StoppingTheActionThatHoldsTheLastReferenceOnANodeStopsEverything) {
    // The targeted action holds the only reference on `held`; letting it go
    // frees that node, whose destructor drops its own action in the middle of
    // the stop.
    bool freed = false;
    auto* held = eng::createWith<Watched>();
    held->freed = &freed;
    held->runAction(eng::MoveBy::create(1, Vec2(1, 0)));
    eng::Node* a = addNode();
    a->runAction(eng::TargetedAction::create(held, eng::MoveBy::create(1, Vec2(5, 0))));
    // Started after the targeted action, so it is still to be dropped when the held node is freed
    // during the stop. Were it left behind, the position would keep changing in the frames below.
    a->runAction(eng::MoveBy::create(1, Vec2(0, 5)));
    step();
    ASSERT_FALSE(freed);
    a->stopAllActions();
    EXPECT_TRUE(freed);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    const Vec2 p = a->getPosition();
    step(3);
    EXPECT_EQ(a->getPosition(), p);

    // The same through the director's reset at the end of the test.
    auto* held2 = eng::createWith<Watched>();
    held2->runAction(eng::MoveBy::create(1, Vec2(1, 0)));
    a->runAction(eng::TargetedAction::create(held2, eng::MoveBy::create(1, Vec2(5, 0))));
    a->runAction(eng::MoveBy::create(1, Vec2(0, 5)));
    // The test returns with these actions still running, so teardown has to cope with the same
    // nested freeing. No flag is attached to this node, because it may be freed after the test's
    // locals are gone.
    step();
}

TEST_F(ActionManagerTest, ActionsOfANodeOffTheStageWaitAndCleanupCancelsThem) {
    // The RefPtr keeps the node alive while it has no parent, both before it is added and after
    // each removal.
    eng::RefPtr<eng::Node> n = eng::Node::create();
    n->runAction(eng::MoveBy::create(1.0, Vec2(60, 0)));
    step(3);
    EXPECT_EQ(n->getPositionX(), 0) << "not on the stage yet";
    scene->addChild(n.get());
    // Time spent off the stage doesn't count: three frames on it give 3 units, where counting the
    // earlier three as well would give 6.
    step(3);
    EXPECT_FLOAT_EQ(n->getPositionX(), 3);
    // Passing false leaves the action registered but paused, so it resumes from 3 when the node
    // comes back. The plain removeFromParent further down cancels it instead.
    n->removeFromParentAndCleanup(false);
    step(3);
    EXPECT_FLOAT_EQ(n->getPositionX(), 3) << "paused off the stage";
    scene->addChild(n.get());
    step(3);
    EXPECT_FLOAT_EQ(n->getPositionX(), 6);
    n->removeFromParent();
    EXPECT_EQ(n->numberOfRunningActions(), 0u) << "removal with cleanup cancels";
}

TEST_F(ActionManagerTest, AFreedNodeTakesItsActionsWithItAndNothingLeaks) {
    // Objects still waiting in the pool count as live. Draining first keeps them out of the
    // baseline, which would otherwise be too high.
    eng::AutoreleasePool::instance().drain();
    const int64_t baseline = eng::Ref::liveObjects();
    for (int i = 0; i < 20; ++i) {
        eng::Node* n = addNode();
        n->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveBy::create(0.1, Vec2(1, 0)), note("tick"),
                                   eng::TargetedAction::create(scene, eng::DelayTime::create(0.1))})));
        n->runAction(eng::MoveTo::create(0.05, Vec2(4, 4)));
        // Between 0 and 6 frames pass before the removal, so the nodes leave at different stages:
        // with nothing stepped yet, in the middle of both moves, after the short one ended on
        // frame 3, and around the end of the 0.1 s step.
        step(i % 7);
        n->removeFromParent();
    }
    // One more frame lets go of whatever the last removals released only for the end of a step.
    step();
    EXPECT_EQ(eng::Ref::liveObjects(), baseline);
}

TEST_F(ActionManagerTest, ATargetedActionDrivesTheOtherNode) {
    eng::Node* runner = addNode();
    eng::Node* puppet = addNode();
    runner->runAction(eng::Sequence::create({eng::TargetedAction::create(puppet, eng::MoveTo::create(0.1, Vec2(9, 9))),
                                             eng::MoveTo::create(0.1, Vec2(1, 1))}));
    // Six frames use up the 0.1 s of the targeted step. Adding up 1/60 s may overshoot by a
    // rounding error, which is passed on to the runner's own move; hence the tolerance on x.
    step(6);
    EXPECT_EQ(puppet->getPosition(), Vec2(9, 9));
    EXPECT_NEAR(runner->getPositionX(), 0, 1e-6) << "only the leftover of frame 6";
    // The inner move counts as part of the runner's action and never as one of the puppet's own.
    EXPECT_EQ(puppet->numberOfRunningActions(), 0u);
    step(6);
    EXPECT_EQ(runner->getPosition(), Vec2(1, 1));
}

TEST_F(ActionManagerTest, NullStepsAndBadArgumentsAreLoggedAndLeftOut) {
    actions_test::ErrorLog errors;
    eng::Node* n = addNode();
    n->runAction(eng::Sequence::create({eng::MoveBy::create(0.1, Vec2(5, 0)), nullptr, note("end")}));
    EXPECT_EQ(eng::Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(eng::RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(eng::TargetedAction::create(nullptr, eng::DelayTime::create(1)), nullptr);
    // One line for the null step in the sequence and one for each of the three refused creates.
    // The sequence itself survives, and its other steps still run to the end.
    EXPECT_EQ(errors.lines.size(), 4u);
    step(6);
    EXPECT_EQ(log, std::vector<std::string>{"end"});
    EXPECT_EQ(n->getPositionX(), 5);
}

} // namespace
