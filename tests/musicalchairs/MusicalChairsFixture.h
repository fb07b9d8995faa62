#pragma once
// Levels 6 and 7 under test: a fresh engine (1024 x 768 frame and design
// size, fixed 1/60 s frames), fresh game globals, the audio record cleared,
// every log line captured, seeded random draws, stored settings in a scratch
// writable directory, and a scratch data directory holding the pictures the
// hit tests measure (at the sizes of the game's data manifest) and the
// characters with every animation the three scenes play (walks 0.8 s,
// idles 0.6 s, blinks 0.3 s, as in the manifest). Touches are injected as
// the host sends them: frame pixels with the origin top left.
#include "Classes/core/GameState.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/image/Image.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "tests/platform/files/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace chairstest {

using Strings = std::vector<std::string>;

constexpr uint32_t kMaxDraw = 4294967295u;

class ChairsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        freshDirector();
        resetGameState();
        eng::AudioEngine::instance().resetForTests();
        eng::TextureCache::instance().clear();
        eng::FileUtils& files = eng::FileUtils::instance();
        savedPaths_ = files.searchPaths();
        files.setSearchPaths({data.path()});
        files.setWritableDirectory(writable.path());
        eng::UserSettings::instance().reloadForTests();
        eng::seedRandom(7070);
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
        eng::UserSettings::instance().reloadForTests();
        eng::resetRandom();
        resetGameState();
    }

    // ---- scenes ----
    // No scene, the 1024 x 768 frame and design size (for a table of cases in one test).
    static void freshDirector() {
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.setFrameSize(1024, 768);
        d.setDesignResolutionSize(1024, 768);
    }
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
    static bool wasPlayed(const std::string& file) {
        const Strings all = played();
        return std::find(all.begin(), all.end(), file) != all.end();
    }
    static size_t countPlayed(const std::string& file) {
        const Strings all = played();
        return static_cast<size_t>(std::count(all.begin(), all.end(), file));
    }
    static std::vector<eng::AudioCall> musicCalls() {
        std::vector<eng::AudioCall> out;
        for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
            if (c.channel == eng::AudioChannel::Music) out.push_back(c);
        return out;
    }
    static void clearAudio() { eng::AudioEngine::instance().clearCalls(); }
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    size_t countLogged(const std::string& line) const {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    static bool storedFlag(const char* key) { return eng::UserSettings::instance().getBool(key, false); }

    // ---- data ----
    void picture(const std::string& name, int w, int h) {
        ASSERT_TRUE(eng::Image(w, h, eng::Color4B(120, 160, 200, 255)).savePng(data.file(name)));
    }
    // A skeleton with the given animations (name, seconds), bounds 180 x 300 with the root at the bottom centre.
    void skeleton(const std::string& base, const std::vector<std::pair<const char*, float>>& animations) {
        std::string text = R"({ "skeleton": { "width": 180, "height": 300, "x": -90, "y": 0 },)"
                           R"( "bones": [ { "name": "root" } ], "animations": {)";
        bool first = true;
        for (const auto& [name, seconds] : animations) {
            text += (first ? "\"" : ",\"") + std::string(name) +
                    R"(": { "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, { "time": )" +
                    std::to_string(seconds) + R"(, "angle": 5 } ] } } })";
            first = false;
        }
        data.write(base + ".json", text + "} }");
        data.write(base + ".atlas", "\n");
    }

    Strings lines;
    testing_support::TempDir data;
    testing_support::TempDir writable;

private:
    void writeData() {
        const struct {
            const char* name;
            int w, h;
        } pictures[] = {
            {"Common_complete.png", 110, 100},     {"Common_Indication_Hand.png", 90, 110},
            {"P4_V10_bg-ipad.png", 1024, 768},     {"P3_V10_door_bg.png", 150, 900},
            {"v10_door-ani_1.png", 130, 260},      {"v10_door-ani_2.png", 130, 260},
            {"v10_door-ani_3.png", 130, 260},      {"v10_door-ani_4.png", 130, 260},
            {"v10_door-ani_Cut.png", 130, 260},    {"door_Cut_Bgipad01.png", 1024, 768},
            {"P3_V7_frame-dad.png", 110, 140},     {"P3_V7_frame-mom.png", 110, 140},
            {"P4-V10_lampholder.png", 70, 300},    {"P4-V10_lamp.png", 80, 250},
            {"P4-V10_table.png", 260, 170},        {"P4-V10_flower.png", 60, 110},
            {"P4-V10_fish.png", 50, 70},           {"P4-V10_snowman.png", 60, 100},
            {"P4-V10_umbrella.png", 60, 200},      {"P4_V11_bg-ipad.png", 1024, 768},
            {"P4_V11_side-frame.png", 60, 200},    {"P4_V11_beg.png", 80, 110},
            {"P4_V11_cap01.png", 40, 50},          {"P4_V11_cap02.png", 40, 50},
            {"P4_V11_cap03.png", 40, 50},          {"P4_V11_bag.png", 60, 80},
            {"P4_V11_toy.png", 80, 80},            {"P4_V11_sofa.png", 300, 150},
            {"P4_V11_toys-table.png", 150, 120},   {"P4_V11_football.png", 60, 60},
            {"P4_V12_table.png", 160, 146},        {"P4_V12_radio.png", 100, 80},
            {"P4_V11_table.png", 100, 80},         {"P3_V11_text_English.png", 400, 100},
            {"P4_V12_bg-ipad.png", 1024, 768},     {"P4_V12_pillow.png", 90, 50},
            {"P4_V12_partical01.png", 40, 50},     {"P4_V12_partical02.png", 40, 50},
            {"P4_V12_partical03.png", 40, 50},     {"P4_V12_partical04.png", 40, 50},
            {"P4_V12_Winner_10.png", 500, 150},
        };
        for (const auto& p : pictures) picture(p.name, p.w, p.h);

        const std::vector<std::pair<const char*, float>> kid = {
            {"slow_walk_happy", 0.8f},      {"Idle", 0.6f},
            {"Idle_Eyeblink", 0.3f},        {"Idle_happy", 0.6f},
            {"Idle_happy_Eyeblink", 0.3f},  {"seting_look", 0.6f},
            {"seting_look_eyeblink", 0.3f}, {"seting_start", 0.5f},
            {"fast walk_Happy", 0.8f},      {"fast walk _happy_eyeblink", 0.3f},
            {"slow_walk_Sad", 0.8f},
        };
        for (const char* base : {"Boy-1-Run", "Girl-1_Run View", "Boy_2_Run", "Girl-2-running", "Boy-3-Run view",
                                 "Girl_3_running", "Boy-4", "Girl-4_running"})
            skeleton(base, kid);
        skeleton("papa", {{"idle ani", 0.6f}, {"idle ani with happy", 0.3f}, {"idle ani with blink happy", 0.3f}});
    }

    std::vector<std::string> savedPaths_;
    eng::LogSink oldSink_;
};

} // namespace chairstest
