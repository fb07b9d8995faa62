// The script's `seed N` line: the game's draws start again from N there, so a
// level played after anything else draws as it does when played alone.
#include "tests/tools/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace runnertest {
namespace {

// Level 1 from the splash; its opening scene's voice line is a seeded pick.
std::string levelOneOpening(bool reseed) {
    return std::string("wait 8\n"
                       "tap 587 335\n"
                       "wait 5.5\n") +
           (reseed ? "seed 7\n" : "") +
           "tap 512 409\n"
           "wait 2\n";
}

// The trace from the opening scene on (what the level drew), without the
// runner's peak memory note.
std::vector<std::string> fromTheOpening(const RunResult& r) {
    const std::vector<std::string> lines = r.repeatableLines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("\"name\":\"Playarea1_View1\"") != std::string::npos)
            return {lines.begin() + std::ptrdiff_t(i), lines.end()};
    return {};
}

std::string openingVoice(const RunResult& r) {
    for (const auto& e : r.events("effect")) {
        const std::string file = e.value("file", "");
        if (file.find("let's prepare") != std::string::npos) return file;
    }
    return {};
}

TEST(RunnerNoJvm, SeedLineRestartsTheGamesDraws) {
    TempDir dir;
    std::vector<RunResult> plain, reseeded;
    // Runs seeded 1 and 2 pick different voice lines on their own.
    for (const char* seed : {"1", "2"}) {
        for (const bool reseed : {false, true}) {
            const std::string script = dir.write(std::string("s") + seed + (reseed ? "r" : ""), levelOneOpening(reseed));
            RunResult r = runRunner({"--no-jvm", "--no-render", "--seed", seed, "--script", script}, dir);
            ASSERT_EQ(r.exitCode, 0) << r.stderrText;
            ASSERT_FALSE(openingVoice(r).empty()) << "no opening voice line";
            (reseed ? reseeded : plain).push_back(std::move(r));
        }
    }
    EXPECT_NE(openingVoice(plain[0]), openingVoice(plain[1]));
    EXPECT_EQ(openingVoice(reseeded[0]), openingVoice(reseeded[1]));
    const std::vector<std::string> a = fromTheOpening(reseeded[0]), b = fromTheOpening(reseeded[1]);
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the level drew differently after the same seed line";
}

TEST(RunnerNoJvm, MalformedSeedLineExitsNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"seed\n", "too few arguments; expected 'seed N'"},
        {"seed 1 2\n", "too many arguments; expected 'seed N'"},
        {"seed -1\n", "N is not a whole number (0 or more): '-1'"},
        {"seed +1\n", "N is not a whole number"},
        {"seed 1.5\n", "N is not a whole number"},
        {"seed 99999999999999999999999\n", "N is not a whole number"},
    };
    for (const auto& [script, message] : cases) {
        TempDir dir;
        const std::string path = dir.write("script.txt", std::string("wait 1\n") + script);
        const RunResult r = runRunner({"--no-jvm", "--no-render", "--script", path}, dir);
        EXPECT_EQ(r.exitCode, 2) << script;
        EXPECT_NE(r.stderrText.find(path + ":2: " + message), std::string::npos) << r.stderrText;
        EXPECT_TRUE(r.trace.empty());
    }
}

} // namespace
} // namespace runnertest
