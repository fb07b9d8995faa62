#pragma once
// A fresh engine for each test: the director reset, a 1024 x 768 frame and
// design size, an empty running scene, and fixed 1/60 s frames.
#include "platform/director/Director.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.setFrameSize(1024, 768);
        d.setDesignResolutionSize(1024, 768);
        scene = eng::Scene::create();
        d.runWithScene(scene);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::instance().mainLoop(kDt);
    }
    // Frame pixels with the origin top left, as the host sends them.
    static eng::Vec2 view(float x, float y) { return {x, 768 - y}; }
    void down(int id, float x, float y) { eng::Director::instance().handleTouchesBegin({id}, {view(x, y)}); }
    void move(int id, float x, float y) { eng::Director::instance().handleTouchesMove({id}, {view(x, y)}); }
    void up(int id, float x, float y) { eng::Director::instance().handleTouchesEnd({id}, {view(x, y)}); }

    eng::Scene* scene = nullptr;
};

} // namespace testing_support
