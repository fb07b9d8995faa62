#include "Classes/core/GameState.h"
#include "platform/base/Log.h"
#include "platform/base/Ref.h"
#include "platform/image/Image.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"
#include "platform/base/RefPtr.h"
#include "tests/support/EndGL.h"
#include "platform/scene/Scene.h"
#include "platform/settings/UserSettings.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern "C" void Java_org_trellic_lib_TrellicRenderer_nativeInit(JNIEnv*, jclass, jint, jint);
extern "C" void Java_org_trellic_lib_TrellicRenderer_nativeRender(JNIEnv*, jclass);
extern "C" void Java_org_trellic_lib_TrellicRenderer_nativeOnPause(JNIEnv*, jclass);
extern "C" void Java_org_trellic_lib_TrellicRenderer_nativeOnResume(JNIEnv*, jclass);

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

// The game started by native init over a headless GL context.
class NativeInitGL : public ::testing::Test {
protected:
    void SetUp() override {
        context = eng::GLContext::create(256, 192);
        if (!context) GTEST_SKIP() << "no headless EGL / GLES 2.0 on this machine";
        renderer = eng::GLRenderer::create(*context);
        ASSERT_NE(renderer, nullptr);
        eng::Renderer::setCurrent(renderer.get());
        eng::FileUtils::instance().setWritableDirectory(dir.string());
        eng::UserSettings::instance().reloadForTests();
        resetGameState();
        eng::Director::instance().reset();
    }
    void TearDown() override {
        if (renderer) testing_support::endScenesThenGL(renderer, context);
        std::filesystem::remove_all(dir);
    }
    // The context lost as on a device, and a new one current.
    void loseContext() {
        context.reset();
        context = eng::GLContext::create(256, 192);
        ASSERT_NE(context, nullptr);
    }

    std::unique_ptr<eng::GLContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("native-gl-" + std::to_string(::getpid()));
};

// On a device the GL context is lost while the app is in the background; the
// host then makes a new one and calls native init again, which must bring the
// engine's GL state back: the same picture, no GL error.
TEST_F(NativeInitGL, SecondCallAfterALostContextDrawsTheSamePicture) {
    std::vector<std::string> glErrors;
    const eng::LogSink previous = eng::setLogSink([&](eng::LogLevel, std::string_view line) {
        if (line.find("GL error") != std::string_view::npos) glErrors.emplace_back(line);
    });

    Java_org_trellic_lib_TrellicRenderer_nativeInit(nullptr, nullptr, 256, 192);
    Java_org_trellic_lib_TrellicRenderer_nativeRender(nullptr, nullptr);
    const eng::Image before = renderer->readPixels();

    loseContext();
    Java_org_trellic_lib_TrellicRenderer_nativeInit(nullptr, nullptr, 256, 192);
    eng::Director::instance().drawFrame(); // the same frame again, nothing stepped
    const eng::Image after = renderer->readPixels();
    EXPECT_TRUE(glErrors.empty()) << glErrors.front();
    ASSERT_EQ(after.dataSize(), before.dataSize());
    EXPECT_TRUE(std::equal(before.data(), before.data() + before.dataSize(), after.data()));

    eng::setLogSink(previous);
}

// Going away copies what render targets show while the context still exists;
// the host's native init in a new context puts it back, and a return to the
// same context drops the copy: nothing is kept while the app is in front.
TEST_F(NativeInitGL, PauseKeepsWhatRenderTargetsShowUntilTheAppIsBack) {
    Java_org_trellic_lib_TrellicRenderer_nativeInit(nullptr, nullptr, 256, 192);
    Java_org_trellic_lib_TrellicRenderer_nativeRender(nullptr, nullptr);

    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create(8, 8);
    ASSERT_NE(target, nullptr);
    target->beginWithClear(1, 0.5f, 0, 1);
    target->end();
    eng::Texture2D* texture = target->getSprite()->getTexture();
    const eng::Color4B drawn = target->newImage().pixel(3, 3);

    Java_org_trellic_lib_TrellicRenderer_nativeOnPause(nullptr, nullptr);
    EXPECT_TRUE(texture->holdsKeptPicture());
    Java_org_trellic_lib_TrellicRenderer_nativeOnResume(nullptr, nullptr);
    EXPECT_FALSE(texture->holdsKeptPicture()) << "back in the same context";

    Java_org_trellic_lib_TrellicRenderer_nativeOnPause(nullptr, nullptr);
    loseContext();
    Java_org_trellic_lib_TrellicRenderer_nativeInit(nullptr, nullptr, 256, 192);
    EXPECT_FALSE(texture->holdsKeptPicture()) << "restored and dropped";
    Java_org_trellic_lib_TrellicRenderer_nativeOnResume(nullptr, nullptr);
    EXPECT_EQ(target->newImage().pixel(3, 3), drawn);

    target = nullptr;
}

} // namespace
