#pragma once
// Level 2 under test (see SceneTest for the fresh engine, globals, records
// and touches), in English, with a scratch data directory holding the
// pictures the hit tests measure (at the sizes of the game's data manifest)
// and the three characters with every animation the two scenes play.
#include "tests/support/SceneTest.h"

#include <string>
#include <vector>

namespace level2test {

using Strings = std::vector<std::string>;

class Level2Test : public testing_support::SceneTest {
protected:
    Level2Test() : SceneTest(424242) {}

    void SetUp() override {
        SceneTest::SetUp();
        LanguageID = 10;
        writeData();
    }

private:
    void writeData() {
        picture("P1_V3_pastcard.png", 420, 260);
        picture("P1_V3_character_Empty.png", 120, 130);
        for (const char* f : {"P1_V3_Panel_character01.png", "P1_V3_Panel_character02.png",
                              "P1_V3_Panel_character03.png", "P1_V3_Panel_character04.png",
                              "P1_V3_Panel_character05.png", "P1_V3_Panel_character06.png",
                              "P1_V3_Panel_character07.png", "P1_V3_Panel_character08.png"})
            picture(f, 110, 120);
        picture("Playarea_Complete_Button.png", 120, 100);
        picture("Common_complete.png", 110, 100);
        picture("Common_Indication_Hand.png", 90, 110);
        picture("Level12_Textbox.png", 90, 45);
        picture("P1_V3_post-box05.png", 120, 90);
        picture("P1_V3_bag-close.png", 150, 130);
        picture("P1_V3_bag-sadow.png", 160, 40);
        for (const char* f : {"P1_V3_open-bag01.png", "P1_V3_open-bag02.png", "P1_V3_open-bag03.png"})
            picture(f, 170, 170);
        // One second per animation, so queued entries change on whole seconds.
        const Animations kid = {{"slow_walk_happy", 1}, {"Idle", 1}, {"Idle_Eyeblink", 1}, {"Idle_happy", 1}};
        skeleton("Boy_2_Run", 100, 200, kid);
        skeleton("Girl-1_Run View", 100, 200, kid);
        skeleton("postman single", 100, 200, {{"left_walk", 1}, {"idle_happy", 1}, {"idle_happy_eyeblink", 1}});
    }
};

} // namespace level2test
