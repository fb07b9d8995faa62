#pragma once
// The photo album under test (see SceneTest for the fresh engine, globals,
// records and touches), with a scratch data directory holding the pictures
// whose sizes the album's hit tests measure (at the sizes of the game's data
// manifest) and a real particle burst.
#include "Classes/album/P7_V18_Album.h"
#include "tests/support/SceneTest.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace albumtest {

using Strings = std::vector<std::string>;
using eng::Vec2;

class AlbumTest : public testing_support::SceneTest {
protected:
    AlbumTest() : SceneTest(1018) {}

    void SetUp() override {
        SceneTest::SetUp();
        writePictures();
    }

    // The album running, its first frame stepped.
    P7_V18_Album* start() { return SceneTest::start<P7_V18_Album>(P7_V18_Album::scene()); }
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
        for (const Picture& p : pictures) picture(p.file, p.w, p.h, eng::Color4B{200, 120, 80, 255});
        // A real pop: a short burst whose particles die within a second.
        const std::string dir = testDataDir() + "/particles/";
        std::filesystem::copy_file(dir + "burst.plist", data.file("pop.plist"));
        std::filesystem::copy_file(dir + "spark.png", data.file("spark.png"));
    }
};

} // namespace albumtest
