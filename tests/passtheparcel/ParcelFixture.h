#pragma once
// A fresh game for each pass-the-parcel test: the director reset to a
// 1024 x 768 frame and design size, the game's and the level's globals back
// at their load values, the audio record cleared, stored settings in a
// scratch writable directory, a seeded random source, and engine log lines
// captured. Time moves in fixed 1/60 s frames; touches are injected as the
// host sends them (view pixels, origin top left).
//
// Data: once per run, every picture and skeleton the data manifests list
// (data/manifest*.tsv) is written into a scratch directory at its manifest
// size, so the scenes lay out and hit-test as on the generated data set.
// Each skeleton also carries a marker animation named after its file, so a
// test can tell which file a character was made from.
#include "Classes/core/GameState.h"
#include "Classes/passtheparcel/PassTheParcelState.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/image/Image.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/settings/UserSettings.h"
#include "tests/platform/files/LogCapture.h"
#include "tests/platform/files/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ptp {

// The level's data, written once per process from the manifests.
inline const testing_support::TempDir& levelData() {
    static const testing_support::TempDir dir;
    static const bool written = [] {
        const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
        for (const auto& entry : std::filesystem::directory_iterator(root / "data")) {
            const std::string file = entry.path().filename().string();
            if (file.rfind("manifest", 0) != 0 || entry.path().extension() != ".tsv") continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                if (line.empty() || line[0] == '#') continue;
                std::vector<std::string> cols;
                std::stringstream row(line);
                for (std::string col; std::getline(row, col, '\t');) cols.push_back(col);
                if (cols.size() < 4) continue;
                int w = 0, h = 0;
                if (std::sscanf(cols[2].c_str(), "%dx%d", &w, &h) != 2) w = h = 0;
                const std::string& name = cols[0];
                const std::string& kind = cols[1];
                if ((kind == "picture" || kind == "frame") && w > 0) {
                    eng::Image(w, h, eng::Color4B(180, 140, 90, 255)).savePng(dir.file(name));
                } else if (kind == "skeleton-json" && w > 0) {
                    std::string anims = cols[3].substr(cols[3].find("anims=") + 6);
                    anims = anims.substr(0, anims.find(';'));
                    std::string text = "{ \"skeleton\": { \"width\": " + std::to_string(w) + ", \"height\": " +
                                       std::to_string(h) + ", \"x\": " + std::to_string(-w / 2.0) +
                                       ", \"y\": 0 }, \"bones\": [ { \"name\": \"root\" } ], \"animations\": {";
                    auto add = [&text](const std::string& anim, const std::string& seconds) {
                        if (text.back() != '{') text += ",";
                        text += "\"" + anim + "\": { \"bones\": { \"root\": { \"rotate\": [ { \"time\": 0, \"angle\": 0 }, "
                                "{ \"time\": " + seconds + ", \"angle\": 5 } ] } } }";
                    };
                    std::stringstream list(anims);
                    for (std::string a; std::getline(list, a, ',');) {
                        const size_t colon = a.rfind(':');
                        add(a.substr(0, colon), a.substr(colon + 1));
                    }
                    add(name, "1");
                    dir.write(name, text + "} }");
                } else if (kind == "skeleton-atlas") {
                    dir.write(name, "\n");
                }
            }
        }
        return true;
    }();
    (void)written;
    return dir;
}

class ParcelFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        restartEngine();
        resetGameState();
        resetPassTheParcelState();
        eng::AudioEngine::instance().resetForTests();
        eng::TextureCache::instance().clear();
        eng::FileUtils& files = eng::FileUtils::instance();
        savedPaths_ = files.searchPaths();
        files.setSearchPaths({levelData().path()});
        files.setWritableDirectory(writable.path());
        eng::UserSettings::instance().reloadForTests();
        eng::seedRandom(20240817);
    }

    void TearDown() override {
        eng::Director::instance().reset();
        eng::TextureCache::instance().clear();
        eng::AutoreleasePool::instance().drain();
        eng::FileUtils& files = eng::FileUtils::instance();
        files.setSearchPaths(savedPaths_);
        files.setWritableDirectory("");
        eng::UserSettings::instance().reloadForTests();
        eng::resetRandom();
        resetGameState();
        resetPassTheParcelState();
    }

    // No scene, the 1024 x 768 frame and design size, no touches.
    static void restartEngine() {
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.setFrameSize(1024, 768);
        d.setDesignResolutionSize(1024, 768);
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
    static L* layer() {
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

    static eng::Vec2 view(eng::Vec2 p) { return {p.x, 768 - p.y}; }
    void down(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesBegin({id}, {view(p)}); }
    void move(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesMove({id}, {view(p)}); }
    void up(int id, eng::Vec2 p) { eng::Director::instance().handleTouchesEnd({id}, {view(p)}); }
    void tap(eng::Vec2 p) {
        down(9, p);
        up(9, p);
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
    // Music calls since the last clearAudio().
    static std::vector<eng::AudioCall> musicCalls() {
        std::vector<eng::AudioCall> out;
        for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
            if (c.channel == eng::AudioChannel::Music) out.push_back(c);
        return out;
    }
    static void clearAudio() { eng::AudioEngine::instance().clearCalls(); }

    testing_support::LogCapture logs;
    testing_support::TempDir writable;

private:
    std::vector<std::string> savedPaths_;
};

} // namespace ptp
