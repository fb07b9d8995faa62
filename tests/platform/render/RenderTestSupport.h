#pragma once
// Shared set-up for the render tests: a headless context with a renderer
// installed, quad builders, and pixel comparison within one step of 255.
#include "platform/base/AutoreleasePool.h"
#include "platform/image/Image.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

namespace rendertest {

// An axis-aligned quad with the usual sprite mapping: v = 0 at the top.
inline eng::Quad rectQuad(float x0, float y0, float x1, float y1, eng::Color4B c = {255, 255, 255, 255}) {
    eng::Quad q;
    q.bl = {{x0, y0}, c, 0, 1};
    q.br = {{x1, y0}, c, 1, 1};
    q.tl = {{x0, y1}, c, 0, 0};
    q.tr = {{x1, y1}, c, 1, 0};
    return q;
}

// The same quad with v = 0 at the bottom (a flipped sprite).
inline eng::Quad flippedQuad(float x0, float y0, float x1, float y1, eng::Color4B c = {255, 255, 255, 255}) {
    eng::Quad q = rectQuad(x0, y0, x1, y1, c);
    std::swap(q.bl.v, q.tl.v);
    std::swap(q.br.v, q.tr.v);
    return q;
}

inline ::testing::AssertionResult near(eng::Color4B got, eng::Color4B want) {
    auto off = [](int a, int b) { return std::abs(a - b) > 1; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
        return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                             << "," << int(got.a) << ") want (" << int(want.r) << ","
                                             << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

class GLFixture : public ::testing::Test {
protected:
    // A frame deliberately not 4:3 and smaller than the design space, so the
    // exact-fit projection scales x and y differently.
    static constexpr int kFrameW = 256;
    static constexpr int kFrameH = 96;

    void SetUp() override {
        context = eng::GLContext::create(kFrameW, kFrameH);
        if (!context) GTEST_SKIP() << "no headless EGL / GLES 2.0 on this machine";
        renderer = eng::GLRenderer::create(*context);
        ASSERT_NE(renderer, nullptr);
        eng::Renderer::setCurrent(renderer.get());
    }

    void TearDown() override {
        eng::AutoreleasePool::instance().drain();
        renderer.reset();
        context.reset();
    }

    void draw(eng::Texture2D* texture, const eng::Quad& q, eng::BlendFunc blend = eng::kDefaultBlend) {
        renderer->drawQuads(texture, &q, 1, blend);
    }

    std::unique_ptr<eng::GLContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;
};

// A fresh scratch directory under the system's temporary directory.
inline std::string scratchDir(const std::string& tag) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("render-test-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string() + "/";
}

} // namespace rendertest
