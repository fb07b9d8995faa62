#pragma once
// Shared by the particle and skeleton tests: a running engine whose data
// search path is the test fixtures, and a renderer that keeps what it is asked
// to draw.
#include "platform/files/FileUtils.h"
#include "platform/render/Renderer.h"
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace testing_support {

inline std::string fxDataDir() {
    if (const char* env = std::getenv("QUINTALOO_TEST_DATA")) return env;
    // Run by hand from anywhere: the fixtures sit beside this file's tree.
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/platform/particles/")) + "/data";
}

class FxFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedPaths_ = eng::FileUtils::instance().searchPaths();
        eng::FileUtils::instance().setSearchPaths({fxDataDir() + "/particles", fxDataDir() + "/skeleton"});
    }
    void TearDown() override {
        eng::FileUtils::instance().setSearchPaths(savedPaths_);
        EngineFixture::TearDown();
    }

private:
    std::vector<std::string> savedPaths_;
};

class RecordingRenderer : public eng::Renderer {
public:
    struct Batch {
        eng::Texture2D* texture;
        std::vector<eng::Quad> quads;
        eng::BlendFunc blend;
    };
    void drawQuads(eng::Texture2D* texture, const eng::Quad* quads, size_t count, eng::BlendFunc blend) override {
        batches.push_back({texture, std::vector<eng::Quad>(quads, quads + count), blend});
    }
    void setColorMask(bool, bool, bool, bool) override {}
    void flush() override {}
    void pushTarget(eng::RenderTarget*) override {}
    void popTarget() override {}
    void clear(eng::Color4F) override {}

    size_t quadCount() const {
        size_t n = 0;
        for (const Batch& b : batches) n += b.quads.size();
        return n;
    }

    std::vector<Batch> batches;
};

} // namespace testing_support
