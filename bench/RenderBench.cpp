// Frame cost of drawing, through the headless context at 1024 x 768, every
// frame ended as the director ends it and waited out with glFinish so the
// figure is the rasteriser's real work:
// - the game's busiest scenes in their busy state, drawn as they stand;
// - the renderer's own throughput: 300 textured 64x64 sprites at random places.
#include "bench/BusyScenes.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/director/Director.h"
#include "platform/base/Random.h"
#include "platform/image/Image.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Texture2D.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSprites = 300;
constexpr float kSide = 64;

eng::Quad spriteQuad(float x, float y) {
    const eng::Color4B white{255, 255, 255, 255};
    eng::Quad q;
    q.bl = {{x, y}, white, 0, 1};
    q.br = {{x + kSide, y}, white, 1, 1};
    q.tl = {{x, y + kSide}, white, 0, 0};
    q.tr = {{x + kSide, y + kSide}, white, 1, 0};
    return q;
}

// A 1024 x 768 headless context with a renderer; false (the benchmark
// skipped, saying why) when this machine has none.
bool startGL(benchmark::State& state, std::unique_ptr<eng::GLContext>& context,
             std::unique_ptr<eng::GLRenderer>& renderer) {
    context = eng::GLContext::create(1024, 768);
    if (!context) {
        state.SkipWithError("no headless EGL / GLES 2.0");
        return false;
    }
    renderer = eng::GLRenderer::create(*context);
    if (!renderer) {
        state.SkipWithError("renderer set-up failed");
        return false;
    }
    return true;
}

void BM_Frame300Sprites(benchmark::State& state) {
    std::unique_ptr<eng::GLContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;
    if (!startGL(state, context, renderer)) return;
    // A picture with soft edges, so blending does real work.
    eng::Image picture(64, 64, eng::Color4B{220, 120, 40, 255});
    for (int i = 0; i < 64; ++i) {
        picture.fillRect(i, 0, 1, 4, eng::Color4B{220, 120, 40, uint8_t(i * 4)});
        picture.fillRect(0, i, 4, 1, eng::Color4B{40, 120, 220, 128});
    }
    eng::Texture2D* texture = eng::Texture2D::createFromImage(picture, "bench sprite");
    texture->retain();
    texture->glName(); // upload once, outside the measured frames

    eng::seedRandom(1234);
    std::vector<eng::Quad> quads(kSprites);
    for (auto _ : state) {
        for (auto& q : quads) {
            q = spriteQuad(float(eng::arc4random() % (1024 - 64)), float(eng::arc4random() % (768 - 64)));
        }
        renderer->clear({0.1f, 0.1f, 0.1f, 1});
        // One call per sprite, as nodes draw; the renderer batches them.
        for (const auto& q : quads) renderer->drawQuads(texture, &q, 1, eng::kDefaultBlend);
        renderer->endFrame();
        renderer->finish();
    }
    state.counters["draw_calls_per_frame"] =
        benchmark::Counter(double(renderer->drawCallCount()), benchmark::Counter::kAvgIterations);
    texture->release();
    eng::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMillisecond);

// One busy scene built once, then drawn again and again without stepping: the
// cost of its frame, not of its logic.
void BM_BusySceneFrame(benchmark::State& state, BusyScene which) {
    std::unique_ptr<eng::GLContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;
    if (!startGL(state, context, renderer)) return;
    eng::Renderer::setCurrent(renderer.get());
    {
        BusyScenes scenes;
        if (!scenes.build(which)) {
            state.SkipWithError(scenes.problem().c_str());
        } else {
            eng::Director& director = eng::Director::instance();
            director.drawFrame(); // the first frame uploads the pictures
            renderer->finish();
            renderer->resetDrawCallCount();
            for (auto _ : state) {
                director.drawFrame();
                renderer->finish();
            }
            state.counters["draw_calls_per_frame"] =
                benchmark::Counter(double(renderer->drawCallCount()), benchmark::Counter::kAvgIterations);
        }
    }
    eng::Renderer::setCurrent(nullptr);
    eng::AutoreleasePool::instance().drain();
}
BENCHMARK_CAPTURE(BM_BusySceneFrame, PartyBagWorkshop, BusyScene::PartyBagWorkshop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusySceneFrame, MusicalChairsRound, BusyScene::MusicalChairsRound)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusySceneFrame, PiggyFloor, BusyScene::PiggyFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
