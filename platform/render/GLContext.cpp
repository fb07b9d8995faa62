/*
 * Brings up EGL and OpenGL ES 2.0 without a window and builds the off-screen frame in three
 * stages: display, context, frame. Each stage relies on the one before. A stage that fails logs a
 * line and returns false; the half-built object is then destroyed, and its destructor releases
 * what had been made. A thread-local pointer records the context current on the calling thread,
 * and other GL code compares that context's id with the one it stored to tell whether its names
 * still apply.
 */
#include "platform/render/GLContext.h"

#include "platform/base/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <atomic>
#include <cstring>

namespace eng {

namespace {

// Ids start at 1 so that 0 can mean no context. They only count up, so a new context that lands at
// a destroyed one's address still has a different id.
std::atomic<uint64_t> g_nextId{1};
thread_local GLContext* t_current = nullptr;

// Matches whole space-separated words, as one extension name can begin another. Looking for
// EGL_KHR_image in "EGL_KHR_image_base EGL_KHR_image", the first hit is followed by '_' and passed
// over; the second ends the string and counts. A null list, which eglQueryString returns on
// failure, holds nothing.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[n] == '\0' || p[n] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

EGLDisplay asDisplay(void* p) { return static_cast<EGLDisplay>(p); }

} // namespace

std::unique_ptr<GLContext> GLContext::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("GLContext: no context for an empty frame of %d x %d", width, height);
        return nullptr;
    }
    std::unique_ptr<GLContext> ctx(new GLContext());
    if (!ctx->initDisplay() || !ctx->initContext() || !ctx->initFrame(width, height)) return nullptr;
    return ctx;
}

GLContext* GLContext::current() { return t_current; }

uint64_t GLContext::currentId() { return t_current ? t_current->id_ : 0; }

bool GLContext::initDisplay() {
    // Surfaceless first: it needs neither a window system nor a GPU device
    // node. A plain default display with a pbuffer covers other EGL stacks.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLint major = 0, minor = 0;
    if (hasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A surfaceless display that fails to initialise falls through to the default one below.
        // Initialising a display that is already up succeeds, which lets a second context be made
        // in the same process.
        if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) {
            display_ = d;
            return true;
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) {
        display_ = d;
        return true;
    }
    logError("GLContext: no EGL display available (EGL error 0x%x); nothing will be rendered", eglGetError());
    return false;
}

bool GLContext::initContext() {
    EGLDisplay d = asDisplay(display_);
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logError("GLContext: EGL cannot bind the OpenGL ES API (0x%x); nothing will be rendered", eglGetError());
        return false;
    }
    const EGLint configAttribs[] = {
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(d, configAttribs, &config, 1, &count) || count < 1) {
        logError("GLContext: EGL offers no RGBA8 OpenGL ES 2.0 configuration; nothing will be rendered");
        return false;
    }
    // Without this attribute EGL would make an OpenGL ES 1.x context, which has no shaders.
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext c = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttribs);
    if (c == EGL_NO_CONTEXT) {
        logError("GLContext: cannot create an OpenGL ES 2.0 context (EGL error 0x%x); nothing will be rendered",
                 eglGetError());
        return false;
    }
    context_ = c;

    // The frame is an FBO either way; a 1x1 pbuffer only stands in where the
    // stack cannot make a context current without any surface.
    if (!hasExtension(eglQueryString(d, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        EGLSurface s = eglCreatePbufferSurface(d, config, pbufferAttribs);
        if (s == EGL_NO_SURFACE) {
            logError("GLContext: cannot create a pbuffer (EGL error 0x%x); nothing will be rendered", eglGetError());
            return false;
        }
        surface_ = s;
    }
    // The id is set before the context becomes current, so currentId() does not give 0 for a
    // current context.
    id_ = g_nextId.fetch_add(1);
    if (!makeCurrent()) {
        logError("GLContext: cannot make the context current (EGL error 0x%x); nothing will be rendered",
                 eglGetError());
        return false;
    }
    return true;
}

bool GLContext::initFrame(int width, int height) {
    // The frame is a texture, so the texture size limit bounds it. The query needs the context
    // that initContext() has just made current.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        logError("GLContext: frame %d x %d exceeds the GL limit of %d; nothing will be rendered", width, height,
                 int(maxSize));
        return false;
    }
    width_ = width;
    height_ = height;
    glGenTextures(1, &frameTexture_);
    glBindTexture(GL_TEXTURE_2D, frameTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &frameFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logError("GLContext: the %d x %d frame buffer is incomplete; nothing will be rendered", width, height);
        return false;
    }
    glViewport(0, 0, width, height);
    // The texture was allocated without data, so its content is undefined until this clear makes
    // it opaque black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

GLContext::~GLContext() {
    EGLDisplay d = asDisplay(display_);
    if (!d) return;
    // EGL puts off destroying a context that is still current, so it is released first. Resetting
    // the pointer keeps currentId() from reading a destroyed object.
    if (t_current == this) {
        eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        t_current = nullptr;
    }
    // Destroying the context frees the frame's texture and FBO with it. The
    // display stays initialised: EGL shares it between contexts of the process.
    if (surface_) eglDestroySurface(d, static_cast<EGLSurface>(surface_));
    if (context_) eglDestroyContext(d, static_cast<EGLContext>(context_));
}

// The thread's pointer moves only after EGL has agreed, so on failure current() still names the
// context it named before.
bool GLContext::makeCurrent() {
    EGLSurface s = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
    if (!eglMakeCurrent(asDisplay(display_), s, s, static_cast<EGLContext>(context_))) return false;
    t_current = this;
    return true;
}

void GLContext::endFrame() {
    glFlush();
    if (surface_) eglSwapBuffers(asDisplay(display_), static_cast<EGLSurface>(surface_));
}

void GLContext::bindFrameFramebuffer() const { glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_); }

} // namespace eng
