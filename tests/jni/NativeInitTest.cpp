/*
 * Calls the renderer's native entry points directly, as the Java side would, and checks that a
 * repeated init keeps the running game. Settings go to a temporary directory, and the global game
 * state and the director are reset first, because the test depends on starting from nothing.
 */
#include "Classes/core/GameState.h"
#include "platform/base/Ref.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/scene/Scene.h"
#include "platform/settings/UserSettings.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <filesystem>
#include <string>

// Declared by hand, so name and parameters must match the definitions exactly; C linkage leaves no
// parameter types in the symbol to check against. The test passes null for the environment and the
// class.
extern "C" void Java_org_trellic_lib_TrellicRenderer_nativeInit(JNIEnv*, jclass, jint, jint);
extern "C" void Java_org_trellic_lib_TrellicRenderer_nativeRender(JNIEnv*, jclass);

namespace {

struct Listener : eng::Ref {
    bool init() { return true; }
};

// The renderer's native init: the first call starts the game, later calls
// (the GL context was re-created) only tell the engine and the game so.
TEST(NativeInit, SecondCallPostsComeToForegroundAndStartsNoSecondSplash) {
    // The process id keeps test runs side by side out of each other's files. The directory is set
    // before the settings are reloaded, so that they are read from there.
    const auto dir = std::filesystem::temp_directory_path() / ("native-init-" + std::to_string(::getpid()));
    eng::FileUtils::instance().setWritableDirectory(dir.string());
    eng::UserSettings::instance().reloadForTests();
    resetGameState();
    eng::Director::instance().reset();

    Java_org_trellic_lib_TrellicRenderer_nativeInit(nullptr, nullptr, 800, 1280);
    EXPECT_FLOAT_EQ(ScaleingRatio, 0.85f);
    EXPECT_EQ(eng::Director::instance().getWinSize(), eng::Size(1024, 768));
    // The scene is looked up only after a frame has been rendered.
    Java_org_trellic_lib_TrellicRenderer_nativeRender(nullptr, nullptr);
    eng::Scene* first = eng::Director::instance().getRunningScene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->screenName(), "SplashScreen");

    Listener* listener = eng::createWith<Listener>();
    int posted = 0;
    // The callback counts into a local variable, so the observer has to be removed before the test
    // returns.
    eng::NotificationCenter::instance().addObserver(listener, "event_come_to_foreground", [&](eng::Ref*) { ++posted; });
    Java_org_trellic_lib_TrellicRenderer_nativeInit(nullptr, nullptr, 800, 1280);
    Java_org_trellic_lib_TrellicRenderer_nativeRender(nullptr, nullptr);
    EXPECT_EQ(posted, 1);
    // Compares pointers, so a fresh splash scene of the same name would fail too.
    EXPECT_EQ(eng::Director::instance().getRunningScene(), first) << "no second splash";
    eng::NotificationCenter::instance().removeAllObservers(listener);
    eng::Director::instance().reset();
    std::filesystem::remove_all(dir);
}

} // namespace
