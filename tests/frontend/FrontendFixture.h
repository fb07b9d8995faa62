#pragma once
// The front end under test (see SceneTest for the fresh engine, globals,
// records and touches): an empty scene running, English as the device
// language and no analytics endpoint.
//
// The pictures whose sizes the hit tests rely on are written once per run as
// plain PNGs into a scratch data directory; every other picture is missing
// and shows the engine's placeholder.
#include "platform/jni/DeviceInfo.h"
#include "platform/menu/MenuItemImage.h"
#include "tests/platform/files/TempDir.h"
#include "tests/support/SceneTest.h"

#include <cstdio>
#include <cstdlib>
#include <string>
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

// The pictures, written once per process.
inline const testing_support::TempDir& frontendData() {
    static const testing_support::TempDir dir;
    static const bool written = [] {
        for (const Picture& p : pictures())
            eng::Image(p.width, p.height, eng::Color4B(200, 120, 40, 255)).savePng(dir.file(p.file));
        return true;
    }();
    (void)written;
    return dir;
}

class FrontendTest : public testing_support::SceneTest {
protected:
    FrontendTest() : SceneTest(7) {}

    void SetUp() override {
        SceneTest::SetUp();
        ::unsetenv("QUINTALOO_ANALYTICS_ENDPOINT");
        eng::DeviceInfo::setLanguageOverride("en");
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        SceneTest::TearDown();
        eng::DeviceInfo::setLanguageOverride("");
    }
    std::string dataPath() const override { return frontendData().path(); }

    // ---- input ----
    // One finger, at design point (x, y).
    static void tap(float x, float y) { SceneTest::tap({x, y}, 1); }
    static void backKey() { eng::Director::instance().handleBackKey(); }

    // ---- what runs ----
    // Unlike SceneTest's, these look at the running scene: during a
    // transition that is the transition itself.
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

    // ---- records ----
    // The music calls as "play FILE loop", "stop", "volume 0.30" and so on.
    static std::vector<std::string> musicTrace() {
        std::vector<std::string> out;
        for (const eng::AudioCall& c : musicCalls()) {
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

    // The empty scene SetUp runs, for tests that carry a node of their own.
    eng::Scene* scene = nullptr;
};

} // namespace frontend_test
