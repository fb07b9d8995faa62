/*
 * Shows one picture, then starts the music and hands over to the main menu. init schedules
 * RunMyScene once, and that call replaces the scene.
 */
#include "Classes/frontend/SplashScreen.h"

#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooMain.h"
#include "platform/audio/AudioEngine.h"
#include "platform/director/Director.h"
#include "platform/scene/Scene.h"

eng::Scene* SplashScreen::scene() {
    eng::Scene* s = eng::Scene::create();
    if (SplashScreen* layer = create()) s->addChild(layer);
    return s;
}

SplashScreen* SplashScreen::create() { return eng::createWith<SplashScreen>(); }

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    demoClass::ZemPromotion_HideMoreButton();
    setTouchEnabled(true);
    const eng::Size win = eng::Director::instance().getWinSize();
    splash = eng::Sprite::create("Default.png");
    splash->setPosition(512 * win.width / 1024, 384 * win.height / 768);
    // Each axis is scaled on its own from a 1024 x 768 layout. A 1280 x 800 window gives the
    // centre (640, 400) and scales of 1.25 and about 1.04.
    splash->setScale(win.width / 1024, win.height / 768);
    addChild(splash);
    scheduleOnce(&SplashScreen::RunMyScene, 2.0f);
    return true;
}

void SplashScreen::RunMyScene(float) {
    // The looping track must start here, as QuintalooMain only sets its volume.
    eng::AudioEngine::instance().playBackgroundMusic("MAIN SCREENQuintaloo.mp3", true);
    eng::AudioEngine::instance().setBackgroundMusicVolume(0.3f);
    eng::Director::instance().replaceScene(QuintalooMain::scene());
}
