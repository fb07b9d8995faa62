#pragma once
// The runner's drawing and screenshots: a headless GL context of the frame
// size with the engine's renderer current on it, so the frames the library
// draws land in it (and its render-texture captures work), and the frame
// can be saved as a PNG.
//
// Kept behind this class so the runner does not depend on the render
// service's details beyond these few calls.
#include "platform/base/Geometry.h"

#include <memory>
#include <string>

namespace eng {
class GLContext;
class GLRenderer;
} // namespace eng

namespace runner {

class FrameCapture {
public:
    // Null (the engine logs why) when this machine has no usable GL.
    static std::unique_ptr<FrameCapture> create(int frameWidth, int frameHeight);
    ~FrameCapture();
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    // The world size that fills the frame (the game's design size).
    void setDesignSize(eng::Size design);
    // The frame last drawn as a PNG; false (logged by the engine) on failure.
    bool save(const std::string& path);

    // What a device does to the app's GL context while the app is away: the
    // context and every GL object in it are destroyed. The renderer stays
    // current and keeps its state for the library's native init to reload
    // (Renderer::reloadGLState), as do the engine's textures and render
    // targets. Nothing can be drawn or saved until makeContext().
    void loseContext();
    bool hasContext() const { return context_ != nullptr; }
    // A new context of the frame size, current on this thread; false (logged)
    // when none could be made: nothing can be drawn from then on and this
    // capture must be dropped.
    bool makeContext();

private:
    FrameCapture() = default;

    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<eng::GLContext> context_;
    std::unique_ptr<eng::GLRenderer> renderer_;
};

} // namespace runner
