#pragma once
// The front end under test: a fresh engine (1024 x 768, fixed 1/60 s frames),
// fresh game state, silent audio with its call record cleared, stored
// settings in a temporary writable directory, English as the device language,
// seeded random draws and captured log lines.
//
// The pictures whose sizes the hit tests rely on are written once per run as
// plain PNGs into a temporary data directory at the front of the search
// path; every other picture is missing and shows the engine's placeholder.
#include "Classes/core/GameState.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/image/Image.h"
#include "platform/jni/DeviceInfo.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace frontend_test {

// Picture sizes the tests lay out against (design units at scale 1).
struct Picture {
    const char* file;
    int width, height;
};
inline const std::vector<Picture>& pictures() {
    static const std::vector<Picture> list = [] {
        std::vector<Picture> p = {
            {"PopUp_Bg.png", 1024, 768},   {"PopUp_Close.png", 60, 60},     {"PopUp_Box.png", 700, 600},
            {"soundParty.png", 80, 80},    {"multiParty.png", 80, 80},      {"playParty.png", 160, 100},
            {"EnglishParty.png", 400, 200}, {"KorianParty.png", 400, 200},  {"backParty.png", 80, 80},
            {"setting-Setting.png", 80, 80}, {"Setting_menu.png", 80, 80}, {"Setting_soundon.png", 80, 80},
            {"Setting_soundof.png", 80, 80},
        };
        for (const char* f : {"Language_0.png", "Language_1.png", "Language_2.png", "Language_3.png",
                              "Language_4.png", "Language_5.png", "Language_6.png", "Language_7.png",
                              "Language_8.png", "Language_9.png", "Language_10.png"})
            p.push_back({f, 200, 100});
        for (const char* f : {"Party_phase1.png", "Party_phase2.png", "Party_phase3.png", "Party_phase4.png",
                              "Party_phase5.png", "Party_phase6.png", "Party_phase7.png", "Party_phase8.png",
                              "Party_phase9.png", "Party_phase10.png"})
            p.push_back({f, 300, 300});
        return p;
    }();
    return list;
}

inline const std::string& dataDirectory() {
    static const std::string dir = [] {
        const auto d = std::filesystem::temp_directory_path() / ("frontend-data-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        for (const Picture& p : pictures()) {
            eng::Image image(p.width, p.height, eng::Color4B(200, 120, 40, 255));
            image.savePng((d / p.file).string());
        }
        eng::FileUtils::instance().addSearchPath(d.string(), true);
        return d.string();
    }();
    return dir;
}

class FrontendTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        dataDirectory();
        ::unsetenv("QUINTALOO_ANALYTICS_ENDPOINT");
        oldSink = eng::setLogSink([this](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
        writable = std::filesystem::temp_directory_path() /
                   ("frontend-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()));
        std::filesystem::create_directories(writable);
        eng::FileUtils::instance().setWritableDirectory(writable.string());
        eng::UserSettings::instance().reloadForTests();
        eng::DeviceInfo::setLanguageOverride("en");
        eng::seedRandom(7);
        resetGameState();
        EngineFixture::SetUp();
        eng::AudioEngine::instance().resetForTests();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        resetGameState();
        eng::resetRandom();
        eng::DeviceInfo::setLanguageOverride("");
        eng::setLogSink(oldSink);
        std::filesystem::remove_all(writable);
    }

    // ---- time and input ----
    void run(float seconds) { step(static_cast<int>(std::lround(seconds * 60))); }
    void tap(float x, float y) {
        down(1, x, y);
        up(1, x, y);
    }
    void backKey() { eng::Director::instance().handleBackKey(); }

    // ---- what runs ----
    static eng::Scene* running() { return eng::Director::instance().getRunningScene(); }
    static std::string screen() { return running() ? running()->screenName() : std::string(); }
    // The running scene's layer of type T, or null.
    template <class T>
    static T* screenLayer() {
        if (!running()) return nullptr;
        for (eng::Node* n : running()->getChildren())
            if (auto* t = dynamic_cast<T*>(n)) return t;
        return nullptr;
    }
    // Steps frames until the running screen is `name`, at most `seconds`.
    bool runUntilScreen(const std::string& name, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && screen() != name; ++i) step();
        return screen() == name;
    }
    // Direct children of `parent` of type T.
    template <class T>
    static std::vector<T*> childrenOf(eng::Node* parent) {
        std::vector<T*> out;
        for (eng::Node* n : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        return out;
    }
    static std::string pictureOf(const eng::Node* node) {
        auto* s = dynamic_cast<const eng::Sprite*>(node);
        return s && s->getTexture() ? s->getTexture()->name() : std::string();
    }

    // ---- records ----
    static std::vector<eng::AudioCall> audioCalls(eng::AudioChannel channel) {
        std::vector<eng::AudioCall> out;
        for (const eng::AudioCall& c : eng::AudioEngine::instance().calls())
            if (c.channel == channel) out.push_back(c);
        return out;
    }
    static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> out;
        for (const eng::AudioCall& c : audioCalls(eng::AudioChannel::Effect))
            if (c.op == eng::AudioOp::Play) out.push_back(c.file);
        return out;
    }
    // The music calls as "play FILE loop", "stop", "volume 0.30" and so on.
    static std::vector<std::string> musicTrace() {
        std::vector<std::string> out;
        for (const eng::AudioCall& c : audioCalls(eng::AudioChannel::Music)) {
            std::string line = eng::audioOpName(c.op);
            if (c.op == eng::AudioOp::Volume) {
                char v[16];
                std::snprintf(v, sizeof v, " %.2f", c.volume);
                line += v;
            }
            if (c.op == eng::AudioOp::Play) line += " " + c.file;
            if (c.op == eng::AudioOp::Play && c.loop) line += " loop";
            out.push_back(line);
        }
        return out;
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    int loggedCount(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line;
        return n;
    }

    std::vector<std::string> lines;
    std::filesystem::path writable;

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    eng::LogSink oldSink;
};

} // namespace frontend_test
