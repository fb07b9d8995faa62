#include "platform/render/GLRenderer.h"

#include "platform/base/Log.h"
#include "platform/image/Image.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLReadback.h"
#include "platform/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

// Quads go to GL exactly as nodes fill them in.
static_assert(sizeof(QuadVertex) == 20);
static_assert(offsetof(QuadVertex, pos) == 0);
static_assert(offsetof(QuadVertex, color) == 8);
static_assert(offsetof(QuadVertex, u) == 12);
static_assert(sizeof(Quad) == 4 * sizeof(QuadVertex));

// 16-bit indices address 65536 vertices: 16384 quads per draw call.
constexpr size_t kMaxBatchQuads = 16384;

enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_transform;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Full precision where the GPU offers it: large textures need it for
// texel-exact sampling.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        logError("GLRenderer: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                 info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<GLRenderer> GLRenderer::create(GLContext& context, Size designSize) {
    std::unique_ptr<GLRenderer> r(new GLRenderer(context));
    if (!r->init(designSize)) return nullptr;
    return r;
}

GLRenderer::GLRenderer(GLContext& context) : context_(context) {}

bool GLRenderer::init(Size designSize) {
    if (GLContext::current() != &context_) {
        logError("GLRenderer: its GL context is not current on this thread");
        return false;
    }
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glBindAttribLocation(program_, kPosition, "a_position");
    glBindAttribLocation(program_, kColor, "a_color");
    glBindAttribLocation(program_, kTexCoord, "a_texCoord");
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        char info[1024] = {};
        glGetProgramInfoLog(program_, sizeof info, nullptr, info);
        logError("GLRenderer: the quad shader does not link: %s", info);
        return false;
    }
    locTransform_ = glGetUniformLocation(program_, "u_transform");
    locTexture_ = glGetUniformLocation(program_, "u_texture");

    // Indices never change: quad i is vertices 4i..4i+3 in the order bl, br, tl, tr.
    std::vector<uint16_t> indices(kMaxBatchQuads * 6);
    for (size_t i = 0; i < kMaxBatchQuads; ++i) {
        const auto v = uint16_t(i * 4);
        const uint16_t quad[6] = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 2), uint16_t(v + 1),
                                  uint16_t(v + 3)};
        std::copy(quad, quad + 6, indices.begin() + ptrdiff_t(i * 6));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    designSize_ = designSize;
    bindCurrentTarget();
    return true;
}

GLRenderer::~GLRenderer() {
    if (Renderer::current() == this) Renderer::setCurrent(nullptr);
    targets_.clear();
    if (GLContext::current() != &context_) return; // its objects went with the context
    if (program_) glDeleteProgram(program_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

int GLRenderer::frameWidth() const { return context_.frameWidth(); }
int GLRenderer::frameHeight() const { return context_.frameHeight(); }

void GLRenderer::setDesignSize(Size size) {
    flush();
    designSize_ = size;
    bindCurrentTarget();
}

void GLRenderer::bindCurrentTarget() {
    float w, h;
    if (targets_.empty()) {
        context_.bindFrameFramebuffer();
        glViewport(0, 0, context_.frameWidth(), context_.frameHeight());
        w = designSize_.width;
        h = designSize_.height;
    } else {
        RenderTarget* t = targets_.back().get();
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer());
        glViewport(0, 0, t->width(), t->height());
        w = float(t->width());
        h = float(t->height());
    }
    // World (0,0)-(w,h) onto clip space (-1,-1)-(1,1), y up.
    transform_[0] = w > 0 ? 2.0f / w : 0.0f;
    transform_[1] = h > 0 ? 2.0f / h : 0.0f;
    transform_[2] = -1.0f;
    transform_[3] = -1.0f;
}

void GLRenderer::drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend) {
    if (count == 0) return;
    unsigned name = whiteTexture_;
    if (texture) {
        name = texture->glName();
        // A render target's texture whose context is gone has nothing to show.
        if (name == 0) return;
    }
    if (!pending_.empty() && (name != pendingTexture_ || !(blend == pendingBlend_))) flush();
    pendingTexture_ = name;
    pendingBlend_ = blend;
    while (count > 0) {
        const size_t room = kMaxBatchQuads - pending_.size();
        const size_t n = count < room ? count : room;
        pending_.insert(pending_.end(), quads, quads + n);
        quads += n;
        count -= n;
        if (pending_.size() == kMaxBatchQuads) flush();
    }
}

void GLRenderer::flush() {
    if (pending_.empty()) return;
    glUseProgram(program_);
    glUniform4fv(locTransform_, 1, transform_);
    glUniform1i(locTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pendingTexture_);
    glEnable(GL_BLEND);
    glBlendFunc(pendingBlend_.src, pendingBlend_.dst);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pending_.size() * sizeof(Quad)), pending_.data(), GL_STREAM_DRAW);
    const auto stride = GLsizei(sizeof(QuadVertex));
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kTexCoord);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, pos)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glDrawElements(GL_TRIANGLES, GLsizei(pending_.size() * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    pending_.clear();
}

void GLRenderer::endFrame() {
    flush();
    context_.endFrame();
    // glGetError hands back one flag per call and a frame can raise several;
    // the bound keeps a driver that never clears its flag from stalling the frame.
    for (int i = 0; i < 8; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        logError("GLRenderer: GL error 0x%04x during the frame", unsigned(error));
    }
}

void GLRenderer::setColorMask(bool r, bool g, bool b, bool a) {
    flush();
    glColorMask(r, g, b, a);
}

void GLRenderer::pushTarget(RenderTarget* target) {
    if (!target) {
        logError("GLRenderer: pushTarget(null) ignored");
        return;
    }
    flush();
    targets_.emplace_back(target);
    bindCurrentTarget();
}

void GLRenderer::popTarget() {
    if (targets_.empty()) {
        logError("GLRenderer: popTarget without a pushed target ignored");
        return;
    }
    flush();
    targets_.pop_back();
    bindCurrentTarget();
}

void GLRenderer::clear(Color4F colour) {
    flush();
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

Image GLRenderer::readPixels() {
    flush();
    Image out;
    readFramebufferRows(context_.frameFramebuffer(), context_.frameWidth(), context_.frameHeight(), out);
    out.flipVertical();
    return out;
}

bool GLRenderer::saveFrame(const std::string& path) { return readPixels().savePng(path); }

void GLRenderer::finish() {
    flush();
    glFinish();
}

} // namespace eng
