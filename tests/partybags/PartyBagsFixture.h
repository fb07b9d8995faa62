#pragma once
// Level 3 under test (see SceneTest for the fresh engine, globals, records
// and touches), with a bag chosen and a scratch data directory holding the
// pictures the hit tests measure (at the sizes of the game's data manifest)
// and the three walkers with every animation the opening scene plays.
#include "Classes/partybags/P2_V6_making_chooes_bag.h"
#include "tests/support/SceneTest.h"

#include <cstdio>
#include <string>
#include <vector>

namespace bagtest {

using Strings = std::vector<std::string>;

class PartyBagsTest : public testing_support::SceneTest {
protected:
    PartyBagsTest() : SceneTest(31337) {}

    void SetUp() override {
        SceneTest::SetUp();
        check_bag = 1;
        writeData();
    }

    void TearDown() override {
        SceneTest::TearDown();
        check_bag = 0;
    }

private:
    void numbered(const char* pattern, int count, int w, int h) {
        for (int i = 1; i <= count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, i);
            picture(name, w, h);
        }
    }
    void writeData() {
        // Opening scene.
        picture("P2_V5_images_tv.png", 110, 160);
        for (const char* f : {"P2_V5_images_frame01.png", "P2_V5_images_frame02.png", "P2_V5_images_frame03.png"})
            picture(f, 100, 110);
        numbered("P2_V5_images_table_object0%d.png", 8, 70, 70);
        picture("Common_complete.png", 110, 100);
        // Short animations, as in the game's data, so queued blinks never pile up.
        skeleton("mummy", 180, 300,
                 {{"walk", 0.8f}, {"idle", 0.6f}, {"idle_happy", 0.6f}, {"idle_happy_eyeblink", 0.3f}});
        for (const char* kid : {"Girl_3", "Boy_2_Gift"})
            skeleton(kid, 180, 300,
                     {{"slow_walk_happy", 0.8f}, {"Idle_happy", 0.6f}, {"Idle_Eyeblink", 0.3f},
                      {"Idle_happy_eyeblink", 0.3f}});
        // Bag choice.
        numbered("P2_V6_images_bag0%d.png", 6, 220, 260);
        // Workshop.
        numbered("P2_V6_images_panel_obj-%d.png", 28, 120, 120);
        numbered("P2_V6_images_panel_toy-%d.png", 15, 100, 100);
        numbered("P2_V6_images_emojis%d.png", 28, 110, 110);
        numbered("P2_V6_imagescount-toy%d.png", 15, 60, 60);
        picture("P2_V6_imagescount-question.png", 60, 60);
        picture("close_bag.png", 44, 44);
        picture("P2_V6_images_delete-button.png", 90, 90);
        picture("P2_V6_images_main_panel.png", 200, 480);
    }
};

} // namespace bagtest
