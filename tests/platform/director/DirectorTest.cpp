#include "platform/actions/Action.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/director/KeypadDispatcher.h"
#include "platform/director/TransitionScene.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Layer.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using testing_support::EngineFixture;

struct Screen : eng::Layer {
    // Static, so it carries over between tests; a test that reads it sets it to zero first.
    static int backs;
    // Raised at the end of a successful init and lowered in the destructor, so it gives the number
    // of screens not yet freed.
    static int alive;
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        scheduleUpdate();
        ++alive;
        return true;
    }
    ~Screen() override { --alive; }
    void keyBackClicked() override { ++backs; }
    void touchesBegan(const eng::TouchSet&) override {
        // Replacing the scene from a handler must not free this layer under it.
        eng::Director::instance().replaceScene(wrap());
        // Writes to this layer after the replacement was requested, which is only valid while the
        // layer is alive. The value also tells a test that the handler ran.
        setTag(42);
    }
    // The screen is the scene's first child, which the fade test relies on when it casts that
    // child back.
    static eng::Scene* wrap() {
        eng::Scene* s = eng::Scene::create();
        s->addChild(eng::createWith<Screen>());
        return s;
    }
};
int Screen::backs = 0;
int Screen::alive = 0;

class DirectorTest : public EngineFixture {};

// The point (1280, 0) is the top right of the frame, with y running down. Scaled by 1024/1280 and
// 768/800 and turned to y running up, it becomes (1024, 768).
TEST_F(DirectorTest, WindowIsFrameSizeUntilDesignSizeIsSet) {
    eng::Director& d = eng::Director::instance();
    d.reset();
    d.setFrameSize(1280, 800);
    EXPECT_EQ(d.getWinSize(), eng::Size(1280, 800));
    d.setDesignResolutionSize(1024, 768);
    EXPECT_EQ(d.getWinSize(), eng::Size(1024, 768));
    EXPECT_EQ(d.convertToGL(eng::Vec2(1280, 0)), eng::Vec2(1024, 768));
}

TEST_F(DirectorTest, HundredReplacementsLeakNothingAndFreeNothingEarly) {
    // Drained first so that objects merely waiting for release are not part of the baseline; their
    // later release would hide a leak of the same size.
    eng::AutoreleasePool::instance().drain();
    const int64_t baseline = eng::Ref::liveObjects();
    for (int i = 0; i < 100; ++i) {
        eng::Director::instance().replaceScene(Screen::wrap());
        // Brings the new scene on stage, so that the touch that follows reaches its layer.
        step();
        down(1, 100, 100); // the handler replaces again, mid-dispatch
        up(1, 100, 100);
        step();
    }
    // Each round makes two screens, one here and one in the handler. Of those 200 only the last
    // handler's screen may remain.
    EXPECT_EQ(Screen::alive, 1);
    eng::Director::instance().replaceScene(eng::Scene::create());
    step(2);
    EXPECT_EQ(Screen::alive, 0);
    EXPECT_EQ(eng::Ref::liveObjects(), baseline);
}

TEST_F(DirectorTest, FadeBlocksTouchesStartsTheIncomingSceneAtOnceAndTakesBackKey) {
    Screen::backs = 0;
    eng::Scene* in = Screen::wrap();
    auto* layer = static_cast<Screen*>(in->getChildren()[0]);
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1.0, in));
    step();
    EXPECT_TRUE(eng::Director::instance().isInTransition());
    EXPECT_TRUE(layer->isRunning());
    // During the fade the active scene is already the incoming one; it becomes the running scene
    // only when the fade is over.
    EXPECT_EQ(eng::Director::instance().getActiveScene(), in);
    down(1, 100, 100);
    up(1, 100, 100);
    EXPECT_NE(layer->getTag(), 42) << "no touch during the fade";
    eng::Director::instance().handleBackKey();
    EXPECT_EQ(Screen::backs, 1);
    // With the step before, 62 frames of 1/60 s have passed, more than the one-second fade needs.
    step(61);
    EXPECT_FALSE(eng::Director::instance().isInTransition());
    EXPECT_EQ(eng::Director::instance().getRunningScene(), in);
    down(1, 100, 100);
    // Read before any further step, because the handler has just asked for another replacement and
    // this layer goes when that takes effect.
    EXPECT_EQ(layer->getTag(), 42);
}

TEST_F(DirectorTest, StoppedAnimationStepsNothing) {
    eng::Director& d = eng::Director::instance();
    d.stopAnimation();
    const auto frames = d.getFrameCount();
    d.mainLoop(kDt);
    EXPECT_EQ(d.getFrameCount(), frames);
    d.startAnimation();
    d.mainLoop(kDt);
    EXPECT_EQ(d.getFrameCount(), frames + 1);
}

// Counts the frame's renderer calls in the order they arrive.
struct FrameLog : eng::Renderer {
    // One letter per call, so a single string comparison checks both number and order. Colour mask
    // changes and flushes leave no letter and cannot disturb it.
    std::string calls;
    void drawQuads(eng::Texture2D*, const eng::Quad*, size_t, eng::BlendFunc) override { calls += 'q'; }
    void setColorMask(bool, bool, bool, bool) override {}
    void flush() override {}
    void pushTarget(eng::RenderTarget*) override { calls += '['; }
    void popTarget() override { calls += ']'; }
    void clear(eng::Color4F) override { calls += 'c'; }
    void endFrame() override { calls += 'e'; }
};

// A layer that counts its updates and visits.
struct Ticker : eng::Layer {
    int updates = 0, visits = 0;
    bool capture = false; // draws off-screen from its update, as a card capture does
    bool init() override {
        if (!Layer::init()) return false;
        scheduleUpdate();
        return true;
    }
    void update(float) override {
        ++updates;
        if (capture) {
            eng::Renderer::current()->pushTarget(nullptr);
            eng::Renderer::current()->popTarget();
            // Cleared after one use, so three steps give a single push and pop.
            capture = false;
        }
    }
    void visit(eng::Renderer& r, const eng::AffineTransform& parent) override {
        ++visits;
        Layer::visit(r, parent);
    }
};

TEST_F(DirectorTest, FrameDrawingOffStepsTheGameButDrawsAndEndsNothing) {
    FrameLog frames;
    eng::Renderer::setCurrent(&frames);
    eng::Director& d = eng::Director::instance();
    auto* ticker = eng::createWith<Ticker>();
    scene->addChild(ticker);

    step(2);
    EXPECT_EQ(frames.calls, "cece"); // each drawn frame is cleared, then ended
    EXPECT_EQ(ticker->visits, 2);

    frames.calls.clear();
    d.setFrameDrawing(false);
    // Off-screen drawing from the game's own step still reaches the renderer.
    ticker->capture = true;
    step(3);
    EXPECT_EQ(frames.calls, "[]");
    EXPECT_EQ(ticker->visits, 2);
    // Two updates from the drawn frames and three from the undrawn ones; the visits stay at two
    // because visiting belongs to drawing.
    EXPECT_EQ(ticker->updates, 5);
    EXPECT_EQ(d.getFrameCount(), 5u);

    // drawFrame draws and ends the frame now and steps nothing.
    frames.calls.clear();
    d.drawFrame();
    EXPECT_EQ(frames.calls, "ce");
    EXPECT_EQ(ticker->visits, 3);
    EXPECT_EQ(ticker->updates, 5);
    EXPECT_EQ(d.getFrameCount(), 5u);

    d.reset(); // starts afresh with drawing on
    EXPECT_TRUE(d.isFrameDrawing());
    // The log is a local of this test, so the global renderer pointer must be cleared before it
    // goes out of scope.
    eng::Renderer::setCurrent(nullptr);
}

} // namespace
