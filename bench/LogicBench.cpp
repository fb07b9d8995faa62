// One logic frame (actions, timers, deferred releases; no renderer) of the
// game's busiest screens in their busy state (BusyScenes): target under 50 us
// each. And of a synthetic scene: 1,000 sprites, each looping a sequence of
// eased moves, scales, turns and fades; target under 100 us per frame.
#include "bench/BusyScenes.h"
#include "bench/EmptyStage.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/EaseIn.h"
#include "platform/actions/EaseInOut.h"
#include "platform/actions/EaseSineInOut.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateBy.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/director/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kNodes = 1000;
constexpr float kDt = 1.0f / 60.0f;

eng::ActionInterval* idleLoopBody(int i) {
    const float wobble = float(i % 7);
    return eng::Sequence::create({
        eng::EaseInOut::create(eng::MoveBy::create(0.5, eng::Vec2(20 + wobble, -10)), 2),
        eng::EaseBackOut::create(eng::ScaleTo::create(0.3, 1.2f)),
        eng::EaseSineInOut::create(eng::RotateBy::create(0.4, 30)),
        eng::EaseIn::create(eng::FadeTo::create(0.2, 128), 2),
        eng::EaseInOut::create(eng::MoveBy::create(0.5, eng::Vec2(-20 - wobble, 10)), 2),
        eng::EaseBackOut::create(eng::ScaleTo::create(0.3, 1.0f)),
        eng::EaseSineInOut::create(eng::RotateBy::create(0.4, -30)),
        eng::EaseIn::create(eng::FadeTo::create(0.2, 255), 2),
    });
}

std::vector<eng::Node*> freshScene() {
    eng::Scene* scene = freshEmptyScene();
    std::vector<eng::Node*> nodes;
    nodes.reserve(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        eng::Sprite* s = eng::Sprite::create();
        s->setPosition(float(i % 32) * 32, float(i / 32) * 24);
        scene->addChild(s);
        nodes.push_back(s);
    }
    return nodes;
}

void BM_LogicFrame1000LoopingSprites(benchmark::State& state) {
    std::vector<eng::Node*> nodes = freshScene();
    for (int i = 0; i < kNodes; ++i) nodes[size_t(i)]->runAction(eng::RepeatForever::create(idleLoopBody(i)));
    eng::Director& d = eng::Director::instance();
    d.mainLoop(kDt); // the set-up's deferred releases
    for (auto _ : state) d.mainLoop(kDt);
    state.counters["nodes"] = kNodes;
    d.reset();
}
BENCHMARK(BM_LogicFrame1000LoopingSprites)->Unit(benchmark::kMicrosecond);

// The tap-feedback pattern on every node at once: stop what runs, start a new
// eased sequence, step the frame. Measures the cost of building actions.
void BM_Restart1000SequencesAndStep(benchmark::State& state) {
    std::vector<eng::Node*> nodes = freshScene();
    eng::Director& d = eng::Director::instance();
    d.mainLoop(kDt);
    for (auto _ : state) {
        for (int i = 0; i < kNodes; ++i) {
            eng::Node* n = nodes[size_t(i)];
            n->stopAllActions();
            n->runAction(idleLoopBody(i));
        }
        d.mainLoop(kDt);
    }
    d.reset();
}
BENCHMARK(BM_Restart1000SequencesAndStep)->Unit(benchmark::kMicrosecond);

// The scene is built again (outside the measurement) whenever it would leave
// its busy state, so every measured frame is a busy one.
void BM_LogicFrame(benchmark::State& state, BusyScene which) {
    BusyScenes scenes;
    if (!scenes.build(which)) {
        state.SkipWithError(scenes.problem().c_str());
        return;
    }
    eng::Director& d = eng::Director::instance();
    int busyLeft = BusyScenes::busyFrames(which);
    for (auto _ : state) {
        if (busyLeft-- == 0) {
            state.PauseTiming();
            scenes.build(which);
            busyLeft = BusyScenes::busyFrames(which) - 1;
            state.ResumeTiming();
        }
        d.mainLoop(kDt);
    }
}
BENCHMARK_CAPTURE(BM_LogicFrame, party_bag_workshop, BusyScene::PartyBagWorkshop)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LogicFrame, musical_chairs_round, BusyScene::MusicalChairsRound)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LogicFrame, level_map, BusyScene::LevelMap)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LogicFrame, piggy_floor, BusyScene::PiggyFloor)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
