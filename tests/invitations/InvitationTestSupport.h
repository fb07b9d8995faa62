#pragma once
// Level 1 under test (see SceneTest for the fresh engine, globals, records
// and touches), with a scratch data directory holding the three walkers with
// every animation the opening scene names; the tests write the pictures
// whose pixels or sizes they measure.
#include "tests/support/SceneTest.h"

#include <string>
#include <vector>

namespace invtest {

class InvitationFixture : public testing_support::SceneTest {
protected:
    InvitationFixture() : SceneTest(20240611) {}

    void SetUp() override {
        SceneTest::SetUp();
        writeFamily();
    }

    // Fingers 1 and 2 moving together.
    static void moveBoth(eng::Vec2 a, eng::Vec2 b) { SceneTest::moveBoth(1, a, 2, b); }

private:
    // The three walkers with every animation the opening scene names.
    void writeFamily() {
        skeleton("mummy", 80, 160, {{"walk", 1}, {"idle_front", 1}, {"idle_front_happy_eyeblink", 1}});
        for (const char* kid : {"Boy_2_Run", "Girl-2-running"})
            skeleton(kid, 80, 160, {{"slow_walk_happy", 1}, {"Idle", 1}, {"Idle_Eyeblink", 1}});
    }
};

} // namespace invtest
