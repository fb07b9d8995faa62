/*
 * Copies RGBA8 pixels from a framebuffer or texture into an Image, binding the source just for the
 * read.
 */
#include "platform/render/GLReadback.h"

#include "platform/image/Image.h"

#include <GLES2/gl2.h>

namespace eng {

namespace {

void readBound(int width, int height, Image& out) {
    out.create(width, height);
    if (out.empty()) return;
    // RGBA rows are 4 * width bytes, so alignment 4 adds no padding: width 3 gives 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

} // namespace

void readFramebufferRows(unsigned fbo, int width, int height, Image& out) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    readBound(width, height, out);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

void readTextureRows(unsigned texture, int width, int height, Image& out) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    readBound(width, height, out);
    // Rebinding comes first: deleting a bound framebuffer would reset the binding to 0. The
    // texture survives the deletion.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &fbo);
}

} // namespace eng
