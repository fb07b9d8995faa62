#pragma once
// A headless OpenGL ES 2.0 context and the frame it draws into.
//
// There is no window on this machine, so the frame is an off-screen
// framebuffer of the frame size in pixels (the "default framebuffer" for the
// renderer); screenshots read it back. The context is current on the thread
// that created it. Objects that hold GL names (textures, render targets, the
// renderer) remember the id of the context they were made in and only touch
// those names while that same context is current: a context that is destroyed
// and re-created leaves them stale, not dangerous, and they make their names
// again in the new context on their next use (the renderer in reloadGLState).
//
// Losing the context as a device does, e.g. when the app comes back from the
// background: destroy this object (every GL name of the context goes with it),
// create another (it is current and gets a new id), then have the renderer
// reload (GLRenderer::reloadGLState; the host's second native init calls it).
#include <cstdint>
#include <memory>

namespace eng {

class GLContext {
public:
    // A current context with a width x height frame, or null (with one log
    // line saying why) when this machine has no usable EGL / GLES 2.0.
    static std::unique_ptr<GLContext> create(int width, int height);

    // The context current on this thread, or null.
    static GLContext* current();
    // Id of the current context on this thread; 0 when there is none.
    static uint64_t currentId();

    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool makeCurrent();
    // Ends a frame as a device's buffer swap would: eglSwapBuffers on the
    // pbuffer surface where there is one, a glFlush on the surfaceless frame.
    // Without it the driver keeps queuing the frames' commands. The context
    // must be current.
    void endFrame();
    uint64_t id() const { return id_; }

    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    // The frame's framebuffer object (what a window surface would be).
    unsigned frameFramebuffer() const { return frameFbo_; }
    void bindFrameFramebuffer() const;

private:
    GLContext() = default;
    bool initDisplay();
    bool initContext();
    bool initFrame(int width, int height);

    void* display_ = nullptr; // EGLDisplay
    void* context_ = nullptr; // EGLContext
    void* surface_ = nullptr; // EGLSurface; none when surfaceless
    uint64_t id_ = 0;
    int width_ = 0;
    int height_ = 0;
    unsigned frameFbo_ = 0;
    unsigned frameTexture_ = 0;
};

} // namespace eng
