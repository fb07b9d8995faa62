// What the action manager costs as a scene grows: stopping and restarting
// every node's actions (the tap-feedback pattern, node by node), and tearing
// down a tree of nodes whose actions still run (a scene change). Each runs at
// 1,000, 10,000 and 100,000 nodes with two actions a node and reports the
// cost per node ("per_node", seconds), which should stay flat as the count
// grows: from 1,000 to 100,000 nodes it may at most double.
//
// Tearing down frees five action objects and a node per node; at 100,000
// nodes most of the growth is the C library's free merging small freed blocks
// over a large heap (GLIBC_TUNABLES=glibc.malloc.mxfast=0 flattens it), not
// the action manager.
#include "bench/EmptyStage.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateBy.h"
#include "platform/actions/Sequence.h"
#include "platform/director/Director.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// An endless idle loop and a one-off move, as most of the game's nodes run.
void startActions(eng::Node* n, int i) {
    const float wobble = float(i % 7);
    n->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(0.5, eng::Vec2(10 + wobble, 0)), eng::MoveBy::create(0.5, eng::Vec2(-10 - wobble, 0))})));
    n->runAction(eng::RotateBy::create(2.0, 30));
}

std::vector<eng::Node*> addNodes(eng::Node* parent, int count) {
    std::vector<eng::Node*> nodes;
    nodes.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        eng::Node* n = eng::Node::create();
        parent->addChild(n);
        startActions(n, i);
        nodes.push_back(n);
    }
    return nodes;
}

void reportPerNode(benchmark::State& state, int nodes) {
    state.counters["nodes"] = nodes;
    state.counters["per_node"] =
        benchmark::Counter(double(nodes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every node in turn stops all it runs and starts afresh; the frame that
// follows (which steps them all) is not measured.
void BM_StopAndRestartEveryNode(benchmark::State& state) {
    const int count = int(state.range(0));
    eng::Scene* scene = freshEmptyScene();
    const std::vector<eng::Node*> nodes = addNodes(scene, count);
    eng::Director& d = eng::Director::instance();
    d.mainLoop(kDt);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            eng::Node* n = nodes[size_t(i)];
            n->stopAllActions();
            startActions(n, i);
        }
        state.PauseTiming();
        d.mainLoop(kDt);
        state.ResumeTiming();
    }
    reportPerNode(state, count);
    d.reset();
}
BENCHMARK(BM_StopAndRestartEveryNode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A branch of nodes with running actions, built and stepped once outside the
// measurement, then taken off the stage and freed: each node's cleanup and
// destructor drop its actions.
void BM_TearDownNodesWithRunningActions(benchmark::State& state) {
    const int count = int(state.range(0));
    eng::Scene* scene = freshEmptyScene();
    eng::Director& d = eng::Director::instance();
    for (auto _ : state) {
        state.PauseTiming();
        eng::Node* branch = eng::Node::create();
        branch->retain();
        scene->addChild(branch);
        addNodes(branch, count);
        d.mainLoop(kDt); // the actions start; the creations' deferred releases
        state.ResumeTiming();
        branch->removeFromParent();
        branch->release();
    }
    reportPerNode(state, count);
    d.reset();
}
BENCHMARK(BM_TearDownNodesWithRunningActions)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
