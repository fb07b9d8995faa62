#pragma once
// The first scene: one full-screen picture for two seconds, then the main
// theme starts and the main menu replaces it. No touch handlers and no back
// key: taps and the back key do nothing here.
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

class SplashScreen : public eng::Layer {
public:
    static eng::Scene* scene();
    static SplashScreen* create();
    bool init() override;

    void RunMyScene(float dt);

private:
    eng::Sprite* splash = nullptr;
};
