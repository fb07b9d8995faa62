/*
 * Builds a cleared framebuffer over a texture, hands that texture to a Texture2D and reads the
 * picture back on request. init() records the id of the current context, and later calls use the
 * FBO only while the current id matches. Before the FBO is read or deleted, the current renderer
 * is flushed, so batched quads have reached GL.
 */
#include "platform/render/RenderTarget.h"

#include "platform/base/Log.h"
#include "platform/image/Image.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLReadback.h"
#include "platform/render/Renderer.h"

#include <GLES2/gl2.h>

#include <atomic>

namespace eng {

namespace {

std::atomic<unsigned> g_targetCount{0};

void flushCurrentRenderer() {
    if (Renderer* r = Renderer::current()) r->flush();
}

} // namespace

RenderTarget* RenderTarget::create(int width, int height) { return createWith<RenderTarget>(width, height); }

bool RenderTarget::init(int width, int height) {
    if (width < 1 || height < 1) {
        logError("RenderTarget: cannot make a %d x %d target", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    // The count rises once the size is accepted, even if GL set-up fails later, so numbers may be
    // skipped; the first key is "render target 1".
    const std::string key = "render target " + std::to_string(g_targetCount.fetch_add(1) + 1);

    contextId_ = GLContext::currentId();
    // Having no context is a success, not an error: the texture gets GL name 0 and fbo_ stays 0.
    if (contextId_ == 0) {
        texture_ = Texture2D::createForTarget(width, height, 0, key);
        return true;
    }

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        logError("RenderTarget: %d x %d exceeds the GL limit of %d", width, height, int(maxSize));
        return false;
    }

    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // ES 2.0 samples sizes that are not powers of two only with clamped edges and no mipmaps, and
    // the default minifying filter uses mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The texture owns the GL name from here on, also when set-up fails below.
    texture_ = Texture2D::createForTarget(width, height, tex, key);

    // A target may be made in the middle of drawing, so the binding is saved and put back on
    // success and failure alike.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // A fresh texture's content is undefined; clear every channel whatever
        // mask the renderer has set at the moment.
        GLboolean mask[4];
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        logError("RenderTarget: the %d x %d framebuffer is incomplete", width, height);
        return false;
    }
    return true;
}

RenderTarget::~RenderTarget() {
    // fbo_ is nonzero only after a context was found, so the ids cannot match as 0 and 0. Under
    // another context the same number may name a different object, so it is left alone.
    if (fbo_ && contextId_ == GLContext::currentId()) {
        flushCurrentRenderer();
        glDeleteFramebuffers(1, &fbo_);
    }
}

unsigned RenderTarget::framebuffer() const {
    return contextId_ != 0 && contextId_ == GLContext::currentId() ? fbo_ : 0;
}

Image RenderTarget::readPixels() {
    Image out;
    const unsigned fbo = framebuffer();
    if (!fbo) {
        // Sized all the same, so callers need no special case for a target without GL objects.
        out.create(width_, height_);
        return out;
    }
    flushCurrentRenderer();
    readFramebufferRows(fbo, width_, height_, out);
    out.flipVertical();
    return out;
}

bool RenderTarget::saveToFile(const std::string& path) { return readPixels().savePng(path); }

} // namespace eng
