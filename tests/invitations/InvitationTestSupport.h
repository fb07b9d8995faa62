#pragma once
// A fresh game for each invitation test: the director reset to a 1024 x 768
// frame and design size, the game globals and the audio record cleared, a
// scratch data directory first on the search path (pictures absent from it
// load as 100 x 100 placeholders), a scratch writable directory with fresh
// stored settings, and a seeded random source. Time moves in fixed 1/60 s
// frames; touches are injected as the host sends them.
#include "Classes/core/GameState.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/image/Image.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/settings/UserSettings.h"
#include "tests/platform/files/LogCapture.h"
#include "tests/platform/files/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace invtest {

class InvitationFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.setFrameSize(1024, 768);
        d.setDesignResolutionSize(1024, 768);
        resetGameState();
        eng::AudioEngine::instance().resetForTests();
        eng::TextureCache::instance().clear();
        eng::FileUtils& files = eng::FileUtils::instance();
        savedPaths_ = files.searchPaths();
        files.setSearchPaths({data.path()});
        files.setWritableDirectory(writable.path());
        eng::UserSettings::instance().reloadForTests();
        eng::seedRandom(20240611);
        writeFamily();
    }

    void TearDown() override {
        // Nodes holding GL names go while their context is still current.
        eng::Director::instance().reset();
        eng::TextureCache::instance().clear();
        eng::AutoreleasePool::instance().drain();
        eng::Renderer::setCurrent(nullptr);
        renderer.reset();
        context.reset();
        eng::FileUtils& files = eng::FileUtils::instance();
        files.setSearchPaths(savedPaths_);
        files.setWritableDirectory("");
        eng::UserSettings::instance().reloadForTests();
        eng::resetRandom();
    }

    // A current headless renderer over a window-sized frame; false when this
    // machine has none (the caller skips).
    bool startRenderer() {
        context = eng::GLContext::create(1024, 768);
        if (!context) return false;
        renderer = eng::GLRenderer::create(*context);
        if (!renderer) return false;
        eng::Renderer::setCurrent(renderer.get());
        return true;
    }

    // Runs the scene and steps its first frame; returns its layer.
    template <class L>
    L* run(eng::Scene* s) {
        eng::Director::instance().runWithScene(s);
        step();
        return layer<L>();
    }
    // The running (or incoming) scene's layer of class L, or null.
    template <class L>
    L* layer() const {
        eng::Scene* s = eng::Director::instance().getActiveScene();
        if (!s) return nullptr;
        for (eng::Node* child : s->getChildren())
            if (auto* l = dynamic_cast<L*>(child)) return l;
        return nullptr;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::instance().mainLoop(kDt);
    }
    void wait(float seconds) { step(static_cast<int>(std::lround(seconds * 60))); }

    // Design points; the host sends frame pixels with the origin top left.
    static eng::Vec2 view(eng::Vec2 p) { return {p.x, 768 - p.y}; }
    void down(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesBegin({id}, {view(p)}); }
    void move(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesMove({id}, {view(p)}); }
    void up(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesEnd({id}, {view(p)}); }
    void cancel(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesCancel({id}, {view(p)}); }
    void moveBoth(eng::Vec2 a, eng::Vec2 b) {
        eng::Director::instance().handleTouchesMove({1, 2}, {view(a), view(b)});
    }
    void tap(eng::Vec2 p) {
        down(9, p);
        up(9, p);
    }
    // A finger that lands at `from` and slides to `to`.
    void stroke(eng::Vec2 from, eng::Vec2 to) {
        down(8, from);
        move(8, to);
        up(8, to);
    }

    // Effects played, in order, since the last clearAudio().
    static std::vector<std::string> played() {
        std::vector<std::string> files;
        for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
            if (c.channel == eng::AudioChannel::Effect && c.op == eng::AudioOp::Play) files.push_back(c.file);
        return files;
    }
    static bool wasPlayed(const std::string& file) {
        const auto all = played();
        return std::find(all.begin(), all.end(), file) != all.end();
    }
    static size_t stopAllCount() {
        size_t n = 0;
        for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
            if (c.channel == eng::AudioChannel::Effect && c.op == eng::AudioOp::StopAll) ++n;
        return n;
    }
    static void clearAudio() { eng::AudioEngine::instance().clearCalls(); }

    void writePng(const std::string& name, const eng::Image& image) { ASSERT_TRUE(image.savePng(data.file(name))); }
    void writePng(const std::string& name, int w, int h, eng::Color4B fill) { writePng(name, eng::Image(w, h, fill)); }

    // Keeps the engine's lines out of the test output; tests read them here.
    testing_support::LogCapture logs;
    testing_support::TempDir data;
    testing_support::TempDir writable;
    std::unique_ptr<eng::GLContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;

private:
    // The three walkers with every animation the opening scene names.
    void writeFamily() {
        const std::string anim = R"({ "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 5 } ] } } })";
        auto skeleton = [&](std::initializer_list<const char*> names) {
            std::string text = R"({ "skeleton": { "width": 80, "height": 160, "x": -40, "y": 0 }, "bones": [ { "name": "root" } ], "animations": {)";
            bool first = true;
            for (const char* n : names) {
                text += (first ? "" : ",") + std::string("\"") + n + "\": " + anim;
                first = false;
            }
            return text + "} }";
        };
        data.write("mummy.json", skeleton({"walk", "idle_front", "idle_front_happy_eyeblink"}));
        for (const char* kid : {"Boy_2_Run.json", "Girl-2-running.json"})
            data.write(kid, skeleton({"slow_walk_happy", "Idle", "Idle_Eyeblink"}));
        for (const char* atlas : {"mummy.atlas", "Boy_2_Run.atlas", "Girl-2-running.atlas"}) data.write(atlas, "\n");
    }

    std::vector<std::string> savedPaths_;
};

} // namespace invtest
