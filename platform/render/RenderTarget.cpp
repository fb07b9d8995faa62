/*
 * Pairs a framebuffer with a Texture2D and ties the framebuffer to the GL context it was made in.
 * init() checks the size and makes the texture; framebuffer() attaches that texture when first
 * called in a context, and hands back the stored name afterwards. Reading and saving go through
 * framebuffer() too, so they also work right after a context change.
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
    // The size limit can only be asked of a current context; without one, just the lower bound is
    // checked.
    if (GLContext::currentId() != 0) {
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        if (width > maxSize || height > maxSize) {
            logError("RenderTarget: %d x %d exceeds the GL limit of %d", width, height, int(maxSize));
            return false;
        }
    }
    width_ = width;
    height_ = height;
    // fetch_add returns the count before adding, so the first target is named "render target 1".
    texture_ = Texture2D::createForTarget(width, height,
                                          "render target " + std::to_string(g_targetCount.fetch_add(1) + 1));
    // framebuffer() also returns 0 without a context, so only a 0 inside one counts as failure.
    if (GLContext::currentId() != 0 && framebuffer() == 0) {
        logError("RenderTarget: the %d x %d framebuffer is incomplete", width, height);
        return false;
    }
    return true;
}

RenderTarget::~RenderTarget() {
    if (fbo_ && contextId_ == GLContext::currentId()) {
        // Deleting a bound framebuffer rebinds the default one, so pending quads must go out
        // first.
        flushCurrentRenderer();
        glDeleteFramebuffers(1, &fbo_);
    }
}

unsigned RenderTarget::framebuffer() {
    const uint64_t current = GLContext::currentId();
    if (current == 0) return 0;
    if (fbo_ && contextId_ == current) return fbo_;
    // First use in this context: the texture is made (transparent) with it.
    // The old names went with their context and are not deleted here.
    fbo_ = 0;
    contextId_ = current;
    const GLuint tex = texture_->glName();
    GLint previous = 0;
    // The caller may be mid-draw into another target, so its binding is put back below.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        glDeleteFramebuffers(1, &fbo);
        // fbo_ is still 0 here, so the next call tries again.
        return 0;
    }
    fbo_ = fbo;
    return fbo_;
}

Image RenderTarget::readPixels() {
    Image out;
    const unsigned fbo = framebuffer();
    if (!fbo) {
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
