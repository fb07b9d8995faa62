/*
 * Runs each scene test on reset engine state with captured logs, and lets it drive the director by
 * touches and frames, then read back what was shown, played and logged. SetUp replaces
 * process-wide state such as the log sink, search paths and random seed, and TearDown undoes it,
 * so both must run around every test. The log queries share records that the sink fills under one
 * mutex, while the audio queries filter the engine's own call list. A GL renderer exists only
 * after startRenderer succeeds.
 */
#include "tests/support/SceneTest.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/render/Renderer.h"
#include "tests/support/EndGL.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace testing_support {

namespace {

// Written once per run: an empty file for every sound row of the game's data
// manifests, so the scenes' sounds are found (and play) as with the generated
// data, and a name the manifests lack is reported missing as it is there.
const std::string& soundsDirectory() {
    static TempDir sounds;
    static const bool written = [] {
        for (const auto& entry : std::filesystem::directory_iterator(QUINTALOO_MANIFEST_DIR)) {
            const std::string file = entry.path().filename().string();
            if (!file.starts_with("manifest") || !file.ends_with(".tsv")) continue;
            std::ifstream in(entry.path());
            for (std::string row; std::getline(in, row);) {
                const size_t tab = row.find('\t');
                // The second column must be exactly "sound" with another tab after it:
                // "a.mp3\tsound\t1" passes, "a.mp3\tsounds\t1" and a row ending at "sound" do not.
                if (tab == std::string::npos || row.compare(tab + 1, 6, "sound\t") != 0) continue;
                sounds.write(row.substr(0, tab), "");
            }
        }
        // The value means nothing; initialising a static is what makes the loop run once.
        return true;
    }();
    (void)written;
    return sounds.path();
}

} // namespace

void SceneTest::SetUp() {
    // First, so nothing the set-up logs reaches the test output.
    oldSink_ = eng::setLogSink([this](eng::LogLevel level, std::string_view text) {
        std::lock_guard<std::mutex> lock(logMutex_);
        // The view is copied because its characters need not outlive this call.
        lines.emplace_back(text);
        record_.emplace_back(level, std::string(text));
    });
    resetEngine();
    resetGameState();
    eng::AudioEngine::instance().resetForTests();
    eng::TextureCache::instance().clear();
    eng::FileUtils& files = eng::FileUtils::instance();
    savedPaths_ = files.searchPaths();
    files.setSearchPaths({dataPath(), soundsDirectory()});
    files.setWritableDirectory(writable.path());
    eng::UserSettings::instance().reloadForTests();
    eng::seedRandom(seed_);
}

void SceneTest::TearDown() {
    // Also right for a test that never started a renderer: resetting the empty pointers does
    // nothing. The log sink is still in place, so messages from this clean-up are captured too.
    testing_support::endScenesThenGL(renderer, context);
    eng::FileUtils& files = eng::FileUtils::instance();
    files.setSearchPaths(savedPaths_);
    files.setWritableDirectory("");
    eng::UserSettings& settings = eng::UserSettings::instance();
    settings.setWriteObserver({});
    settings.reloadForTests();
    eng::resetRandom();
    resetGameState();
    // Last, but not to be left out: the sink holds this fixture's address and must not outlive it.
    eng::setLogSink(std::move(oldSink_));
}

void SceneTest::resetEngine() {
    eng::Director& d = eng::Director::instance();
    d.reset();
    d.setFrameSize(1024, 768);
    d.setDesignResolutionSize(1024, 768);
}

// False leaves the decision to the caller. If only the renderer fails, the context stays in its
// member until TearDown releases it.
bool SceneTest::startRenderer() {
    context = eng::GLContext::create(1024, 768);
    if (!context) return false;
    renderer = eng::GLRenderer::create(*context);
    if (!renderer) return false;
    eng::Renderer::setCurrent(renderer.get());
    return true;
}

std::string SceneTest::screen() {
    eng::Scene* s = eng::Director::instance().getActiveScene();
    return s ? s->screenName() : std::string();
}

// A null node, a node that is no sprite and a sprite without a texture all give an empty string.
std::string SceneTest::pictureOf(const eng::Node* node) {
    auto* s = dynamic_cast<const eng::Sprite*>(node);
    return s && s->getTexture() ? s->getTexture()->name() : std::string();
}

void SceneTest::step(int frames) {
    for (int i = 0; i < frames; ++i) eng::Director::instance().mainLoop(kDt);
}

// Rounds to the nearest whole frame at 60 a second: 0.15 gives 9 frames, 0.005 gives 0 and so runs
// nothing.
void SceneTest::wait(float seconds) { step(static_cast<int>(std::lround(seconds * 60))); }

void SceneTest::down(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesBegin({id}, {view(p)}); }
void SceneTest::move(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesMove({id}, {view(p)}); }
void SceneTest::up(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesEnd({id}, {view(p)}); }
void SceneTest::cancel(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesCancel({id}, {view(p)}); }

// Both fingers go in one call, paired with their points by position, so the director gets one
// event instead of two moves in turn.
void SceneTest::moveBoth(int a, eng::Vec2 pa, int b, eng::Vec2 pb) {
    eng::Director::instance().handleTouchesMove({a, b}, {view(pa), view(pb)});
}

// No frame runs between press and release; step or wait afterwards for anything that needs time.
void SceneTest::tap(eng::Vec2 p, int finger) {
    down(finger, p);
    up(finger, p);
}

// Uses touch id 8, so a finger held down meanwhile needs another id. The move is a single jump
// with no points between.
void SceneTest::stroke(eng::Vec2 from, eng::Vec2 to) {
    down(8, from);
    move(8, to);
    up(8, to);
}

// In call order with repeats kept, counting from the last clearAudio.
SceneTest::Strings SceneTest::played() {
    Strings files;
    for (const eng::AudioCall& c : audioCalls(eng::AudioChannel::Effect))
        if (c.op == eng::AudioOp::Play) files.push_back(c.file);
    return files;
}

size_t SceneTest::playCount(const std::string& file) {
    const Strings all = played();
    return static_cast<size_t>(std::count(all.begin(), all.end(), file));
}

size_t SceneTest::stopAllCount() {
    const auto effects = audioCalls(eng::AudioChannel::Effect);
    return static_cast<size_t>(std::count_if(effects.begin(), effects.end(),
                                             [](const eng::AudioCall& c) { return c.op == eng::AudioOp::StopAll; }));
}

std::vector<eng::AudioCall> SceneTest::audioCalls(eng::AudioChannel channel) {
    std::vector<eng::AudioCall> out;
    for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
        if (c.channel == channel) out.push_back(c);
    return out;
}

void SceneTest::clearAudio() { eng::AudioEngine::instance().clearCalls(); }

// Takes no lock here: countLogged locks the mutex, which is not recursive.
bool SceneTest::logged(const std::string& line) const { return countLogged(line) > 0; }

// Matches whole lines only; loggedAnywhere and logCount accept a part of one.
size_t SceneTest::countLogged(const std::string& line) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

bool SceneTest::loggedAnywhere(const std::string& text) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

size_t SceneTest::logCount(const std::string& part, eng::LogLevel level) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return static_cast<size_t>(std::count_if(record_.begin(), record_.end(), [&](const auto& l) {
        return l.first == level && l.second.find(part) != std::string::npos;
    }));
}

void SceneTest::picture(const std::string& name, const eng::Image& image) {
    // A failed assertion returns from this helper only, so the calling test is marked failed but
    // carries on.
    ASSERT_TRUE(image.savePng(data.file(name))) << name;
}

void SceneTest::picture(const std::string& name, int w, int h, eng::Color4B fill) {
    picture(name, eng::Image(w, h, fill));
}

// Writes the smallest skeleton that has timed animations: one bone turning from 0 to 5 over the
// given seconds, so an entry of 1.5 puts its last key at 1.5. The x offset is half the width in
// whole numbers, -50 for a width of 101. Names go into the JSON unescaped and must hold no quotes
// or backslashes.
void SceneTest::skeleton(const std::string& base, int w, int h, const Animations& animations) {
    std::string text = R"({ "skeleton": { "width": )" + std::to_string(w) + R"(, "height": )" + std::to_string(h) +
                       R"(, "x": )" + std::to_string(-w / 2) +
                       R"(, "y": 0 }, "bones": [ { "name": "root" } ], "animations": {)";
    bool first = true;
    for (const auto& [name, seconds] : animations) {
        char time[32];
        std::snprintf(time, sizeof time, "%g", seconds);
        text += (first ? "\"" : ",\"") + name + R"(": { "bones": { "root": { "rotate": [ { "time": 0, "angle": 0 }, )" +
                R"({ "time": )" + time + R"(, "angle": 5 } ] } } })";
        first = false;
    }
    // The two braces close the animations object and the document.
    data.write(base + ".json", text + "} }");
    data.write(base + ".atlas", "\n");
}

} // namespace testing_support
