// The runner driving the real game library: start-up as the host does it,
// the trace it writes, the host's bridge calls, screenshots, and seeded
// random play that repeats exactly.
#include "tests/tools/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace runnertest {
namespace {

using nlohmann::json;

std::vector<std::string> sceneNames(const RunResult& r) {
    std::vector<std::string> names;
    for (const auto& e : r.events("scene")) names.push_back(e["name"]);
    return names;
}

// The launch every run starts with: the splash, then after two seconds the
// main menu and its music at 0.3.
void expectSplashThenMainMenu(const RunResult& r) {
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(r.badLines.empty()) << "not a trace line: " << r.badLines.front();
    const auto scenes = r.events("scene");
    ASSERT_EQ(sceneNames(r), (std::vector<std::string>{"SplashScreen", "QuintalooMain"}));
    EXPECT_EQ(scenes[0]["t"], 0.0);
    EXPECT_NEAR(scenes[1]["t"].get<double>(), 2.0, 0.05);

    const auto music = r.events("music");
    auto play = std::find_if(music.begin(), music.end(), [](const json& e) { return e["op"] == "play"; });
    ASSERT_NE(play, music.end()) << r.traceText;
    EXPECT_EQ((*play)["file"], "MAIN SCREENQuintaloo.mp3");
    EXPECT_EQ((*play)["loop"], true);
    auto volume = std::find_if(play, music.end(), [](const json& e) { return e["op"] == "volume"; });
    ASSERT_NE(volume, music.end()) << r.traceText;
    EXPECT_EQ((*volume)["volume"], 0.3);

    double last = 0;
    for (const auto& e : r.trace) {
        EXPECT_GE(e["t"].get<double>(), last) << e.dump();
        last = e["t"];
    }
}

// The runner reaches the engine through the library only: were engine code
// linked into the runner itself (a strong definition of code or data), it
// would hold a second set of the engine's singletons, apart from the ones the
// library's natives use. Inline functions from the headers (weak symbols) and
// file-local constants are no such copy.
TEST(RunnerNoJvm, HoldsNoEngineCodeOfItsOwn) {
    std::unique_ptr<FILE, int (*)(FILE*)> nm(popen("nm -C --defined-only " QUINTALOO_RUNNER, "r"), pclose);
    ASSERT_TRUE(nm);
    char line[4096];
    int symbols = 0;
    while (std::fgets(line, sizeof line, nm.get())) {
        ++symbols;
        // "ADDRESS TYPE NAME"
        char type = 0;
        char name[4096] = {};
        if (std::sscanf(line, "%*s %c %4095[^\n]", &type, name) != 2) continue;
        const bool strong = type == 'T' || type == 'D' || type == 'B';
        if (strong && std::strncmp(name, "eng::", 5) == 0) ADD_FAILURE() << "engine symbol in the runner: " << line;
    }
    EXPECT_GT(symbols, 0) << "nm read nothing from " << QUINTALOO_RUNNER;
}

TEST(RunnerNoJvm, LaunchShowsTheSplashThenTheMainMenuWithItsMusic) {
    TempDir dir;
    const RunResult r = runRunner({"--no-jvm", "--no-render", "--seed", "3", "--script", dir.write("s", "wait 3\n")},
                                  dir);
    expectSplashThenMainMenu(r);
    // Without a VM the library skips its host calls; nothing is recorded.
    EXPECT_TRUE(r.events("host").empty());
}

// The bridge natives get their text through the runner's own env when no VM
// runs; their message boxes, settings and the saved settings file are traced.
TEST(RunnerNoJvm, HostBridgeCallsReachTheLibrary) {
    TempDir dir;
    const std::string script = "wait 0.1\n"
                               "host ScaleMyView 50\n"
                               "host isAdColonyAdAvailable\n"
                               "host AdColonyVideoShown\n";
    const RunResult r = runRunner({"--no-jvm", "--no-render", "--seed", "3", "--script", dir.write("s", script)}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(r.logged("50 View Scale")) << r.traceText;

    const auto boxes = r.events("message_box");
    ASSERT_EQ(boxes.size(), 2u) << r.traceText;
    EXPECT_EQ(boxes[0]["title"], "AdColony ad Available");
    EXPECT_EQ(boxes[1]["title"], "AdColony Video Compelte");

    std::vector<std::string> flags;
    for (const auto& s : r.events("setting"))
        if (s["key"] == "isAdColonyAdAvailable") flags.push_back(s["value"]);
    EXPECT_EQ(flags, (std::vector<std::string>{"true", "false"}));

    // Saved files are named relative to the writable directory.
    const auto files = r.events("file");
    ASSERT_FALSE(files.empty()) << r.traceText;
    EXPECT_EQ(files.back()["path"], "settings.json");
}

TEST(RunnerNoJvm, DumpWritesTheSceneGraphAndTypingNeedsAnOpenEditBox) {
    TempDir dir;
    const RunResult r = runRunner(
        {"--no-jvm", "--no-render", "--script", dir.write("s", "wait 2.5\ndump\ntype hello\ndone\n")}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const auto dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    const json& scene = dumps[0]["scene"];
    EXPECT_EQ(scene["type"], "Scene");
    for (const char* key : {"tag", "position", "scale", "rotation", "visible", "opacity", "z", "children"})
        EXPECT_TRUE(scene.contains(key)) << key;
    ASSERT_FALSE(scene["children"].empty());
    EXPECT_EQ(scene["children"][0]["type"], "QuintalooMain");
    EXPECT_TRUE(r.logged("no edit box is open; type ignored (line 3)")) << r.traceText;
    EXPECT_TRUE(r.logged("no edit box is open; done ignored (line 4)")) << r.traceText;
}

// Each node of the given type anywhere under `node`, in dump order.
void collect(const json& node, const std::string& type, std::vector<json>& out) {
    if (node["type"] == type) out.push_back(node);
    for (const json& child : node["children"]) collect(child, type, out);
}

// A dump tells what each node shows: level 1's opening scene has pictures,
// particle files, skeletons with their running animations and menu items.
TEST(RunnerNoJvm, DumpShowsWhatEachNodeShows) {
    TempDir dir;
    const std::string script = "wait 8\ntap 587 335\nwait 4\ntap 512 409\nwait 4\ndump\n";
    const RunResult r = runRunner({"--no-jvm", "--no-render", "--seed", "1", "--script", dir.write("s", script)}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const auto dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    const json& scene = dumps[0]["scene"];
    ASSERT_EQ(scene["children"][0]["type"], "Playarea1_View1") << scene.dump();

    std::vector<json> sprites, particles, skeletons, items;
    collect(scene, "Sprite", sprites);
    collect(scene, "ParticleSystem", particles);
    collect(scene, "SkeletonAnimation", skeletons);
    collect(scene, "MenuItemImage", items);
    ASSERT_FALSE(sprites.empty());
    EXPECT_EQ(sprites[0]["picture"], "P1_V1_bg-ipad.png");
    ASSERT_FALSE(particles.empty());
    EXPECT_EQ(particles[0]["file"], "sparklesBackgroundAlways.plist");
    ASSERT_FALSE(skeletons.empty());
    EXPECT_EQ(skeletons[0]["skeleton"], "mummy.json");
    EXPECT_EQ(skeletons[0]["tracks"], json::parse(R"([{"track":0,"animation":"idle_front","loop":true}])"));
    ASSERT_FALSE(items.empty());
    for (const json& item : items) EXPECT_TRUE(item["enabled"].is_boolean()) << item.dump();
}

// Odd finger sequences reach the library as they are, through the same
// natives the host calls: a second down for a finger that is down is the
// library's to sort out.
TEST(RunnerNoJvm, TouchesGoThroughTheTouchNatives) {
    TempDir dir;
    const std::string script = "wait 0.5\n"
                               "down 3 100 100\n"
                               "down 3 120 100\n"
                               "move 3 200 300\n"
                               "up 3 200 300\n"
                               "move 7 1 1\n"
                               "up 7 1 1\n"
                               "drag 10 10 1000 700 0.5\n"
                               "tap 512 384\n"
                               "back\n"
                               "background\n"
                               "wait 1\n"
                               "foreground\n"
                               "wait 0.5\n";
    const RunResult r = runRunner({"--no-jvm", "--no-render", "--script", dir.write("s", script)}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(r.logged("touch 3 began twice")) << r.traceText;
    EXPECT_TRUE(r.logged("applicationDidEnterBackground")) << r.traceText;
    EXPECT_TRUE(r.logged("applicationWillEnterForeground")) << r.traceText;
}

// A touch the system cancels reaches the scene through the cancel native: the
// setting button held and cancelled does not open the panel, and the menu
// takes the next tap as a fresh one.
TEST(RunnerNoJvm, CancelledTouchGoesThroughTheCancelNative) {
    TempDir dir;
    const std::string script = "wait 8\ntap 587 335\nwait 4\ntap 512 409\nwait 4   # level 1's opening scene\n"
                               "expect scene Playarea1_View1\n"
                               "down 0 950 700      # the setting button\n"
                               "wait 0.1\n"
                               "cancel 0 950 700\n"
                               "wait 1\n"
                               "expect no effect \"other button.mp3\"\n"
                               "tap 950 700\n"
                               "wait 0.5\n"
                               "expect effect \"other button.mp3\"\n";
    const RunResult r = runRunner({"--no-jvm", "--no-render", "--seed", "1", "--script", dir.write("s", script)}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
}

TEST(RunnerNoJvm, MonkeyWithASeedRepeatsExactly) {
    TempDir dir;
    std::vector<RunResult> runs;
    for (const char* writable : {"w1", "w2"}) {
        runs.push_back(runRunner({"--no-jvm", "--no-render", "--seed", "1234", "--monkey", "500", "--writable",
                                  dir.path() + "/" + writable},
                                 dir));
        ASSERT_EQ(runs.back().exitCode, 0) << runs.back().stderrText;
        EXPECT_TRUE(runs.back().badLines.empty());
    }
    EXPECT_FALSE(runs[0].events("scene").empty());
    EXPECT_GT(runs[0].trace.back()["t"].get<double>(), 10.0);
    EXPECT_TRUE(runs[0].repeatableLines() == runs[1].repeatableLines()) << "the two traces differ";
}

// The stay monkey from a mark inside level 1's opening scene: it keeps to the
// scene (no back key, the untagged completion button avoided) until its
// note says exits may be touched, and repeats exactly for a seed.
TEST(RunnerNoJvm, StayMonkeyPlaysTheSceneItStartsIn) {
    TempDir dir;
    const std::string script = dir.write("s.script", "wait 8\ntap 587 335\nwait 4\ntap 512 409\nwait 4\n"
                                                     "mark monkey\n"
                                                     "tap 836 700   # the completion button: not played\n");
    std::vector<RunResult> runs;
    for (const char* writable : {"w1", "w2"}) {
        runs.push_back(runRunner({"--no-jvm", "--no-render", "--seed", "21", "--script", script, "--until", "monkey",
                                  "--monkey", "400", "--stay", "--writable", dir.path() + "/" + writable},
                                 dir));
        ASSERT_EQ(runs.back().exitCode, 0) << runs.back().stderrText;
    }
    EXPECT_TRUE(runs[0].repeatableLines() == runs[1].repeatableLines()) << "the two traces differ";

    const RunResult& r = runs[0];
    const auto note = std::find_if(r.trace.begin(), r.trace.end(), [](const json& e) {
        return e["event"] == "log" && e["text"] == "runner: monkey: exits may be touched from event 301";
    });
    ASSERT_NE(note, r.trace.end()) << r.traceText;
    const double exitsFrom = (*note)["t"];
    EXPECT_GT(exitsFrom, 60.0) << "the monkey played the scene too briefly to tell";
    for (const auto& e : r.events("scene")) {
        if (e["t"].get<double>() > 10 && e["t"].get<double>() < exitsFrom) {
            EXPECT_EQ(e["name"], "Playarea1_View1") << "left the scene at t " << e["t"];
        }
    }
}

TEST(RunnerNoJvm, MonkeyStopsAtTheSecondsCap) {
    TempDir dir;
    const RunResult r = runRunner({"--no-jvm", "--no-render", "--seed", "5", "--monkey", "100000", "--seconds", "20"},
                                  dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // The event under way when the cap is reached is finished (at most a few seconds).
    EXPECT_LT(r.trace.back()["t"].get<double>(), 25.0);
}

// Drawing on the headless GL: each new screen's first settled frame and each
// `shot` are saved as PNG files.
TEST(RunnerNoJvm, ShotsSaveTheFrameAsPng) {
    TempDir dir;
    const std::string shots = dir.path() + "/shots";
    const RunResult r = runRunner({"--no-jvm", "--frame", "320x240", "--shots", shots, "--script",
                                   dir.write("s", "wait 2.5\nshot menu\n")},
                                  dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    if (r.logged("no GL context")) GTEST_SKIP() << "no usable GL on this machine";
    const auto shotEvents = r.events("shot");
    ASSERT_EQ(shotEvents.size(), 3u) << r.traceText;
    EXPECT_EQ(shotEvents[0]["path"], shots + "/001-SplashScreen.png");
    EXPECT_EQ(shotEvents[1]["path"], shots + "/002-QuintalooMain.png");
    EXPECT_EQ(shotEvents[2]["path"], shots + "/menu.png");
    for (const auto& e : shotEvents) {
        std::ifstream png(e["path"].get<std::string>(), std::ios::binary);
        char magic[8] = {};
        png.read(magic, 8);
        EXPECT_EQ(std::string(magic, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << e["path"];
    }
    // Screenshots are traced as shots, not as files the game saved.
    for (const auto& f : r.events("file")) EXPECT_EQ(f["path"].get<std::string>().find("shots"), std::string::npos);
}

// Level 1 played through the natives from the splash to its end, drawn in a
// small frame as the scripts' CTest entry plays it (the script expects the
// saved card). Without a VM every skipped host call logs an error; any other
// error line (a missing data file, an assertion) is a fault.
TEST(RunnerNoJvm, LevelOnePlaysToItsEnd) {
    TempDir dir;
    const RunResult r = runRunner({"--no-jvm", "--frame", "256x192", "--seed", "1", "--script",
                                   QUINTALOO_PLAY_SCRIPTS "/invitations1.script"},
                                  dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(r.badLines.empty()) << "not a trace line: " << r.badLines.front();
    EXPECT_EQ(sceneNames(r), (std::vector<std::string>{"SplashScreen", "QuintalooMain", "QuintalooLevel",
                                                       "Playarea1_View1", "Playarea1_View2", "QuintalooLevel"}))
        << r.traceText;

    const auto settings = r.events("setting");
    auto stored = std::find_if(settings.begin(), settings.end(),
                               [](const json& e) { return e["key"] == "Level_2_Status"; });
    ASSERT_NE(stored, settings.end()) << r.traceText;
    EXPECT_EQ((*stored)["value"], "true");
    const double backToMap = r.events("scene").back()["t"];
    EXPECT_LT((*stored)["t"].get<double>(), backToMap);

    // The completion button's sound, then 0.2 s on the fade to the map begins.
    const auto effects = r.events("effect");
    auto done = std::find_if(effects.begin(), effects.end(),
                             [](const json& e) { return e["op"] == "play" && e["file"] == "V7_next tap button.mp3"; });
    ASSERT_NE(done, effects.end()) << r.traceText;
    EXPECT_NEAR(backToMap - (*done)["t"].get<double>(), 0.2, 0.02);

    // Without a VM the host calls are skipped with one line for the run, not one per call.
    const auto logs = r.events("log");
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const json& e) { return e["text"] == "JniHelper: no Java VM has been set"; }),
              1);

    const char* const harmless[] = {
        "JniHelper: no Java VM has been set",
    };
    for (const auto& e : r.events("log")) {
        if (e["level"] != "error") continue;
        const std::string text = e["text"];
        const bool known = std::any_of(std::begin(harmless), std::end(harmless),
                                       [&](const char* h) { return text.find(h) != std::string::npos; });
        EXPECT_TRUE(known) << "error line at t " << e["t"] << ": " << text;
    }
}

TEST(RunnerJvm, LaunchWithTheHostRecordsItsCalls) {
    TempDir dir;
    const RunResult r = runRunner({"--no-render", "--jvm-check", "--script", dir.write("s", "wait 3\n")}, dir);
    expectSplashThenMainMenu(r);
    const auto host = r.events("host");
    auto multilang = std::find_if(host.begin(), host.end(), [](const json& e) { return e["method"] == "call_multilang"; });
    ASSERT_NE(multilang, host.end()) << r.traceText;
    EXPECT_EQ((*multilang)["class"], "com/tarvello/quintalooapp/quintalooapp");
    EXPECT_EQ((*multilang)["signature"], "(Ljava/lang/String;)V");
    EXPECT_EQ((*multilang)["args"].size(), 1u);
    EXPECT_EQ((*multilang)["thread"], "main");
    EXPECT_EQ(r.stderrText.find("WARNING"), std::string::npos) << "checked JNI complained:\n" << r.stderrText;

    // Host calls sit where they were made: the main menu tells the host it is
    // showing before it turns its music down, within the same frame.
    const auto at = [&](auto predicate) {
        return std::find_if(r.trace.begin(), r.trace.end(), predicate) - r.trace.begin();
    };
    const auto shown = at([](const json& e) { return e["event"] == "host" && e["method"] == "mainScreenTrue"; });
    const auto menu = at([](const json& e) { return e["event"] == "scene" && e["name"] == "QuintalooMain"; });
    ASSERT_LT(menu, static_cast<long>(r.trace.size())) << r.traceText;
    const bool turnedDownAfter =
        std::any_of(r.trace.begin() + shown, r.trace.begin() + menu, [](const json& e) {
            return e["event"] == "music" && e["op"] == "volume";
        });
    EXPECT_TRUE(turnedDownAfter) << r.traceText;
}

TEST(RunnerJvm, DeviceLanguageReachesTheLibraryThroughTheHost) {
    TempDir dir;
    auto languageArg = [&](const char* code) {
        const RunResult r = runRunner({"--no-render", "--device-language", code, "--seconds", "0.1"}, dir);
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        for (const auto& e : r.events("host"))
            if (e["method"] == "call_multilang") return e["args"].dump();
        ADD_FAILURE() << "no call_multilang for " << code << ":\n" << r.traceText;
        return std::string();
    };
    EXPECT_NE(languageArg("en"), languageArg("fr"));
}

TEST(RunnerJvm, BridgeCallsRunOnTheHostThreadUnderCheckedJni) {
    TempDir dir;
    const RunResult r = runRunner({"--no-render", "--jvm-check", "--script",
                                   dir.write("s", "wait 0.1\nhost ScaleMyView 75\nhost isAdColonyAdAvailable\n")},
                                  dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(r.logged("75 View Scale")) << r.traceText;
    EXPECT_EQ(r.events("message_box").size(), 1u);
    EXPECT_EQ(r.stderrText.find("WARNING"), std::string::npos) << "checked JNI complained:\n" << r.stderrText;
}

TEST(RunnerJvm, MonkeyRunsUnderCheckedJni) {
    TempDir dir;
    const RunResult r = runRunner({"--no-render", "--jvm-check", "--seed", "99", "--monkey", "300"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_FALSE(r.events("host").empty());
    EXPECT_EQ(r.stderrText.find("WARNING"), std::string::npos) << "checked JNI complained:\n" << r.stderrText;
}

} // namespace
} // namespace runnertest
