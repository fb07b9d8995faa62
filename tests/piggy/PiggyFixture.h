#pragma once
// Level 9 under test: a fresh engine (1024 x 768 frame and design size, fixed
// 1/60 s frames), fresh game globals with English as the language, the audio
// record cleared, every log line captured, seeded random draws, stored
// settings in a scratch writable directory, and a scratch data directory
// holding the pictures the hit tests measure (at the sizes of the level's
// data manifest) and the ten characters with every animation the level plays.
// Touches are injected as the host sends them: frame pixels, origin top left.
#include "Classes/core/GameState.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/image/Image.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "tests/platform/files/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace piggytest {

using Strings = std::vector<std::string>;

class PiggyTest : public ::testing::Test {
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
        eng::seedRandom(909);
        oldSink_ = eng::setLogSink([this](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
        writeData();
    }

    void TearDown() override {
        eng::Director::instance().reset();
        eng::TextureCache::instance().clear();
        eng::AutoreleasePool::instance().drain();
        eng::setLogSink(oldSink_);
        eng::FileUtils& files = eng::FileUtils::instance();
        files.setSearchPaths(savedPaths_);
        files.setWritableDirectory("");
        eng::UserSettings::instance().setWriteObserver({});
        eng::UserSettings::instance().reloadForTests();
        eng::resetRandom();
        resetGameState();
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
    static std::string pictureOf(const eng::Sprite* s) {
        return s && s->getTexture() ? s->getTexture()->name() : std::string();
    }

    // ---- time and touches (design points) ----
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::instance().mainLoop(kDt);
    }
    void wait(float seconds) { step(static_cast<int>(std::lround(seconds * 60))); }
    // Game seconds stepped since the engine was reset.
    static double now() { return eng::Director::instance().getTotalTime(); }
    // Steps until `t` seconds of game time have passed (the scene's set-up
    // ran on the first frame, so its timeline matches game time to a frame).
    void until(double t) {
        while (now() + kDt / 2 < t) step();
    }
    static eng::Vec2 view(eng::Vec2 p) { return {p.x, 768 - p.y}; }
    static void down(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesBegin({id}, {view(p)}); }
    static void move(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesMove({id}, {view(p)}); }
    static void up(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesEnd({id}, {view(p)}); }
    static void cancel(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesCancel({id}, {view(p)}); }
    static void tap(eng::Vec2 p) {
        down(9, p);
        up(9, p);
    }

    // ---- records ----
    static Strings played() {
        Strings files;
        for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
            if (c.channel == eng::AudioChannel::Effect && c.op == eng::AudioOp::Play) files.push_back(c.file);
        return files;
    }
    static size_t playCount(const std::string& file) {
        const Strings all = played();
        return static_cast<size_t>(std::count(all.begin(), all.end(), file));
    }
    static bool wasPlayed(const std::string& file) { return playCount(file) > 0; }
    static void clearAudio() { eng::AudioEngine::instance().clearCalls(); }
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    Strings lines;
    testing_support::TempDir data;
    testing_support::TempDir writable;

private:
    void picture(const char* name, int w, int h) {
        ASSERT_TRUE(eng::Image(w, h, eng::Color4B(120, 160, 200, 255)).savePng(data.file(name)));
    }
    // A character of the manifest's bounds with each animation as long as given.
    void skeleton(const std::string& name, int w, int h, std::initializer_list<std::pair<const char*, float>> anims) {
        std::string text = R"({ "skeleton": { "width": )" + std::to_string(w) + R"(, "height": )" + std::to_string(h) +
                           R"(, "x": )" + std::to_string(-w / 2) + R"(, "y": 0 }, "bones": [ { "name": "root" } ], "animations": {)";
        bool first = true;
        for (const auto& [anim, seconds] : anims) {
            text += std::string(first ? "\"" : ",\"") + anim +
                    R"(": { "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, { "time": )" +
                    std::to_string(seconds) + R"(, "angle": 5 } ] } } })";
            first = false;
        }
        data.write(name + ".json", text + "} }");
        data.write(name + ".atlas", "\n");
    }
    void writeData() {
        picture("P6_V16_frame-ded.png", 170, 150);
        picture("P6_V16_frame-mom.png", 160, 150);
        picture("P6_V16_frame-other.png", 90, 130);
        picture("P6_V16_lamp.png", 143, 300);
        picture("P6_V16_piggy.png", 400, 150);
        picture("Common_complete.png", 110, 100);
        picture("P6_V17_phot-frame.png", 260, 170);
        picture("P6_V17_character-blank.png", 130, 130);
        for (const char* f : {"P6_V17_character01.png", "P6_V17_character02.png", "P6_V17_character03.png",
                              "P6_V17_character04.png", "P6_V17_character05.png", "P6_V17_character06.png",
                              "P6_V17_character07.png", "P6_V17_character08.png"})
            picture(f, 130, 130);
        picture("P6_V17_silver-coin-panel.png", 150, 56);
        picture("P6_V17_gold-coim-panel.png", 150, 56);
        picture("P6_V17_hipo.png", 600, 360);
        picture("P6_V17_gold-coin.png", 56, 56);
        picture("P6_V17_silver-coin.png", 56, 56);
        for (const char* kid : {"Boy-1-Run", "Boy_2_Run", "Boy-3-Run view", "Boy-4", "Girl-1_Run View",
                                "Girl-2-running", "Girl_3_running", "Girl-4_running"})
            skeleton(kid, 180, 300,
                     {{"fast walk_Happy", 0.8f}, {"Idle", 0.6f}, {"Idle_happy", 0.6f}, {"Idle_Eyeblink", 0.3f},
                      {"Idle_happy_Eyeblink", 0.3f}});
        skeleton("mummy", 220, 380, {{"walk", 0.8f}, {"idle_happy", 0.6f}, {"idle_eyeblink", 0.3f},
                                     {"idle_front", 0.6f}});
        skeleton("papa", 220, 380,
                 {{"walk", 0.8f}, {"idle ani with happy", 0.6f}, {"idle ani with blink happy", 0.3f}});
    }

    std::vector<std::string> savedPaths_;
    eng::LogSink oldSink_;
};

} // namespace piggytest
