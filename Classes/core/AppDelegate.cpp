/*
 * Starts the game and carries it through background and foreground. Start-up measures the frame,
 * fixes the design size, fills the shared globals ScaleingRatio and LanguageID, and only then runs
 * the splash scene, so the first scene finds both set. Going to the background stops the animation
 * and mutes the music; coming back restarts it and consults sound_flag. The ad call crosses into
 * the host's activity through JNI.
 */
#include "Classes/core/AppDelegate.h"

#include "Classes/core/DeviceLanguage.h"
#include "Classes/core/GameState.h"
#include "Classes/core/HostClasses.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/SplashScreen.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/jni/JniHelper.h"
#include "platform/settings/UserSettings.h"

namespace {
AppDelegate* g_delegate = nullptr;
}

AppDelegate::AppDelegate() { g_delegate = this; }

AppDelegate::~AppDelegate() {
    // Only the delegate still registered clears the pointer, so destroying an older one leaves a
    // newer one reachable.
    if (g_delegate == this) g_delegate = nullptr;
}

AppDelegate* AppDelegate::sharedDelegate() { return g_delegate; }

// Width and height must both equal a row exactly: 720 by 1280 gives 0.80 and a log line, while
// 1280 by 720 matches no row and falls through to 0.85.
float AppDelegate::squeezeFactorFor(float w, float h) {
    struct Row {
        float w, h, ratio;
        const char* line;
    };
    static constexpr Row kRows[] = {
        {600, 1024, 0.82f, nullptr},
        {540, 960, 0.80f, "S4 MINI"},
        {1080, 1776, 0.82f, nullptr},
        {1080, 1920, 0.80f, "TEst1 Done GALXY S4"},
        {720, 1280, 0.80f, "TEst1 Done GALXY S4"},
        {800, 1280, 0.85f, "TEst1 Done GALXY S4"},
    };
    for (const Row& r : kRows) {
        if (w == r.w && h == r.h) {
            if (r.line) eng::log("%s", r.line);
            return r.ratio;
        }
    }
    return 0.85f;
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    const eng::Size frame = director.getWinSize();
    eng::log("SCREEN SIZE :: %f %f", frame.width, frame.height);
    // The frame is read before this call because the squeeze table is keyed by screen pixels, not
    // design units.
    director.setDesignResolutionSize(1024, 768);
    ScaleingRatio = squeezeFactorFor(frame.width, frame.height);

    eng::UserSettings& settings = eng::UserSettings::instance();
    // A saved choice counts only while its flag is set. Otherwise LanguageID takes a table
    // position, so an English device gives 13 here, not the game id 10.
    if (settings.getBool("IsLocalAppLanguage", false)) LanguageID = settings.getInt("MyMultiLanguageID", 0);
    else LanguageID = getCurrentLanguageID();
    demoClass::My_LanguageCodeIs(LanguageID);

    director.runWithScene(SplashScreen::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::log("applicationDidEnterBackground");
    eng::AudioEngine::instance().setBackgroundMusicVolume(0.0f);
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    eng::log("applicationWillEnterForeground");
    eng::AudioEngine::instance().resumeAllEffects();
    // With music off, the volume stays at the 0 set on going to the background.
    if (sound_flag == 1) eng::AudioEngine::instance().setBackgroundMusicVolume(0.3f);
}

void AppDelegate::setAnimationInterval(double seconds) { eng::Application::setAnimationInterval(seconds); }

int AppDelegate::getCurrentLanguage() { return DeviceLanguage::positionOf(DeviceLanguage::currentCode()); }

int AppDelegate::getCurrentLanguageID() { return DeviceLanguage::positionOf(DeviceLanguage::currentCode()); }

void AppDelegate::ShowFullScreenAd() {
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, HostClasses::kEngineActivity, "showInterstitialAd", "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    // A Java exception stays pending on the env and bars most further JNI calls until it is
    // cleared.
    eng::JniHelper::clearException(info.env, "showInterstitialAd");
    info.env->DeleteLocalRef(info.classID);
}
