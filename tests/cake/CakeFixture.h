#pragma once
// The cake levels under test: a fresh engine (1024 x 768 frame and design
// size, fixed 1/60 s frames), fresh game globals (English), the audio record
// cleared, every log line captured, seeded random draws, stored settings in a
// scratch writable directory, and the scenes' pictures and characters at the
// sizes of the game's data manifests (written once per run; see CakeData).
// Touches are injected as the host sends them: frame pixels, origin top left.
#include "Classes/core/GameState.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "tests/cake/CakeData.h"
#include "tests/platform/files/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace caketest {

using Strings = std::vector<std::string>;

class CakeFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        ASSERT_FALSE(CakeData::directory().empty()) << CakeData::problem();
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
        files.setSearchPaths({CakeData::directory()});
        files.setWritableDirectory(writable.path());
        eng::UserSettings& settings = eng::UserSettings::instance();
        settings.reloadForTests();
        settings.setWriteObserver([this](const std::string& key, const std::string& value) {
            writes.emplace_back(key, value);
        });
        eng::seedRandom(4455);
        oldSink_ = eng::setLogSink([this](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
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
    static eng::Vec2 centreOf(const eng::Node* n) {
        const eng::Rect box = n->boundingBox();
        return {box.midX(), box.midY()};
    }
    static bool near(eng::Vec2 a, eng::Vec2 b, float within = 0.5f) { return a.distance(b) <= within; }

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
    static void tapOn(const eng::Node* n) { tap(centreOf(n)); }
    // A finger down on `from`, moved to `to` and lifted there.
    static void drag(eng::Vec2 from, eng::Vec2 to) {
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
    static size_t playCount(const std::string& file) {
        const Strings all = played();
        return static_cast<size_t>(std::count(all.begin(), all.end(), file));
    }
    static bool wasPlayed(const std::string& file) { return playCount(file) > 0; }
    static void clearAudio() { eng::AudioEngine::instance().clearCalls(); }
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    size_t writesOf(const std::string& key) const {
        return static_cast<size_t>(
            std::count_if(writes.begin(), writes.end(), [&](const auto& w) { return w.first == key; }));
    }

    Strings lines;
    std::vector<std::pair<std::string, std::string>> writes;
    testing_support::TempDir writable;

private:
    std::vector<std::string> savedPaths_;
    eng::LogSink oldSink_;
};

} // namespace caketest
