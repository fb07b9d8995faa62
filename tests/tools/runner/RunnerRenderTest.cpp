// The runner's drawing: frames drawn only when saved, or every one under
// --render-all, with the same game either way; a lost GL context made again;
// replaying part of a script; the peak memory note the memory check reads.
// No Java VM, so the sanitizer build runs them too.
#include "platform/image/Image.h"
#include "tests/tools/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

namespace runnertest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kLevelOne = QUINTALOO_PLAY_SCRIPTS "/invitations1.script";
// The software GL spends most of a frame filling pixels; a quarter of the
// frame draws the same calls in a quarter of the time.
const char* const kSmallFrame = "512x384";

bool noGl(const RunResult& r) { return r.logged("no GL context"); }

// How many pixels of two saved frames differ; -1 when either cannot be read
// or their sizes differ.
long differingPixels(const std::string& a, const std::string& b) {
    eng::Image first, second;
    if (!first.loadPng(a) || !second.loadPng(b)) return -1;
    if (first.width() != second.width() || first.height() != second.height()) return -1;
    long differ = 0;
    for (size_t i = 0; i < first.dataSize(); i += 4)
        if (!std::equal(first.data() + i, first.data() + i + 4, second.data() + i)) ++differ;
    return differ;
}

void expectNoGlError(const RunResult& r) {
    for (const auto& e : r.events("log")) {
        const bool glError = e["level"] == "error" && e["text"].get<std::string>().find("GL error") != std::string::npos;
        EXPECT_FALSE(glError) << e;
    }
}

// Drawing only what is saved must not change what the game does: level 1,
// whose card is captured into a render texture and saved as MyImage.png,
// writes the same trace and the same pictures when every frame is drawn.
TEST(RunnerRender, DrawingEveryFrameChangesNeitherTheTraceNorThePictures) {
    TempDir dir;
    // The same writable and shots paths for both runs, so the traces can match line for line.
    const std::string writable = dir.path() + "/writable", shots = dir.path() + "/shots";
    const std::string onDemandShots = dir.path() + "/on-demand-shots";
    auto play = [&](bool renderAll) {
        fs::remove_all(writable);
        std::vector<std::string> args = {"--no-jvm", "--seed", "1", "--frame", kSmallFrame, "--writable", writable,
                                         "--shots", shots, "--script", kLevelOne};
        if (renderAll) args.push_back("--render-all");
        return runRunner(args, dir);
    };
    const RunResult onDemand = play(false);
    ASSERT_EQ(onDemand.exitCode, 0) << onDemand.stderrText;
    if (noGl(onDemand)) GTEST_SKIP() << "no usable GL on this machine";
    fs::rename(shots, onDemandShots);
    const RunResult everyFrame = play(true);
    ASSERT_EQ(everyFrame.exitCode, 0) << everyFrame.stderrText;

    const auto a = onDemand.repeatableLines(), b = everyFrame.repeatableLines();
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) ASSERT_EQ(a[i], b[i]) << "trace line " << i + 1;
    EXPECT_EQ(a.size(), b.size());

    const auto files = onDemand.events("file");
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const json& f) { return f["path"] == "MyImage.png"; }))
        << "the card was not saved";
    const auto shotEvents = everyFrame.events("shot");
    EXPECT_GE(shotEvents.size(), 10u) << everyFrame.traceText;
    for (const auto& e : shotEvents) {
        const std::string name = fs::path(e["path"].get<std::string>()).filename().string();
        EXPECT_EQ(differingPixels(onDemandShots + "/" + name, shots + "/" + name), 0) << name;
    }
    expectNoGlError(everyFrame);
}

// A lost context made again draws the same picture: once with no frame in
// between (the main menu, every texture drawn anew in the new context) and
// once over frames of a still screen (the splash).
TEST(RunnerRender, ContextLostAndMadeAgainDrawsTheSamePicture) {
    const std::string script = "wait 0.5\n"
                               "shot splash_before\n"
                               "contextlost\n"
                               "wait 0.5\n"
                               "shot splash_after\n"
                               "wait 2\n"
                               "shot menu_before\n"
                               "contextlost\n"
                               "shot menu_after\n"
                               "wait 0.5\n";
    for (bool renderAll : {false, true}) {
        SCOPED_TRACE(renderAll ? "--render-all" : "drawn on demand");
        TempDir dir;
        const std::string shots = dir.path() + "/shots";
        std::vector<std::string> args = {"--no-jvm", "--frame", kSmallFrame, "--shots", shots, "--script",
                                         dir.write("s", script)};
        if (renderAll) args.push_back("--render-all");
        const RunResult r = runRunner(args, dir);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        if (noGl(r)) GTEST_SKIP() << "no usable GL on this machine";
        for (const char* screen : {"splash", "menu"}) {
            const std::string before = shots + "/" + screen + "_before.png", after = shots + "/" + screen + "_after.png";
            EXPECT_EQ(differingPixels(before, after), 0) << screen;
        }
        expectNoGlError(r);
        EXPECT_FALSE(r.logged("runner: contextlost")) << r.traceText;
    }
}

// The script of level 1 up to its line `mark NAME`.
std::string levelOneUpTo(const std::string& mark) {
    std::ifstream in(kLevelOne);
    std::string text, line;
    while (std::getline(in, line) && line.rfind("mark " + mark, 0) != 0) text += line + "\n";
    return text;
}

// The context goes while the app is away, as on a device: what was drawn once
// into render targets comes back. The card maker's mask hides a sticker pulled
// past the card's edge; after Send the card lies in its envelope. Each screen,
// shot after the trip, is the one a trip without the loss shows.
TEST(RunnerRender, AContextLostWhileAwayKeepsTheMaskAndTheCardInItsEnvelope) {
    auto script = [](bool lose) {
        const std::string trip = std::string("background\n") + (lose ? "contextlost\ncontextlost\n" : "") +
                                 "wait 1\nforeground\nwait 0.5\n";
        return levelOneUpTo("monkey") +
               "drag 512 384 280 430 0.5\n" // the text sticker, half past the card's left edge
               "wait 0.5\n" +
               trip + "shot mask\n"
               "tap 223 352\nwait 1\n" // the send alert
               "tap 512 302\nwait 1.5\n" + // OK: the card goes into its envelope
               trip + "shot envelope\n";
    };
    TempDir dir;
    std::map<bool, std::string> shots;
    for (bool lose : {false, true}) {
        shots[lose] = dir.path() + (lose ? "/lost" : "/kept");
        const RunResult r = runRunner({"--no-jvm", "--seed", "1", "--frame", kSmallFrame, "--shots", shots[lose],
                                       "--script", dir.write(lose ? "lost.script" : "kept.script", script(lose))},
                                      dir);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        if (noGl(r)) GTEST_SKIP() << "no usable GL on this machine";
        expectNoGlError(r);
        if (lose) {
            EXPECT_TRUE(r.logged("runner: contextlost: the GL context is already gone")) << r.traceText;
        }
    }
    for (const char* screen : {"mask", "envelope"}) {
        const std::string name = std::string("/") + screen + ".png";
        EXPECT_EQ(differingPixels(shots[false] + name, shots[true] + name), 0) << screen;
    }
}

TEST(RunnerRender, ContextLostWithoutDrawingIsANoOpWithANote) {
    TempDir dir;
    const RunResult r =
        runRunner({"--no-jvm", "--no-render", "--script", dir.write("s", "wait 0.5\ncontextlost\nwait 3\n")}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(r.logged("runner: contextlost ignored: drawing is off (--no-render) (line 2)")) << r.traceText;
    const auto scenes = r.events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back()["name"], "QuintalooMain") << "the game did not go on";
}

// The memory check plays level 1 again and again in one run: each pass must
// get from the level map through the level back to the map, also when the
// map opens at once on later visits. The level saves its card, which needs a
// GL context (frames are drawn only where saved, so none here).
TEST(RunnerRender, ReplayPlaysTheMarkedPartAgainAndNotesThePeakMemory) {
    TempDir dir;
    const RunResult r =
        runRunner({"--no-jvm", "--seed", "1", "--replay", "3", "replay", "--script", kLevelOne}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<std::string> scenes;
    for (const auto& e : r.events("scene")) scenes.push_back(e["name"]);
    std::vector<std::string> expected = {"SplashScreen", "QuintalooMain", "QuintalooLevel"};
    for (int pass = 0; pass < 3; ++pass)
        expected.insert(expected.end(), {"Playarea1_View1", "Playarea1_View2", "QuintalooLevel"});
    EXPECT_EQ(scenes, expected) << r.traceText;

    // The last line, so it covers the whole run.
    ASSERT_FALSE(r.trace.empty());
    const json& last = r.trace.back();
    EXPECT_EQ(last["event"], "log");
    EXPECT_TRUE(std::regex_match(last["text"].get<std::string>(), std::regex("runner: peak resident memory [1-9][0-9]* MB")))
        << last;
}

TEST(RunnerRender, BadRenderAndReplayOptionsExitNamingTheOption) {
    TempDir dir;
    const std::string noMark = dir.write("s", "wait 1\nmark elsewhere\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--render-all", "--no-render"}, "--render-all and --no-render contradict each other"},
        {{"--script", noMark, "--replay", "0", "elsewhere"}, "--replay expects a count of plays (1 or more)"},
        {{"--script", noMark, "--replay", "2"}, "--replay needs a value"},
        {{"--replay", "2", "elsewhere"}, "--replay needs a --script"},
        {{"--script", noMark, "--replay", "2", "replay"}, noMark + " has no line 'mark replay'"},
        {{"--script", dir.write("bad", "contextlost now\n")}, "too many arguments; expected 'contextlost'"},
    };
    for (const auto& [args, message] : cases) {
        const RunResult r = runRunner(args, dir);
        EXPECT_EQ(r.exitCode, 2) << message;
        EXPECT_NE(r.stderrText.find(message), std::string::npos) << message << ": " << r.stderrText;
        EXPECT_TRUE(r.trace.empty()) << message;
    }
}

} // namespace
} // namespace runnertest
