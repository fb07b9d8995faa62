#pragma once
// Shared set-up for the drawable-node tests: a data directory of generated
// pictures on the search path, a renderer that records what nodes hand it,
// and a headless GL renderer for read-back tests (skipped without EGL).
#include "platform/base/AutoreleasePool.h"
#include "platform/files/FileUtils.h"
#include "platform/image/Image.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "tests/platform/files/LogCapture.h"
#include "tests/platform/files/TempDir.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace nodetest {

// Everything handed to the renderer, call by call.
class RecordingRenderer : public eng::Renderer {
public:
    struct Call {
        eng::Texture2D* texture;
        std::vector<eng::Quad> quads;
        eng::BlendFunc blend;
    };

    void drawQuads(eng::Texture2D* texture, const eng::Quad* quads, size_t count, eng::BlendFunc blend) override {
        calls.push_back({texture, std::vector<eng::Quad>(quads, quads + count), blend});
    }
    void setColorMask(bool, bool, bool, bool) override {}
    void flush() override {}
    void pushTarget(eng::RenderTarget* target) override { targets.push_back(target); ++pushes; }
    void popTarget() override {
        if (!targets.empty()) targets.pop_back();
        ++pops;
    }
    void clear(eng::Color4F colour) override { clears.push_back(colour); }

    std::vector<eng::Quad> quads() const {
        std::vector<eng::Quad> all;
        for (const Call& c : calls) all.insert(all.end(), c.quads.begin(), c.quads.end());
        return all;
    }

    std::vector<Call> calls;
    std::vector<eng::RenderTarget*> targets;
    std::vector<eng::Color4F> clears;
    int pushes = 0, pops = 0;
};

inline bool nearly(float a, float b) { return std::fabs(a - b) < 1e-3f; }

inline ::testing::AssertionResult vertexIs(const eng::QuadVertex& v, float x, float y, float u, float vv) {
    if (nearly(v.pos.x, x) && nearly(v.pos.y, y) && nearly(v.u, u) && nearly(v.v, vv))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "vertex (" << v.pos.x << "," << v.pos.y << " uv " << v.u << "," << v.v
                                         << ") want (" << x << "," << y << " uv " << u << "," << vv << ")";
}

// A fresh engine with a scratch data directory first on the search path.
class NodeFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedPaths_ = eng::FileUtils::instance().searchPaths();
        eng::FileUtils::instance().setSearchPaths({data.path()});
        eng::TextureCache::instance().clear();
    }
    void TearDown() override {
        eng::Renderer::setCurrent(nullptr);
        EngineFixture::TearDown();
        eng::TextureCache::instance().clear();
        eng::FileUtils::instance().setSearchPaths(savedPaths_);
    }

    // Writes a PNG of one colour into the data directory.
    void writePng(const std::string& name, int w, int h, eng::Color4B fill = {255, 255, 255, 255}) {
        ASSERT_TRUE(eng::Image(w, h, fill).savePng(data.file(name)));
    }
    void writePng(const std::string& name, const eng::Image& image) { ASSERT_TRUE(image.savePng(data.file(name))); }

    testing_support::TempDir data;
    RecordingRenderer recorder;

private:
    std::vector<std::string> savedPaths_;
};

// NodeFixture plus a current headless GL renderer (the design space over a
// frame of frameWidth x frameHeight pixels); the test is skipped when this
// machine has no EGL / GLES 2.0.
class GLNodeFixture : public NodeFixture {
protected:
    void SetUp() override {
        NodeFixture::SetUp();
        context = eng::GLContext::create(frameWidth, frameHeight);
        if (!context) GTEST_SKIP() << "no headless EGL / GLES 2.0 on this machine";
        renderer = eng::GLRenderer::create(*context);
        ASSERT_NE(renderer, nullptr);
        eng::Renderer::setCurrent(renderer.get());
    }
    void TearDown() override {
        eng::Renderer::setCurrent(nullptr);
        // Nodes holding GL names go while their context is still current.
        EngineFixture::TearDown();
        eng::TextureCache::instance().clear();
        eng::AutoreleasePool::instance().drain();
        renderer.reset();
        context.reset();
        NodeFixture::TearDown();
    }

    int frameWidth = 64;
    int frameHeight = 64;
    std::unique_ptr<eng::GLContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;
};

} // namespace nodetest
