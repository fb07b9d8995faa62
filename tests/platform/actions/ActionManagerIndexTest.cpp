// The manager's per-node bookkeeping: a node's actions are found through the
// node, removed entries linger until the list is compacted, and a new node at
// a freed node's address must inherit nothing.
#include "platform/actions/ActionManager.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateBy.h"
#include "platform/actions/Sequence.h"
#include "platform/base/AutoreleasePool.h"
#include "tests/platform/actions/ActionTestSupport.h"

#include <new>
#include <string>
#include <vector>

namespace {

using actions_test::ActionTest;
using eng::Vec2;

// A node that always lives in the same storage, so the one made after a
// freed one has its address (at most one at a time).
struct Recycled : eng::Node {
    alignas(std::max_align_t) static inline unsigned char storage[2048];
    static inline bool taken = false;
    static void* operator new(size_t size) {
        if (taken || size > sizeof storage) throw std::bad_alloc();
        taken = true;
        return storage;
    }
    static void operator delete(void*) { taken = false; }
};

eng::Action* tagged(eng::Action* action, int tag) {
    action->setTag(tag);
    return action;
}

class ActionManagerIndexTest : public ActionTest {
protected:
    eng::CallFunc* note(std::string word) {
        return eng::CallFunc::create([this, word] { log.push_back(word); });
    }
    // Endless one-unit-a-frame moves to the right.
    static eng::Action* crawl() { return eng::RepeatForever::create(eng::MoveBy::create(1.0 / 60, Vec2(1, 0))); }
    std::vector<std::string> log;
};

TEST_F(ActionManagerIndexTest, ANodeAtAFreedNodesAddressInheritsNothing) {
    // Off the stage, so its actions wait and the manager holds it paused.
    auto* first = eng::createWith<Recycled>();
    first->retain();
    first->runAction(tagged(eng::MoveBy::create(1, Vec2(9, 0)), 5));
    first->runAction(crawl());
    step();
    const void* address = first;
    first->release();
    eng::AutoreleasePool::instance().drain();
    ASSERT_FALSE(Recycled::taken);

    auto* second = eng::createWith<Recycled>();
    ASSERT_EQ(static_cast<const void*>(second), address);
    EXPECT_EQ(second->numberOfRunningActions(), 0u);
    EXPECT_EQ(second->getActionByTag(5), nullptr);
    second->stopActionByTag(5); // nothing to stop, nothing breaks
    scene->addChild(second);
    second->runAction(crawl());
    step(3);
    EXPECT_FLOAT_EQ(second->getPositionX(), 3) << "not paused, and only its own action steps";
    second->removeFromParent();
}

TEST_F(ActionManagerIndexTest, StopsDuringAStepAcrossManyNodesTakeEffectAtOnce) {
    // Node 0's call-back, on frame 2, stops every odd node and frees every
    // fourth; their entries come after its own, in the same step.
    constexpr int kNodes = 200;
    std::vector<eng::Node*> nodes;
    for (int i = 0; i < kNodes; ++i) nodes.push_back(addNode());
    nodes[0]->runAction(eng::Sequence::create({eng::DelayTime::create(1.5 / 60), eng::CallFunc::create([&] {
                                                   for (int i = 1; i < kNodes; ++i) {
                                                       if (i % 2) nodes[size_t(i)]->stopAllActions();
                                                       else if (i % 4 == 0) nodes[size_t(i)]->removeFromParent();
                                                   }
                                               })}));
    for (int i = 1; i < kNodes; ++i) {
        nodes[size_t(i)]->runAction(crawl());
        nodes[size_t(i)]->runAction(tagged(eng::RotateBy::create(10, 600), 7));
    }
    step(2);
    for (int i = 1; i < kNodes; ++i) {
        if (i % 4 == 0) continue; // freed
        eng::Node* n = nodes[size_t(i)];
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(n->getPositionX(), i % 2 ? 1 : 2) << "a stopped node moved no more on that frame";
        EXPECT_EQ(n->numberOfRunningActions(), i % 2 ? 0u : 2u);
    }

    // The survivors' bookkeeping holds after the list has shed the dead.
    step(3);
    for (int i = 2; i < kNodes; i += 4) {
        eng::Node* n = nodes[size_t(i)];
        SCOPED_TRACE(i);
        ASSERT_NE(n->getActionByTag(7), nullptr);
        n->stopActionByTag(7);
        EXPECT_EQ(n->getActionByTag(7), nullptr);
        EXPECT_EQ(n->numberOfRunningActions(), 1u);
        const float turned = n->getRotation();
        step();
        EXPECT_EQ(n->getRotation(), turned);
        EXPECT_FLOAT_EQ(n->getPositionX(), 6 + float(i - 2) / 4);
    }
}

TEST_F(ActionManagerIndexTest, ANodesActionsKeepTheirStartOrderWhileOthersComeAndGo) {
    eng::Node* n = addNode();
    std::vector<eng::Node*> others;
    // Interleave n's actions with many short-lived ones of other nodes, so
    // n's entries are moved down the list several times.
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 50; ++i) {
            eng::Node* o = addNode();
            o->runAction(eng::MoveBy::create(1.0 / 60, Vec2(1, 0)));
            others.push_back(o);
        }
        auto* loop = eng::RepeatForever::create(note(std::to_string(round)));
        loop->setTag(round % 2);
        n->runAction(loop);
        step(2);
    }
    for (eng::Node* o : others) o->removeFromParent();
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2", "3"}));

    // By tag, the earliest started of the tag goes first.
    n->stopActionByTag(1);
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"0", "2", "3"}));
    n->stopActionByTag(0);
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(n->numberOfRunningActions(), 2u);
}

} // namespace
