#pragma once
// The photo album under test: a fresh engine (1024 x 768 frame and design
// size, fixed 1/60 s frames), fresh game globals, the audio record cleared,
// every log line captured, seeded random draws, stored settings in a scratch
// writable directory, and a scratch data directory holding the pictures whose
// sizes the album's hit tests measure (at the sizes of the game's data
// manifest). Touches are injected as the host sends them.
#include "Classes/album/P7_V18_Album.h"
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
#include "tests/platform/files/LogCapture.h"
#include "tests/platform/files/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace albumtest {

using Strings = std::vector<std::string>;
using eng::Vec2;

class AlbumTest : public ::testing::Test {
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
        eng::seedRandom(1018);
        writePictures();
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
    }

    // The album running, its first frame stepped.
    P7_V18_Album* start() {
        eng::Director::instance().runWithScene(P7_V18_Album::scene());
        step();
        return layer<P7_V18_Album>();
    }
    // The album past its entry lock and opened, the forward button in view.
    P7_V18_Album* startOpen() {
        P7_V18_Album* a = start();
        wait(5.1f);
        tap(Vec2(596, 429));
        // Past the opening voice's gate, so the first paste is praised.
        wait(2.3f);
        clearAudio();
        return a;
    }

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

    static Vec2 view(Vec2 p) { return {p.x, 768 - p.y}; }
    void down(int id, Vec2 p) { eng::Director::instance().handleTouchesBegin({id}, {view(p)}); }
    void move(int id, Vec2 p) { eng::Director::instance().handleTouchesMove({id}, {view(p)}); }
    void up(int id, Vec2 p) { eng::Director::instance().handleTouchesEnd({id}, {view(p)}); }
    void cancel(int id, Vec2 p) { eng::Director::instance().handleTouchesCancel({id}, {view(p)}); }
    void tap(Vec2 p) {
        down(9, p);
        up(9, p);
    }

    // Where strip photo n sits once the strip has slid in (content offset 0).
    static Vec2 stripPhoto(int n) { return {66 + 60, 125 + 50 + 120.0f * (n - 1)}; }
    // Picks photo n on the strip, leaves the strip sideways and moves to `to`;
    // the finger stays down.
    void pickAndMove(int n, Vec2 to) {
        const Vec2 from = stripPhoto(n);
        down(3, from);
        move(3, Vec2(300, from.y));
        move(3, to);
    }
    // The same, then the finger lifts where it is.
    void dragPhoto(int n, Vec2 to) {
        pickAndMove(n, to);
        up(3, to);
    }

    static Vec2 mid(const eng::Rect& r) { return {r.midX(), r.midY()}; }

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

    testing_support::LogCapture logs;
    testing_support::TempDir data;
    testing_support::TempDir writable;

private:
    static std::string testDataDir() {
        if (const char* env = std::getenv("QUINTALOO_TEST_DATA")) return env;
        // Run by hand from anywhere: the fixtures sit beside this file's tree.
        const std::string here = __FILE__;
        return here.substr(0, here.rfind("/album/")) + "/data";
    }

    void writePictures() {
        struct Picture {
            std::string file;
            int w, h;
        };
        std::vector<Picture> pictures = {
            {"V18_book-ani01.png", 420, 500},         {"V18_book-ani01-text.png", 300, 80},
            {"V18_ani_book-ani01.png", 760, 500},     {"V18_ani_book-ani02.png", 760, 500},
            {"V18_ani_book-ani03.png", 760, 500},     {"v18_single_page..png", 340, 460},
            {"V18_book-frame-bg-down.png", 130, 140}, {"V18_book-frame-bg-up.png", 130, 140},
            {"v18_close.png", 36, 36},                {"v18_page-flip.png", 90, 80},
            {"v18_ScrollPanel_panel.png", 150, 600},  {"setting-Setting.png", 90, 90},
            {"Setting_menu.png", 90, 90},             {"Setting_soundon.png", 90, 90},
        };
        for (int n = 1; n <= P7_V18_Album::kPhotoCount; ++n)
            pictures.push_back({"V18_scrollphoto_" + std::to_string(n) + ".png", 100, 110});
        for (const Picture& p : pictures)
            ASSERT_TRUE(eng::Image(p.w, p.h, eng::Color4B{200, 120, 80, 255}).savePng(data.file(p.file))) << p.file;
        // A real pop: a short burst whose particles die within a second.
        const std::string dir = testDataDir() + "/particles/";
        std::filesystem::copy_file(dir + "burst.plist", data.file("pop.plist"));
        std::filesystem::copy_file(dir + "spark.png", data.file("spark.png"));
    }

    std::vector<std::string> savedPaths_;
};

} // namespace albumtest
