// A script's expectations: true ones let the run go on, the first false one
// ends it with status 3 and a message naming the line, the claim and what
// the window held instead. `--until` plays a script up to a mark.
#include "tests/tools/runner/RunnerProcess.h"

#include <gtest/gtest.h>

namespace runnertest {
namespace {

// The launch reaches the main menu at 2 s: its music starts, then drops to 0.3.
const char* const kToTheMenu = "wait 2.5\n";

TEST(RunnerNoJvm, TrueExpectationsLetTheRunGoOn) {
    TempDir dir;
    const std::string script = std::string(kToTheMenu) +
                               "expect scene QuintalooMain\n"
                               "expect music play \"MAIN SCREENQuintaloo.mp3\"\n"
                               "expect music volume 0.30001   # to 4 decimals\n"
                               "expect music play * at 2   # the run's start opens the first window\n"
                               "expect music volume 0.3 at 0 after scene QuintalooMain\n"
                               "expect music * *\n"
                               "expect no effect\n"
                               "expect no file\n"
                               "expect host mainScreenTrue\n"
                               "host ScaleMyView 50\n"
                               "host isAdColonyAdAvailable\n"
                               "expect log 50 View Scale\n"
                               "expect setting isAdColonyAdAvailable true\n"
                               "expect file settings.json\n"
                               "expect no music\n"
                               "# A fresh window: what the group above saw is behind it.\n"
                               "wait 0.1\n"
                               "expect no setting isAdColonyAdAvailable\n"
                               "expect no file settings.json\n"
                               "expect no log \"50 View Scale\"\n";
    const RunResult r = runRunner({"--no-jvm", "--no-render", "--seed", "2", "--script", dir.write("s", script)}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText << r.traceText;
    EXPECT_TRUE(r.stderrText.empty()) << r.stderrText;
    // Without a VM there are no host calls to check.
    EXPECT_TRUE(r.logged("runner: expect host mainScreenTrue skipped: no Java VM (line 10)")) << r.traceText;
}

struct FalseCase {
    const char* script;
    int line;
    const char* message; // after "FILE:LINE: "
};

TEST(RunnerNoJvm, FalseExpectationEndsTheRunWithStatusThree) {
    const FalseCase cases[] = {
        {"wait 2.5\nexpect scene SplashScreen\n", 2, "expected scene SplashScreen; saw scene QuintalooMain"},
        {"wait 2.5\nexpect music volume 0.5\n", 2,
         "expected music volume 0.5; saw music calls: play \"MAIN SCREENQuintaloo.mp3\", volume 0.3"},
        {"wait 2.5\nexpect effect \"particle 3.mp3\"\n", 2,
         "expected effect \"particle 3.mp3\"; saw no effects played"},
        // The second group's window starts after the first: the music is behind it.
        {"wait 2.5\nexpect scene QuintalooMain\nexpect music play *\nwait 0.5\nexpect music play *\n", 5,
         "expected music play *; saw no music calls"},
        {"host isAdColonyAdAvailable\nexpect no setting isAdColonyAdAvailable\n", 2,
         "expected no setting isAdColonyAdAvailable; saw setting isAdColonyAdAvailable true at t 0"},
        {"host ScaleMyView 50\nexpect log \"75 View Scale\"\n", 2, "expected log \"75 View Scale\"; saw log lines: "},
        // The title voice line comes 1.1 s into the main menu.
        {"wait 4\nexpect effect \"quintaloo kids game.mp3\" at 1.3 after scene QuintalooMain\n", 2,
         "expected effect \"quintaloo kids game.mp3\" at 1.3 s after scene QuintalooMain; saw it 1.1 s after scene "
         "QuintalooMain (at t 3.1)"},
        {"wait 1.5\nexpect scene SplashScreen\nwait 2.5\nexpect effect \"quintaloo kids game.mp3\" at 1\n", 4,
         "expected effect \"quintaloo kids game.mp3\" at 1 s; saw it 1.6 s after the window opened (at t 3.1)"},
    };
    for (const FalseCase& c : cases) {
        TempDir dir;
        const std::string path = dir.write("s.script", std::string(c.script) + "wait 30\n");
        const RunResult r = runRunner({"--no-jvm", "--no-render", "--seed", "2", "--script", path}, dir);
        const std::string message = path + ":" + std::to_string(c.line) + ": " + c.message;
        EXPECT_EQ(r.exitCode, 3) << c.script;
        EXPECT_NE(r.stderrText.find(message), std::string::npos) << "want: " << message << "\ngot: " << r.stderrText;
        EXPECT_TRUE(r.logged("runner: " + message)) << r.traceText;
        // The run ends at the failed line: the closing wait is not played.
        ASSERT_FALSE(r.trace.empty());
        EXPECT_LT(r.trace.back()["t"].get<double>(), 5.0) << c.script;
    }
}

TEST(RunnerNoJvm, UntilPlaysTheScriptUpToItsMark) {
    TempDir dir;
    const std::string path = dir.write("s.script", "wait 1\nmark monkey\nexpect scene Nowhere\nwait 5\n");
    const RunResult r = runRunner({"--no-jvm", "--no-render", "--until", "monkey", "--script", path}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_LT(r.trace.back()["t"].get<double>(), 1.5);

    const RunResult unknown = runRunner({"--no-jvm", "--no-render", "--until", "monk", "--script", path}, dir);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.stderrText.find("--until monk: " + path + " has no line 'mark monk'"), std::string::npos)
        << unknown.stderrText;
    EXPECT_TRUE(unknown.trace.empty());
}

// With the VM the host calls are there to check.
TEST(RunnerJvm, ExpectHostChecksTheCallsTheLibraryMade) {
    TempDir dir;
    const std::string pass = std::string(kToTheMenu) + "expect host mainScreenTrue\nexpect host call_multilang *\n"
                                                        "expect no host exitGame\n";
    const RunResult ok = runRunner({"--no-render", "--script", dir.write("pass", pass)}, dir);
    EXPECT_EQ(ok.exitCode, 0) << ok.stderrText;

    const std::string path = dir.write("fail", std::string(kToTheMenu) + "expect host call_multilang 99\n");
    const RunResult failed = runRunner({"--no-render", "--script", path}, dir);
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_NE(failed.stderrText.find(path + ":2: expected host call_multilang 99; saw host calls: "),
              std::string::npos)
        << failed.stderrText;
}

} // namespace
} // namespace runnertest
