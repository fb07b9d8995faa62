// Frame cost of the renderer: 300 textured 64x64 sprites at random places in
// a 1024 x 768 frame, through the headless context, waited out with glFinish.
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Random.h"
#include "platform/image/Image.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Texture2D.h"

#include <benchmark/benchmark.h>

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

void BM_Frame300Sprites(benchmark::State& state) {
    auto context = eng::GLContext::create(1024, 768);
    if (!context) {
        state.SkipWithError("no headless EGL / GLES 2.0");
        return;
    }
    auto renderer = eng::GLRenderer::create(*context);
    if (!renderer) {
        state.SkipWithError("renderer set-up failed");
        return;
    }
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
        renderer->finish();
    }
    state.counters["draw_calls_per_frame"] =
        benchmark::Counter(double(renderer->drawCallCount()), benchmark::Counter::kAvgIterations);
    texture->release();
    eng::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
