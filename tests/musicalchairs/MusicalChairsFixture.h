/*
 * Prepares the data that the musical chairs tests share: before each test body it writes
 * placeholder pictures and skeletons, so that scenes load and taps hit areas of known size. Tests
 * derive from ChairsTest, open a scene and steer it with the inherited clock and touch helpers. A
 * test that needs another picture size calls picture() again before it creates the scene.
 */
#pragma once
// Levels 6 and 7 under test (see SceneTest for the fresh engine, globals,
// records and touches), with a scratch data directory holding the pictures
// the hit tests measure (at the sizes of the game's data manifest) and the
// characters with every animation the three scenes play (walks 0.8 s, idles
// 0.6 s, blinks 0.3 s, as in the manifest; bounds 180 x 300).
#include "platform/render/Texture2D.h"
#include "tests/support/SceneTest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace chairstest {

using Strings = std::vector<std::string>;

// The largest 32-bit draw. Read as a signed number it would be -1, and -1 % 2 is -1 in C++, so a
// choice that tests for remainder 1 would go wrong.
constexpr uint32_t kMaxDraw = 4294967295u;

class ChairsTest : public testing_support::SceneTest {
protected:
    ChairsTest() : SceneTest(7070) {}

    // The base set-up has to run first, since writeData() uses its helpers; a subclass with its
    // own SetUp() must call this one.
    void SetUp() override {
        SceneTest::SetUp();
        writeData();
    }

    // A missing key reads as false, so a false result means "not stored as true", whether or not
    // the key exists.
    static bool storedFlag(const char* key) { return eng::UserSettings::instance().getBool(key, false); }

private:
    void writeData() {
        // Tap points in the tests rely on these sizes. Enlarging one can make a tap land on a
        // neighbour, and shrinking one can make it miss.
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

        // Clip names must match the scenes' spelling exactly, including the space before the
        // underscore in "fast walk _happy_eyeblink". The blink checks rely on the lengths: after a
        // 0.6 s cycle a 0.3 s blink is over at 0.9 s.
        const Animations kid = {
            {"slow_walk_happy", 0.8f},      {"Idle", 0.6f},
            {"Idle_Eyeblink", 0.3f},        {"Idle_happy", 0.6f},
            {"Idle_happy_Eyeblink", 0.3f},  {"seting_look", 0.6f},
            {"seting_look_eyeblink", 0.3f}, {"seting_start", 0.5f},
            {"fast walk_Happy", 0.8f},      {"fast walk _happy_eyeblink", 0.3f},
            {"slow_walk_Sad", 0.8f},
        };
        // All eight children share one clip table, so a clip added there is available to each of
        // them; papa has his own three.
        for (const char* base : {"Boy-1-Run", "Girl-1_Run View", "Boy_2_Run", "Girl-2-running", "Boy-3-Run view",
                                 "Girl_3_running", "Boy-4", "Girl-4_running"})
            skeleton(base, 180, 300, kid);
        skeleton("papa", 180, 300,
                 {{"idle ani", 0.6f}, {"idle ani with happy", 0.3f}, {"idle ani with blink happy", 0.3f}});
    }
};

} // namespace chairstest
