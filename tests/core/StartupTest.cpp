/*
 * Exercises start-up from both ends: pure lookups and parsers are fed tables of cases, while the
 * fixture launches a real AppDelegate and reads back what it left behind. Results land in globals
 * such as LanguageID and ScaleingRatio and in the engine's singletons, so the fixture resets those
 * before each launch. Device language, stored settings and frame size are inputs to the launch and
 * have to be in place before it. Log text counts as behaviour here and is captured by swapping the
 * process-wide sink.
 */
#include "Classes/core/AppDelegate.h"
#include "Classes/core/DeviceLanguage.h"
#include "Classes/core/GameState.h"
#include "Classes/core/HostRequests.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/jni/DeviceInfo.h"
#include "platform/scene/Scene.h"
#include "platform/settings/UserSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Captures log text for as long as it lives. The sink holds a pointer to this object, so the
// destructor must put the old sink back before the vector goes away; keep instances in a local
// scope.
struct LogLines {
    std::vector<std::string> lines;
    eng::LogSink old;
    LogLines() {
        old = eng::setLogSink([this](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    ~LogLines() { eng::setLogSink(old); }
    bool has(const std::string& s) const {
        for (const auto& l : lines)
            if (l == s) return true;
        return false;
    }
};

TEST(DeviceLanguage, PositionsAndGameLanguages) {
    struct Case {
        const char* code;
        int position;
        int game;
    };
    // Unknown codes, the empty code and upper-case "FR" fall back to position 13, which is
    // English, game language 10. A known position may also lack a game language: "hr" is 22 but
    // still plays in 10. Zero is a real result on both sides: "ad" has position 0 and "zh" has
    // game language 0.
    const Case cases[] = {{"fr", 19, 1}, {"en", 13, 10}, {"xx", 13, 10}, {"", 13, 10}, {"hr", 22, 10},
                          {"lv", 31, 10}, {"th", 49, 10}, {"zh", 54, 0},  {"ar", 2, 8},   {"ad", 0, 10},
                          {"de", 10, 2},  {"es", 15, 3},  {"hi", 21, 9},  {"ja", 26, 6},  {"ko", 29, 5},
                          {"nl", 34, 7},  {"ru", 41, 4},  {"FR", 13, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceLanguage::positionOf(c.code), c.position) << c.code;
        EXPECT_EQ(DeviceLanguage::gameLanguageFor(DeviceLanguage::positionOf(c.code)), c.game) << c.code;
    }
}

TEST(SqueezeFactor, FrameTableWithItsLogLines) {
    struct Case {
        float w, h, ratio;
        const char* line;
    };
    // Both dimensions and their order count: 1080x1776 gives 0.82 but 1080x1920 gives 0.80, and
    // 800x1280 logs a line while 1280x800 gives the same ratio silently. A null line means nothing
    // at all may be logged.
    const Case cases[] = {{600, 1024, 0.82f, nullptr},   {540, 960, 0.80f, "S4 MINI"},
                          {1080, 1776, 0.82f, nullptr},  {1080, 1920, 0.80f, "TEst1 Done GALXY S4"},
                          {720, 1280, 0.80f, "TEst1 Done GALXY S4"}, {800, 1280, 0.85f, "TEst1 Done GALXY S4"},
                          {1280, 800, 0.85f, nullptr},   {1024, 768, 0.85f, nullptr}};
    for (const Case& c : cases) {
        LogLines log;
        EXPECT_FLOAT_EQ(AppDelegate::squeezeFactorFor(c.w, c.h), c.ratio) << c.w << "x" << c.h;
        EXPECT_EQ(log.lines.size(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_TRUE(log.has(c.line));
        }
    }
}

TEST(HostRequests, ScaleMyViewParsesLeadingDigitsSafely) {
    struct Case {
        const char* text;
        int value;
    };
    // Parsing skips leading space, accepts a minus sign and stops at the first other character, so
    // "12abc34" is 12. Text without leading digits gives 0, and values out of range clamp:
    // "2147483648" becomes INT_MAX instead of wrapping.
    const Case cases[] = {{"85", 85},   {"85%", 85},          {"abc", 0},           {"", 0},
                          {" 42", 42},  {"-5", -5},           {"007", 7},           {"12abc34", 12},
                          {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
                          {"2147483647", INT_MAX}, {"2147483648", INT_MAX}};
    for (const Case& c : cases) EXPECT_EQ(HostRequests::parseLeadingPercent(c.text), c.value) << c.text;
}

TEST(HostRequests, FlagIsRaisedAfterThePercentageAndNeverLost) {
    resetGameState();
    LogLines log;
    std::thread host([] { HostRequests::ScaleMyView("85"); });
    host.join();
    EXPECT_TRUE(log.has("85 View Scale"));
    ASSERT_TRUE(IsScaleWithAnimation.exchange(false, std::memory_order_acquire));
    EXPECT_FLOAT_EQ(ScalePixels.load(std::memory_order_acquire), 85.0f);

    // A reader polling while the host writes: whenever it takes the flag, the
    // percentage it reads is one the host wrote before raising it.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 1; i <= 2000; ++i) HostRequests::ScaleMyView(std::to_string(i));
        // Set only after the last request, so a reader that sees it knows no further flag will be
        // raised.
        done = true;
    });
    int taken = 0;
    float last = 0;
    // Checking the flag as well as done gives the loop one more pass when the writer finishes
    // between two polls; otherwise request 2000 could be left untaken.
    while (!done || IsScaleWithAnimation.load()) {
        if (IsScaleWithAnimation.exchange(false, std::memory_order_acquire)) {
            const float p = ScalePixels.load(std::memory_order_acquire);
            EXPECT_GE(p, 1.0f);
            // Equal values are allowed: the reader may take the flag for 5, already read 6, then
            // take the flag for 6 and read 6 again. Going backwards is not.
            EXPECT_GE(p, last);
            last = p;
            ++taken;
        }
    }
    writer.join();
    EXPECT_GT(taken, 0);
    EXPECT_FLOAT_EQ(last, 2000.0f) << "the last request is never lost";
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's settings.
        // Tests in one process share the path, so TearDown deletes it.
        dir = std::filesystem::temp_directory_path() / ("startup-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        eng::FileUtils::instance().setWritableDirectory(dir.string());
        eng::UserSettings::instance().reloadForTests();
        resetGameState();
        eng::Director::instance().reset();
        eng::AudioEngine::instance().resetForTests();
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::DeviceInfo::setLanguageOverride("");
        std::filesystem::remove_all(dir);
    }
    // The delegate is destroyed on return; what the tests inspect afterwards lives in the globals
    // and singletons.
    void launch(float w, float h) {
        eng::Director::instance().setFrameSize(w, h);
        AppDelegate app;
        EXPECT_TRUE(app.run());
    }
    std::filesystem::path dir;
};

TEST_F(StartupTest, FirstLaunchTakesTheDevicePositionAndRunsTheSplash) {
    eng::DeviceInfo::setLanguageOverride("fr");
    LogLines log;
    launch(540, 960);
    // The global keeps the device position, 19 for "fr", not the game language 1 it maps to.
    EXPECT_EQ(LanguageID, 19);
    EXPECT_FLOAT_EQ(ScaleingRatio, 0.80f);
    EXPECT_TRUE(log.has("SCREEN SIZE :: 540.000000 960.000000"));
    EXPECT_EQ(eng::Director::instance().getWinSize(), eng::Size(1024, 768));
    eng::Director::instance().mainLoop(1 / 60.f);
    ASSERT_NE(eng::Director::instance().getRunningScene(), nullptr);
    EXPECT_EQ(eng::Director::instance().getRunningScene()->screenName(), "SplashScreen");
}

TEST_F(StartupTest, StoredChoiceWinsOverTheDeviceLanguage) {
    eng::DeviceInfo::setLanguageOverride("fr");
    eng::UserSettings::instance().setBool("IsLocalAppLanguage", true);
    // 3 differs from the 19 that "fr" would give, so the stored value cannot match by accident.
    eng::UserSettings::instance().setInt("MyMultiLanguageID", 3);
    launch(1024, 768);
    EXPECT_EQ(LanguageID, 3);
}

TEST_F(StartupTest, ForegroundSetsTheMusicVolumeOnlyWhileTheMusicIsOn) {
    launch(1024, 768);
    AppDelegate app;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    for (int flag : {1, 0}) {
        sound_flag = flag;
        // Starting from 0.2 makes both later changes visible. With the music on the volume goes
        // 0.2, 0, 0.3, so the foreground handler sets a fixed level instead of restoring the old
        // one; with it off it stays at 0.
        audio.setBackgroundMusicVolume(0.2f);
        app.applicationDidEnterBackground();
        EXPECT_FALSE(eng::Director::instance().isAnimating());
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
        app.applicationWillEnterForeground();
        EXPECT_TRUE(eng::Director::instance().isAnimating());
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), flag ? 0.3f : 0.0f);
    }
}

} // namespace
