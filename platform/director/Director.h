#pragma once
// Runs the scenes and steps the frames.
//
// Window size: the frame size (pixels) until a design size is set; then the
// design size (1024 x 768 for the game) under exact fit, the picture stretched
// over the frame independently in x and y.
//
// One frame (`mainLoop`), in order:
//   1. input: touches and keys delivered since the last frame were already
//      dispatched when they arrived; they belong to this frame;
//   2. actions, in the order they were started;
//   3. per-frame updates, then timers in the order they were scheduled;
//   4. HTTP completions;
//   5. the pending scene change (a replace asked for during 1-4 happens here,
//      so a handler never sees its own scene freed under it);
//   6. drawing, when the run has a renderer and frame drawing is on: the
//      frame is cleared, the running scene visited, and the frame ended
//      (Renderer::endFrame, the stand-in for a device's buffer swap);
//   7. the deferred releases; then, when a scene replacement finished in
//      step 5 (the old scene is gone: a plain replace, or the end of a
//      transition), the texture cache lets go of the pictures no one holds
//      any more (TextureCache::removeUnusedTextures).
// Anything started during frame k first advances on frame k+1.
//
// With frame drawing off (setFrameDrawing(false)) steps 1-5 and 7 run exactly
// as before and step 6 is skipped. The renderer stays current, so the game's
// own off-screen drawing during steps 2-5 (card captures, the mask node's
// snapshot) still works; drawFrame() draws and ends a frame on demand.
#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/touch/Touch.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class Scene;
class TransitionScene;

class Director {
public:
    static Director& instance();

    // ---- window ----
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    bool hasView() const { return hasView_; }
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const;
    Vec2 getVisibleOrigin() const { return {}; }
    // View (frame pixels, origin top left) to design coordinates (origin bottom left).
    Vec2 convertToGL(Vec2 view) const;
    Vec2 convertToUI(Vec2 gl) const;

    // ---- scenes ----
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    // The scene the game sees: the incoming one while a transition runs.
    Scene* getActiveScene() const;
    bool isInTransition() const;
    // Called by a transition when it has finished.
    void finishTransition(Scene* incoming);

    // ---- time ----
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // Steps one frame of the animation interval; nothing while the animation is stopped.
    void mainLoop();
    void mainLoop(float dt);
    uint64_t getFrameCount() const { return frame_count_; }
    // Seconds of game time stepped so far.
    double getTotalTime() const { return totalTime_; }
    // Whether mainLoop draws its frames (on by default).
    void setFrameDrawing(bool on) { frameDrawing_ = on; }
    bool isFrameDrawing() const { return frameDrawing_; }
    // Draws the running scene now as mainLoop would and ends the frame;
    // steps nothing. Nothing happens without a renderer or a running scene.
    void drawFrame();

    // ---- input from the host (view coordinates) ----
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& view);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& view);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& view);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& view);
    void handleBackKey();
    size_t activeTouchCount() const;

    // Called after each frame (the runner traces scene changes from here).
    void setFrameObserver(std::function<void()> fn) { observer_ = std::move(fn); }

    // Ends every scene, clears the engine's singletons and starts afresh.
    void reset();

private:
    static constexpr int kMaxTouches = 10;
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void handleTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& view);
    void setNextScene();

    Size frame_;
    Size design_;
    bool hasView_ = false;
    bool hasDesign_ = false;
    bool animating_ = true;
    bool frameDrawing_ = true;
    bool sceneLeft_ = false; // a scene was cleaned up in this frame's scene change
    double interval_ = 1.0 / 60.0;
    uint64_t frame_count_ = 0;
    double totalTime_ = 0;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::array<RefPtr<Touch>, kMaxTouches> touches_;
    std::array<int, kMaxTouches> touchIds_{};
    std::function<void()> observer_;
};

} // namespace eng
