#pragma once
// Level 9 under test (see SceneTest for the fresh engine, globals, records
// and touches), in English, with a scratch data directory holding the
// pictures the hit tests measure (at the sizes of the level's data manifest)
// and the ten characters with every animation the level plays.
#include "tests/support/SceneTest.h"

#include <string>
#include <vector>

namespace piggytest {

using Strings = std::vector<std::string>;

class PiggyTest : public testing_support::SceneTest {
protected:
    PiggyTest() : SceneTest(909) {}

    void SetUp() override {
        SceneTest::SetUp();
        LanguageID = 10;
        writeData();
    }

    // Game seconds stepped since the engine was reset.
    static double now() { return eng::Director::instance().getTotalTime(); }
    // Steps until `t` seconds of game time have passed (the scene's set-up
    // ran on the first frame, so its timeline matches game time to a frame).
    void until(double t) {
        while (now() + kDt / 2 < t) step();
    }

private:
    void writeData() {
        picture("P6_V16_frame-ded.png", 170, 150);
        picture("P6_V16_frame-mom.png", 160, 150);
        picture("P6_V16_frame-other.png", 90, 130);
        picture("P6_V16_lamp.png", 143, 300);
        picture("P6_V16_piggy.png", 400, 150);
        picture("Common_complete.png", 110, 100);
        picture("P6_V17_phot-frame.png", 260, 170);
        picture("P6_V17_character-blank.png", 130, 130);
        for (const char* f : {"P6_V17_character01.png", "P6_V17_character02.png", "P6_V17_character03.png",
                              "P6_V17_character04.png", "P6_V17_character05.png", "P6_V17_character06.png",
                              "P6_V17_character07.png", "P6_V17_character08.png"})
            picture(f, 130, 130);
        picture("P6_V17_silver-coin-panel.png", 150, 56);
        picture("P6_V17_gold-coim-panel.png", 150, 56);
        picture("P6_V17_hipo.png", 600, 360);
        picture("P6_V17_gold-coin.png", 56, 56);
        picture("P6_V17_silver-coin.png", 56, 56);
        for (const char* kid : {"Boy-1-Run", "Boy_2_Run", "Boy-3-Run view", "Boy-4", "Girl-1_Run View",
                                "Girl-2-running", "Girl_3_running", "Girl-4_running"})
            skeleton(kid, 180, 300,
                     {{"fast walk_Happy", 0.8f}, {"Idle", 0.6f}, {"Idle_happy", 0.6f}, {"Idle_Eyeblink", 0.3f},
                      {"Idle_happy_Eyeblink", 0.3f}});
        skeleton("mummy", 220, 380, {{"walk", 0.8f}, {"idle_happy", 0.6f}, {"idle_eyeblink", 0.3f},
                                     {"idle_front", 0.6f}});
        skeleton("papa", 220, 380,
                 {{"walk", 0.8f}, {"idle ani with happy", 0.6f}, {"idle ani with blink happy", 0.3f}});
    }
};

} // namespace piggytest
