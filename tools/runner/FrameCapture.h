#pragma once
// The runner's drawing and screenshots: a headless GL context of the frame
// size with the engine's renderer current on it, so every frame the library
// steps is drawn, and the frame can be saved as a PNG.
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

private:
    FrameCapture() = default;

    std::unique_ptr<eng::GLContext> context_;
    std::unique_ptr<eng::GLRenderer> renderer_;
};

} // namespace runner
