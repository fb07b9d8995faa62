#pragma once
// Level 3 under test: a fresh engine (1024 x 768 frame and design size, fixed
// 1/60 s frames), fresh game globals, the audio record cleared, every log
// line captured, seeded random draws, stored settings in a scratch writable
// directory, and a scratch data directory holding the pictures the hit tests
// measure (at the sizes of the game's data manifest) and the three walkers
// with every animation the opening scene plays. Touches are injected as the
// host sends them: frame pixels with the origin top left.
#include "Classes/core/GameState.h"
#include "Classes/partybags/P2_V6_making_chooes_bag.h"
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
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace bagtest {

using Strings = std::vector<std::string>;

class PartyBagsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.setFrameSize(1024, 768);
        d.setDesignResolutionSize(1024, 768);
        resetGameState();
        check_bag = 1;
        eng::AudioEngine::instance().resetForTests();
        eng::TextureCache::instance().clear();
        eng::FileUtils& files = eng::FileUtils::instance();
        savedPaths_ = files.searchPaths();
        files.setSearchPaths({data.path()});
        files.setWritableDirectory(writable.path());
        eng::UserSettings::instance().reloadForTests();
        eng::seedRandom(31337);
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
        check_bag = 0;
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
    static void moveBoth(int a, eng::Vec2 pa, int b, eng::Vec2 pb) {
        eng::Director::instance().handleTouchesMove({a, b}, {view(pa), view(pb)});
    }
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
    static size_t stopAllCount() {
        size_t n = 0;
        for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
            if (c.channel == eng::AudioChannel::Effect && c.op == eng::AudioOp::StopAll) ++n;
        return n;
    }
    static void clearAudio() { eng::AudioEngine::instance().clearCalls(); }
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    Strings lines;
    testing_support::TempDir data;
    testing_support::TempDir writable;

private:
    void picture(const std::string& name, int w, int h) {
        ASSERT_TRUE(eng::Image(w, h, eng::Color4B(120, 160, 200, 255)).savePng(data.file(name)));
    }
    void numbered(const char* pattern, int count, int w, int h) {
        for (int i = 1; i <= count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, i);
            picture(name, w, h);
        }
    }
    // Short animations, as in the game's data, so queued blinks never pile up.
    void skeleton(const char* json, const char* atlas,
                  std::initializer_list<std::pair<const char*, float>> animations) {
        std::string text = R"({ "skeleton": { "width": 180, "height": 300, "x": -90, "y": 0 }, "bones": [ { "name": "root" } ], "animations": {)";
        bool first = true;
        for (const auto& [name, seconds] : animations) {
            char anim[160];
            std::snprintf(anim, sizeof anim,
                          R"("%s": { "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, { "time": %g, "angle": 5 } ] } } })",
                          name, seconds);
            text += (first ? "" : ",") + std::string(anim);
            first = false;
        }
        data.write(json, text + "} }");
        data.write(atlas, "\n");
    }
    void writeData() {
        // Opening scene.
        picture("P2_V5_images_tv.png", 110, 160);
        for (const char* f : {"P2_V5_images_frame01.png", "P2_V5_images_frame02.png", "P2_V5_images_frame03.png"})
            picture(f, 100, 110);
        numbered("P2_V5_images_table_object0%d.png", 8, 70, 70);
        picture("Common_complete.png", 110, 100);
        skeleton("mummy.json", "mummy.atlas",
                 {{"walk", 0.8f}, {"idle", 0.6f}, {"idle_happy", 0.6f}, {"idle_happy_eyeblink", 0.3f}});
        for (const char* kid : {"Girl_3", "Boy_2_Gift"})
            skeleton((std::string(kid) + ".json").c_str(), (std::string(kid) + ".atlas").c_str(),
                     {{"slow_walk_happy", 0.8f}, {"Idle_happy", 0.6f}, {"Idle_Eyeblink", 0.3f},
                      {"Idle_happy_eyeblink", 0.3f}});
        // Bag choice.
        numbered("P2_V6_images_bag0%d.png", 6, 220, 260);
        // Workshop.
        numbered("P2_V6_images_panel_obj-%d.png", 28, 120, 120);
        numbered("P2_V6_images_panel_toy-%d.png", 15, 100, 100);
        numbered("P2_V6_images_emojis%d.png", 28, 110, 110);
        numbered("P2_V6_imagescount-toy%d.png", 15, 60, 60);
        picture("P2_V6_imagescount-question.png", 60, 60);
        picture("close_bag.png", 44, 44);
        picture("P2_V6_images_delete-button.png", 90, 90);
        picture("P2_V6_images_main_panel.png", 200, 480);
    }

    std::vector<std::string> savedPaths_;
    eng::LogSink oldSink_;
};

} // namespace bagtest
