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

    // What a device does when the app's GL context is lost: the context and
    // every GL object in it are destroyed and a new context of the same frame
    // size is made current. The renderer stays current and keeps its state
    // for the library's native init to reload (Renderer::reloadGLState), as do
    // the engine's textures and render targets. False (logged) when no new
    // context could be made: nothing can be drawn from then on and this
    // capture must be dropped.
    bool recreateContext();

private:
    FrameCapture() = default;

    std::unique_ptr<eng::GLContext> context_;
    std::unique_ptr<eng::GLRenderer> renderer_;
};

} // namespace runner
