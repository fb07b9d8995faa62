// Timed expectations (`at S`, `at S after scene NAME`) checked straight
// against hand-made trace lines: on time within the tolerance, early, late,
// counted from the right scene, and the malformed forms.
#include "tools/runner/Expectation.h"

#include <gtest/gtest.h>

namespace runner {
namespace {

using Json = nlohmann::ordered_json;

Json line(double t, const char* event, std::initializer_list<std::pair<const char*, Json>> fields) {
    Json e;
    e["t"] = t;
    e["event"] = event;
    for (const auto& [key, value] : fields) e[key] = value;
    return e;
}

Json effect(double t, const char* file) { return line(t, "effect", {{"op", "play"}, {"file", file}}); }

// Menu from 2 s, Level from 5 s, Menu again from 10 s; the window opened at
// 8 s. Times as the trace rounds them.
Evidence evidence(std::vector<Json> window) {
    Evidence e;
    e.window = std::move(window);
    e.windowStart = 8.0;
    e.scene = "Menu";
    e.scenes = {{2.0, "Menu"}, {5.0, "Level"}, {10.0, "Menu"}};
    return e;
}

struct TimingCase {
    const char* claim;     // what follows `expect`
    std::vector<Json> window;
    const char* saw;       // nullptr: the claim holds
};

TEST(ExpectationTiming, HoldsWithinThreeFramesOfItsTime) {
    const TimingCase cases[] = {
        // After the last Menu before the event: the one at 10 s.
        {"effect pop.mp3 at 1.1 after scene Menu", {effect(11.1, "pop.mp3")}, nullptr},
        {"effect pop.mp3 at 1.1 after scene Menu", {effect(11.15, "pop.mp3")}, nullptr},
        {"effect pop.mp3 at 1.1 after scene Menu", {effect(11.05, "pop.mp3")}, nullptr},
        {"effect pop.mp3 at 1.1 after scene Menu", {effect(11.166667, "pop.mp3")},
         "it 1.167 s after scene Menu (at t 11.167)"},
        {"effect pop.mp3 at 1.1 after scene Menu", {effect(11.033333, "pop.mp3")},
         "it 1.033 s after scene Menu (at t 11.033)"},
        // Seconds late, as an untimed claim would let pass.
        {"effect pop.mp3 at 1.1 after scene Menu", {effect(13.1, "pop.mp3")}, "it 3.1 s after scene Menu (at t 13.1)"},
        // Before the second Menu the first one counts.
        {"effect pop.mp3 at 7 after scene Menu", {effect(9.0, "pop.mp3")}, nullptr},
        {"effect pop.mp3 at 9.1 after scene Menu", {effect(11.1, "pop.mp3")}, "it 1.1 s after scene Menu (at t 11.1)"},
        {"effect pop.mp3 at 0 after scene Level", {effect(5.0, "pop.mp3")}, nullptr},
        {"effect pop.mp3 at 1 after scene Album", {effect(11.1, "pop.mp3")},
         "it at t 11.1 with no scene Album before it"},
        // A scene traced after the event does not count.
        {"effect pop.mp3 at 0 after scene Level", {effect(4.9, "pop.mp3")},
         "it at t 4.9 with no scene Level before it"},
        // From the window's start.
        {"effect pop.mp3 at 0.5", {effect(8.5, "pop.mp3")}, nullptr},
        {"effect pop.mp3 at 0.5", {effect(8.6, "pop.mp3")}, "it 0.6 s after the window opened (at t 8.6)"},
        {"effect pop.mp3 at 0.5", {effect(8.4, "pop.mp3")}, "it 0.4 s after the window opened (at t 8.4)"},
        // One matching event on time is enough; the others are listed when none is.
        {"effect pop.mp3 at 1", {effect(8.2, "pop.mp3"), effect(9.0, "pop.mp3")}, nullptr},
        {"effect pop.mp3 at 1", {effect(8.2, "pop.mp3"), effect(9.3, "pop.mp3")},
         "it 0.2 s after the window opened (at t 8.2), 1.3 s after the window opened (at t 9.3)"},
        // Only matching events are timed; none at all reads as before.
        {"effect pop.mp3 at 0.5", {effect(8.5, "click.mp3")}, "effects played: click.mp3"},
        {"effect pop.mp3 at 0.5", {}, "no effects played"},
        // The other timed kinds.
        {"music play a.mp3 at 0.2 after scene Level", {line(5.2, "music", {{"op", "play"}, {"file", "a.mp3"}})},
         nullptr},
        {"music volume 0.3 at 0.2", {line(8.5, "music", {{"op", "volume"}, {"volume", 0.3}})},
         "it 0.5 s after the window opened (at t 8.5)"},
        {"host showMore at 1 after scene Menu", {line(11.0, "host", {{"method", "showMore"}})}, nullptr},
        {"setting Level_2_Status true at 0", {line(8.0, "setting", {{"key", "Level_2_Status"}, {"value", "true"}})},
         nullptr},
    };
    for (const TimingCase& c : cases) {
        Expectation x;
        std::string what;
        ASSERT_TRUE(Expectation::parse(c.claim, x, what)) << c.claim << ": " << what;
        std::string saw;
        const bool holds = x.holdsIn(evidence(c.window), saw);
        EXPECT_EQ(holds, c.saw == nullptr) << c.claim << " / saw " << saw;
        if (c.saw) {
            EXPECT_EQ(saw, c.saw) << c.claim;
        }
    }
}

TEST(ExpectationTiming, TheTimeIsPartOfTheClaimAsWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {"effect \"quintaloo kids game.mp3\" at 1.10 after scene QuintalooMain",
         "effect \"quintaloo kids game.mp3\" at 1.10 s after scene QuintalooMain"},
        {"host call_multilang 10 at 0", "host call_multilang 10 at 0 s"},
        {"effect \"at\" at 1", "effect at at 1 s"}, // a quoted `at` is a file name
        {"effect pop.mp3 at 1 after scene at", "effect pop.mp3 at 1 s after scene at"},
        {"log it came at 1", "log \"it came at 1\""}, // log's TEXT is the whole rest
        {"effect pop.mp3", "effect pop.mp3"},
    };
    for (const auto& [claim, described] : cases) {
        Expectation x;
        std::string what;
        ASSERT_TRUE(Expectation::parse(claim, x, what)) << claim << ": " << what;
        EXPECT_EQ(x.describe(), described);
    }
}

TEST(ExpectationTiming, MalformedTimesAreRejected) {
    const std::pair<const char*, const char*> cases[] = {
        {"effect pop.mp3 at", "expected 'at S' or 'at S after scene NAME'"},
        {"effect pop.mp3 at 1 after scene", "expected 'at S' or 'at S after scene NAME'"},
        {"effect pop.mp3 at 1 after level Menu", "expected 'at S' or 'at S after scene NAME'"},
        {"effect pop.mp3 at soon", "the time after 'at' is not a number of seconds (0 or more): 'soon'"},
        {"effect pop.mp3 at -1", "the time after 'at' is not a number of seconds (0 or more): '-1'"},
        {"no effect pop.mp3 at 1", "'expect no' takes no time"},
        {"file settings.json at 1", "'at' goes with effect, music, host and setting, not file"},
        {"scene Menu at 1", "'at' goes with effect, music, host and setting, not scene"},
        {"effect at 1", "too few arguments; expected 'expect effect FILE'"},
    };
    for (const auto& [claim, message] : cases) {
        Expectation x;
        std::string what;
        EXPECT_FALSE(Expectation::parse(claim, x, what)) << claim;
        EXPECT_NE(what.find(message), std::string::npos) << claim << ": " << what;
    }
}

} // namespace
} // namespace runner
