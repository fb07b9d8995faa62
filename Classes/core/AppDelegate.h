#pragma once
// The game's application: start-up, background and foreground.
#include "platform/director/Application.h"

class AppDelegate : public eng::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    // The one delegate, or null before start-up created it.
    static AppDelegate* sharedDelegate();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void setAnimationInterval(double seconds) override;

    // The device language's position in the device-language table (0 to 54).
    // The two behave the same; start-up calls the second, the main menu the first.
    int getCurrentLanguage();
    int getCurrentLanguageID();

    // Asks the host's activity for a full-screen ad.
    void ShowFullScreenAd();

    // The squeeze factor for a frame of this many pixels (portrait table), with
    // the table's log line where it has one.
    static float squeezeFactorFor(float frameWidth, float frameHeight);
};
