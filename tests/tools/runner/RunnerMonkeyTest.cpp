// The monkey on the front end and against the clock: the stay monkey keeps to
// the level map and to the main menu (their cards, back and play buttons and
// language pop-ups lead elsewhere), and the --seconds cap counts the trace's
// own clock, which time in the background does not advance.
#include "tests/tools/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace runnertest {
namespace {

using json = nlohmann::json;

// Plays `script` up to its mark, then a stay monkey of each seed: before its
// note that exits may be touched, no screen but `screen` may come (the scenes
// the script itself went through left aside).
void expectStayMonkeyKeepsTo(const std::string& screen, const std::string& script,
                             const std::vector<const char*>& monkeySeeds) {
    TempDir dir;
    const std::vector<std::string> upToMark = {"--no-jvm", "--no-render", "--seed", "1",
                                               "--script", script,        "--until", "monkey"};
    const RunResult scripted = runRunner(upToMark, dir);
    ASSERT_EQ(scripted.exitCode, 0) << scripted.stderrText;
    const std::vector<json> scriptedScenes = scripted.events("scene");
    ASSERT_FALSE(scriptedScenes.empty());
    ASSERT_EQ(scriptedScenes.back()["name"], screen);

    for (const char* monkeySeed : monkeySeeds) {
        SCOPED_TRACE(std::string("--monkey-seed ") + monkeySeed);
        std::vector<std::string> args = upToMark;
        args.insert(args.end(), {"--monkey", "400", "--stay", "--monkey-seed", monkeySeed});
        const RunResult r = runRunner(args, dir);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        size_t scenes = 0;
        bool noted = false;
        std::string elsewhere;
        for (const json& e : r.trace) {
            if (e["event"] == "log" && e["text"] == "runner: monkey: exits may be touched from event 301") {
                noted = true;
                break;
            }
            if (e["event"] != "scene" || ++scenes <= scriptedScenes.size()) continue;
            if (e["name"] != screen) elsewhere += " " + e["name"].get<std::string>() + " at t " + e["t"].dump();
        }
        EXPECT_TRUE(noted) << "no note where the exits open";
        EXPECT_EQ(elsewhere, "") << "the monkey left " << screen;
    }
}

// Each seed left the map within its first 100 events, through a card, the
// back button or a language, while those were not exits.
TEST(RunnerNoJvm, StayMonkeyKeepsToTheLevelMap) {
    expectStayMonkeyKeepsTo("QuintalooLevel", std::string(QUINTALOO_PLAY_SCRIPTS) + "/frontend.script",
                            {"1", "2", "5", "13"});
}

// The main menu once its buttons have come in: play and the languages lead away.
TEST(RunnerNoJvm, StayMonkeyKeepsToTheMainMenu) {
    TempDir dir;
    expectStayMonkeyKeepsTo("QuintalooMain", dir.write("menu.script", "wait 8\nmark monkey\n"), {"1", "2"});
}

// Seed 4's monkey goes to the background four times in its first 20 game
// seconds; counted, those trips would end the run seconds early on `t`.
TEST(RunnerNoJvm, MonkeySecondsCapIsTheTracesClock) {
    TempDir dir;
    const RunResult r = runRunner({"--no-jvm", "--no-render", "--seed", "4", "--monkey", "100000", "--seconds", "20"},
                                  dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_TRUE(r.logged("applicationDidEnterBackground")) << "the run took no trip to the background";
    const double last = r.trace.back()["t"];
    EXPECT_GE(last, 20.0);
    // The event under way at the cap is finished: at most about two seconds in front.
    EXPECT_LE(last, 22.0);
}

} // namespace
} // namespace runnertest
