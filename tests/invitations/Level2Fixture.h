#pragma once
// Level 2 under test: a fresh engine (1024 x 768 frame and design size, fixed
// 1/60 s frames), fresh game globals, the audio record cleared, every log
// line captured, seeded random draws, stored settings in a scratch writable
// directory, and a scratch data directory holding the pictures the hit tests
// measure (at the sizes of the game's data manifest) and the three
// characters with every animation the two scenes play. Touches are injected
// as the host sends them: frame pixels with the origin top left.
#include "Classes/core/GameState.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/image/Image.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "tests/platform/files/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace level2test {

using Strings = std::vector<std::string>;

class Level2Test : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.setFrameSize(1024, 768);
        d.setDesignResolutionSize(1024, 768);
        resetGameState();
        LanguageID = 10;
        eng::AudioEngine::instance().resetForTests();
        eng::TextureCache::instance().clear();
        eng::FileUtils& files = eng::FileUtils::instance();
        savedPaths_ = files.searchPaths();
        files.setSearchPaths({data.path()});
        files.setWritableDirectory(writable.path());
        eng::UserSettings::instance().reloadForTests();
        eng::seedRandom(424242);
        oldSink_ = eng::setLogSink([this](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
        writeData();
    }

    void TearDown() override {
        // Nodes holding GL names go while their context is still current.
        eng::Director::instance().reset();
        eng::TextureCache::instance().clear();
        eng::AutoreleasePool::instance().drain();
        eng::Renderer::setCurrent(nullptr);
        renderer.reset();
        context.reset();
        eng::setLogSink(oldSink_);
        eng::FileUtils& files = eng::FileUtils::instance();
        files.setSearchPaths(savedPaths_);
        files.setWritableDirectory("");
        eng::UserSettings::instance().reloadForTests();
        eng::resetRandom();
        resetGameState();
    }

    // A current headless renderer; false when this machine has none.
    bool startRenderer() {
        context = eng::GLContext::create(1024, 768);
        if (!context) return false;
        renderer = eng::GLRenderer::create(*context);
        if (!renderer) return false;
        eng::Renderer::setCurrent(renderer.get());
        return true;
    }

    // ---- scenes ----
    template <class L>
    L* start(eng::Scene* s) {
        eng::Director::instance().runWithScene(s);
        step();
        return layer<L>();
    }
    // The layer of class L in the running scene (the incoming one during a
    // transition), or null.
    template <class L>
    static L* layer() {
        eng::Scene* s = eng::Director::instance().getActiveScene();
        if (!s) return nullptr;
        for (eng::Node* child : s->getChildren())
            if (auto* l = dynamic_cast<L*>(child)) return l;
        return nullptr;
    }
    static std::string screen() {
        eng::Scene* s = eng::Director::instance().getActiveScene();
        return s ? s->screenName() : std::string();
    }
    template <class T>
    static std::vector<T*> childrenOf(const eng::Node* parent) {
        std::vector<T*> out;
        for (eng::Node* n : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        return out;
    }
    static std::string pictureOf(const eng::Sprite* s) {
        return s && s->getTexture() ? s->getTexture()->name() : std::string();
    }

    // ---- time and touches (design points) ----
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::instance().mainLoop(kDt);
    }
    void wait(float seconds) { step(static_cast<int>(std::lround(seconds * 60))); }
    static eng::Vec2 view(eng::Vec2 p) { return {p.x, 768 - p.y}; }
    static void down(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesBegin({id}, {view(p)}); }
    static void move(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesMove({id}, {view(p)}); }
    static void up(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesEnd({id}, {view(p)}); }
    static void cancel(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesCancel({id}, {view(p)}); }
    static void tap(eng::Vec2 p) {
        down(9, p);
        up(9, p);
    }
    // One finger down at `from`, through `to`, lifted there.
    static void stroke(eng::Vec2 from, eng::Vec2 to) {
        down(8, from);
        move(8, to);
        up(8, to);
    }

    // ---- records ----
    static Strings played() {
        Strings files;
        for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
            if (c.channel == eng::AudioChannel::Effect && c.op == eng::AudioOp::Play) files.push_back(c.file);
        return files;
    }
    static bool wasPlayed(const std::string& file) {
        const Strings all = played();
        return std::find(all.begin(), all.end(), file) != all.end();
    }
    static void clearAudio() { eng::AudioEngine::instance().clearCalls(); }
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // True when some log line holds `text` anywhere.
    bool loggedAnywhere(const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    Strings lines;
    testing_support::TempDir data;
    testing_support::TempDir writable;
    std::unique_ptr<eng::GLContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;

private:
    void picture(const char* name, int w, int h) {
        ASSERT_TRUE(eng::Image(w, h, eng::Color4B(120, 160, 200, 255)).savePng(data.file(name)));
    }
    void skeleton(const char* json, const char* atlas, std::initializer_list<const char*> animations) {
        // One second per animation, so queued entries change on whole seconds.
        const std::string anim = R"({ "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 5 } ] } } })";
        std::string text = R"({ "skeleton": { "width": 100, "height": 200, "x": -50, "y": 0 }, "bones": [ { "name": "root" } ], "animations": {)";
        bool first = true;
        for (const char* n : animations) {
            text += (first ? "\"" : ",\"") + std::string(n) + "\": " + anim;
            first = false;
        }
        data.write(json, text + "} }");
        data.write(atlas, "\n");
    }
    void writeData() {
        picture("P1_V3_pastcard.png", 420, 260);
        picture("P1_V3_character_Empty.png", 120, 130);
        for (const char* f : {"P1_V3_Panel_character01.png", "P1_V3_Panel_character02.png",
                              "P1_V3_Panel_character03.png", "P1_V3_Panel_character04.png",
                              "P1_V3_Panel_character05.png", "P1_V3_Panel_character06.png",
                              "P1_V3_Panel_character07.png", "P1_V3_Panel_character08.png"})
            picture(f, 110, 120);
        picture("Playarea_Complete_Button.png", 120, 100);
        picture("Common_complete.png", 110, 100);
        picture("Common_Indication_Hand.png", 90, 110);
        picture("Level12_Textbox.png", 90, 45);
        picture("P1_V3_post-box05.png", 120, 90);
        picture("P1_V3_bag-close.png", 150, 130);
        picture("P1_V3_bag-sadow.png", 160, 40);
        for (const char* f : {"P1_V3_open-bag01.png", "P1_V3_open-bag02.png", "P1_V3_open-bag03.png"})
            picture(f, 170, 170);
        const auto kid = {"slow_walk_happy", "Idle", "Idle_Eyeblink", "Idle_happy"};
        skeleton("Boy_2_Run.json", "Boy_2_Run.atlas", kid);
        skeleton("Girl-1_Run View.json", "Girl-1_Run View.atlas", kid);
        skeleton("postman single.json", "postman single.atlas", {"left_walk", "idle_happy", "idle_happy_eyeblink"});
    }

    std::vector<std::string> savedPaths_;
    eng::LogSink oldSink_;
};

} // namespace level2test
