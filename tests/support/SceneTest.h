#pragma once
// The base of the level suites' fixtures: every test starts from a fresh
// engine (no scene, a 1024 x 768 frame and design size), fresh game globals,
// an empty audio record and texture cache, stored settings in a scratch
// writable directory, a data directory first on the search path (pictures
// absent from it load as placeholders) and after it one holding every sound
// the game's data manifests list, a seeded random source and every log line
// captured. Time moves in fixed 1/60 s frames; touches are injected as
// the host sends them: frame pixels with the origin top left.
//
// A level fixture passes its seed to the constructor, calls SceneTest::SetUp()
// first and SceneTest::TearDown() first, and writes the pictures and
// skeletons its hit tests measure with picture() and skeleton(). Fixtures
// that share one data set per run override dataPath().
//
// It includes the game globals and engine services it resets, which the
// tests read and set in turn.
#include "Classes/core/GameState.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Geometry.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/image/Image.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "tests/platform/files/TempDir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class SceneTest : public ::testing::Test {
protected:
    using Strings = std::vector<std::string>;
    // A skeleton's animations: name and length in seconds.
    using Animations = std::vector<std::pair<std::string, float>>;

    static constexpr float kDt = 1.0f / 60.0f;
    // Flat, opaque, and distinct from the engine's placeholder.
    static constexpr eng::Color4B kPictureFill{120, 160, 200, 255};

    explicit SceneTest(uint64_t seed) : seed_(seed) {}

    void SetUp() override;
    // Nodes go first, while a renderer's context is still current; then every
    // engine service is put back as SetUp found it.
    void TearDown() override;

    // The first directory on the search path: this test's scratch `data`
    // unless the fixture shares a data set written once per run.
    virtual std::string dataPath() const { return data.path(); }

    // ---- engine ----
    // No scene, the 1024 x 768 frame and design size, no touches; for a table
    // of cases run one after another inside one test.
    static void resetEngine();
    // A current headless renderer over a window-sized frame; false when this
    // machine has none (the caller skips).
    bool startRenderer();

    // ---- scenes ----
    // Runs the scene and steps its first frame; returns its layer of class L.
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
    // The screen name of the running scene (the incoming one during a transition).
    static std::string screen();
    // The direct children of `parent` of class T, in order.
    template <class T>
    static std::vector<T*> childrenOf(const eng::Node* parent) {
        std::vector<T*> out;
        for (eng::Node* n : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        return out;
    }
    // The file a sprite shows; empty for a node that is no sprite or shows nothing.
    static std::string pictureOf(const eng::Node* node);

    // ---- time ----
    static void step(int frames = 1);
    // Whole frames, to the nearest.
    static void wait(float seconds);

    // ---- touches, at design points ----
    static eng::Vec2 view(eng::Vec2 p) { return {p.x, 768 - p.y}; }
    static void down(int id, eng::Vec2 p);
    static void move(int id, eng::Vec2 p);
    static void up(int id, eng::Vec2 p);
    static void cancel(int id, eng::Vec2 p);
    // Two fingers moving in one event, as the host sends a pinch or a turn.
    static void moveBoth(int a, eng::Vec2 pa, int b, eng::Vec2 pb);
    static void tap(eng::Vec2 p, int finger = 9);
    // One finger down at `from`, moved to `to` and lifted there.
    static void stroke(eng::Vec2 from, eng::Vec2 to);

    // ---- audio, since SetUp or the last clearAudio() ----
    // The effects played, in order.
    static Strings played();
    static size_t playCount(const std::string& file);
    static bool wasPlayed(const std::string& file) { return playCount(file) > 0; }
    static size_t stopAllCount();
    static std::vector<eng::AudioCall> audioCalls(eng::AudioChannel channel);
    static std::vector<eng::AudioCall> musicCalls() { return audioCalls(eng::AudioChannel::Music); }
    static void clearAudio();

    // ---- log ----
    // Over `lines`, which a test may clear to look only at what follows.
    bool logged(const std::string& line) const;
    size_t countLogged(const std::string& line) const;
    // True when some line holds `text` anywhere.
    bool loggedAnywhere(const std::string& text) const;
    // Lines at `level` holding `part`, over the whole test whatever `lines` holds.
    size_t logCount(const std::string& part, eng::LogLevel level = eng::LogLevel::Error) const;

    // ---- data, written into `data` ----
    void picture(const std::string& name, const eng::Image& image);
    void picture(const std::string& name, int w, int h, eng::Color4B fill = kPictureFill);
    // `base`.json and an empty `base`.atlas: bounds w x h with the root bone at
    // the bottom centre, each animation a turn of the root lasting its seconds.
    void skeleton(const std::string& base, int w, int h, const Animations& animations);

    // Every log line since SetUp, in order.
    Strings lines;
    TempDir data;
    TempDir writable;
    std::unique_ptr<eng::GLContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;

private:
    uint64_t seed_;
    std::vector<std::string> savedPaths_;
    eng::LogSink oldSink_;
    // Lines may come from any thread.
    mutable std::mutex logMutex_;
    std::vector<std::pair<eng::LogLevel, std::string>> record_;
};

} // namespace testing_support
