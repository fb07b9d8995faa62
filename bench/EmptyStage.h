#pragma once
// The engine afresh for a synthetic benchmark: the director reset, the
// game's 1024 x 768 frame and design size, and an empty scene running.
#include "platform/director/Director.h"
#include "platform/scene/Scene.h"

inline eng::Scene* freshEmptyScene() {
    eng::Director& d = eng::Director::instance();
    d.reset();
    d.setFrameSize(1024, 768);
    d.setDesignResolutionSize(1024, 768);
    eng::Scene* scene = eng::Scene::create();
    d.runWithScene(scene);
    return scene;
}
