/*
 * Collects textured quads into batches and draws them with one shader program, in the order they
 * were submitted. drawQuads() drops quads that cannot show and appends the rest to a pending list;
 * flush() uploads that list and issues a single draw call. A change of texture or blend function
 * ends a batch, and so does anything that alters where or how pixels land, such as a new target,
 * colour mask or clear. The GL state set here is mirrored in members so that unchanged state is
 * not sent again. GL objects belong to the context whose id was stored when they were made; in
 * another context drawing does nothing until reloadGLState() makes them again.
 */
#include "platform/render/GLRenderer.h"

#include "platform/base/Log.h"
#include "platform/image/Image.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLReadback.h"
#include "platform/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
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
// The pending list is uploaded as one block, so four vertices must fill a quad without padding: 4
// * 20 = 80 bytes.
static_assert(sizeof(Quad) == 4 * sizeof(QuadVertex));

// 16-bit indices address 65536 vertices: 16384 quads per draw call.
constexpr size_t kMaxBatchQuads = 16384;

// makeObjects() binds the shader's attributes to these locations before linking, since a binding
// takes effect only at link time; setGLDefaults() then describes the vertex layout with the same
// numbers.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

// Vertices arrive in world coordinates, so a scale (xy) and an offset (zw) are enough. With a
// target 960 wide the x scale is 2/960 and the offset -1: x = 480 lands on 0, the middle, and x =
// 960 on 1, the right edge.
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
    if (GLContext::current() != &context) {
        logError("GLRenderer: its GL context is not current on this thread");
        return nullptr;
    }
    std::unique_ptr<GLRenderer> r(new GLRenderer());
    r->designSize_ = designSize;
    if (!r->makeObjects()) return nullptr;
    return r;
}

GLRenderer::GLRenderer() = default;

bool GLRenderer::makeObjects() {
    // The names are zeroed, not deleted: they went with an old context or reloadGLState() has just
    // deleted them. If a later step fails, those not reached stay 0 and the destructor skips them.
    program_ = vertexBuffer_ = indexBuffer_ = whiteTexture_ = 0;
    contextId_ = GLContext::currentId();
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
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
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
        // The cast cannot overflow: the last quad, 16383, starts at vertex 65532 and ends at
        // 65535, the largest 16-bit value. Quad 1 gives the triangles 4, 5, 6 and 6, 5, 7, which
        // share the edge from br to tl.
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

    // Quads without a texture sample this single white texel, so the same shader yields their
    // plain vertex colour.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    setGLDefaults();
    bindCurrentTarget();
    return true;
}

void GLRenderer::setGLDefaults() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    blending_ = true;
    glBlendFunc(GL_ONE, GL_ZERO);
    // flush() trusts blending_ and sentBlend_ to match what GL holds and skips calls on their
    // word, so they must change together with the GL state.
    sentBlend_ = BlendFunc{blend::ONE, blend::ZERO};
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The program, buffers and attributes never change between batches: set once.
    glUseProgram(program_);
    glUniform1i(locTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = GLsizei(sizeof(QuadVertex));
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kTexCoord);
    // Each attribute pointer remembers the array buffer bound at this moment, so the binding has
    // to come first. flush() refills that same buffer, which leaves the layout valid.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, pos)));
    // Colour bytes are normalised: 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
}

GLRenderer::~GLRenderer() {
    if (Renderer::current() == this) Renderer::setCurrent(nullptr);
    targets_.clear();
    if (!inItsContext()) return; // its objects went with the context
    if (program_) glDeleteProgram(program_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

// The test against 0 matters: a renderer that has lost its context would otherwise match a thread
// that has none, as both ids are 0.
bool GLRenderer::inItsContext() const { return contextId_ != 0 && contextId_ == GLContext::currentId(); }

void GLRenderer::reloadGLState() {
    // Quads batched for the old context name its textures: they cannot be drawn here.
    pending_.clear();
    if (inItsContext()) {
        // The same context is still there (a surface made again around it):
        // its objects live, and making them again must not leak them.
        if (program_) glDeleteProgram(program_);
        if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
        if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
        if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    }
    if (GLContext::currentId() == 0) {
        logError("GLRenderer: reloadGLState without a current GL context; nothing drawn until there is one");
        contextId_ = 0;
        program_ = vertexBuffer_ = indexBuffer_ = whiteTexture_ = 0;
        return;
    }
    if (!makeObjects()) {
        logError("GLRenderer: the renderer could not be made again in the new GL context; nothing will be drawn");
        contextId_ = 0;
    }
}

int GLRenderer::frameWidth() const {
    const GLContext* c = GLContext::current();
    return c ? c->frameWidth() : 0;
}
int GLRenderer::frameHeight() const {
    const GLContext* c = GLContext::current();
    return c ? c->frameHeight() : 0;
}

void GLRenderer::setDesignSize(Size size) {
    // The transform is sent only when a batch is flushed, so quads placed under the old size must
    // be drawn before it changes. While a target is pushed, the new size has no effect until the
    // frame is bound again.
    flush();
    designSize_ = size;
    bindCurrentTarget();
}

// Points GL at the top of the target stack, or at the frame when the stack is empty. The frame
// maps the design size onto its whole pixel area, whereas a pushed target uses one world unit per
// pixel. Callers flush first, because batched quads belong to the previous binding.
void GLRenderer::bindCurrentTarget() {
    float w = 0, h = 0;
    if (targets_.empty()) {
        if (const GLContext* c = GLContext::current()) {
            c->bindFrameFramebuffer();
            glViewport(0, 0, c->frameWidth(), c->frameHeight());
            w = designSize_.width;
            h = designSize_.height;
        }
    } else {
        RenderTarget* t = targets_.back().get();
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer());
        glViewport(0, 0, t->width(), t->height());
        w = float(t->width());
        h = float(t->height());
    }
    targetSize_ = Size(w, h);
    // World (0,0)-(w,h) onto clip space (-1,-1)-(1,1), y up.
    transform_[0] = w > 0 ? 2.0f / w : 0.0f;
    transform_[1] = h > 0 ? 2.0f / h : 0.0f;
    transform_[2] = -1.0f;
    transform_[3] = -1.0f;
    transformSent_ = false;
}

namespace {

// Blend functions under which a fragment of alpha 0 leaves the target as it was.
bool zeroAlphaDrawsNothing(BlendFunc b) {
    // With SRC_ALPHA and ONE_MINUS_SRC_ALPHA, alpha 0 gives src * 0 + dst * 1, the old pixel. A
    // source factor of ONE is left out because it would still add the colour.
    return (b.src == blend::SRC_ALPHA || b.src == blend::ZERO) &&
           (b.dst == blend::ONE_MINUS_SRC_ALPHA || b.dst == blend::ONE);
}

} // namespace

// Submission order is kept, as later quads must cover earlier ones. Quads using textures A, B, A
// therefore take three draw calls, while A, A, B take two.
void GLRenderer::drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend) {
    if (count == 0 || !inItsContext()) return;
    unsigned name = whiteTexture_;
    bool opaqueTexture = true;
    if (texture) {
        name = texture->glName();
        if (name == 0) return;
        opaqueTexture = !texture->hasTransparency();
    }
    // Without blending an opaque fragment replaces the target exactly as the
    // default blend does (alpha 1: src * 1 + dst * 0), at a fraction of the cost.
    const bool mayDrawOpaque = opaqueTexture && blend == kDefaultBlend;
    const bool skipTransparent = zeroAlphaDrawsNothing(blend);
    const float w = targetSize_.width, h = targetSize_.height;
    for (size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        // Corners may be rotated or mirrored, so the bounds are taken over all four rather than
        // read from bl and tr.
        const float x0 = std::min(std::min(q.bl.pos.x, q.br.pos.x), std::min(q.tl.pos.x, q.tr.pos.x));
        const float x1 = std::max(std::max(q.bl.pos.x, q.br.pos.x), std::max(q.tl.pos.x, q.tr.pos.x));
        const float y0 = std::min(std::min(q.bl.pos.y, q.br.pos.y), std::min(q.tl.pos.y, q.tr.pos.y));
        const float y1 = std::max(std::max(q.bl.pos.y, q.br.pos.y), std::max(q.tl.pos.y, q.tr.pos.y));
        // Wholly outside the target: it covers no pixel centre. (NaN corners fail every test and are kept.)
        if (x1 <= 0 || y1 <= 0 || x0 >= w || y0 >= h) continue;
        const int alphaSum = q.bl.color.a + q.br.color.a + q.tl.color.a + q.tr.color.a;
        if (alphaSum == 0 && skipTransparent) continue;
        // All four corners must be fully opaque, a sum of 1020; a single corner at 254 makes 1019
        // and the quad is blended.
        const bool opaque = mayDrawOpaque && alphaSum == 4 * 255;

        if (!pending_.empty() && (name != pendingTexture_ || !(blend == pendingBlend_))) flush();
        if (pending_.empty()) {
            pendingTexture_ = name;
            pendingBlend_ = blend;
            pendingBlended_ = !opaque;
        } else if (!opaque) {
            // Blending gives the opaque quads already in the batch the same pixels.
            pendingBlended_ = true;
        }
        pending_.push_back(q);
        if (pending_.size() == kMaxBatchQuads) flush();
    }
}

void GLRenderer::flush() {
    if (pending_.empty()) return;
    if (!inItsContext()) {
        pending_.clear();
        return;
    }
    if (!transformSent_) {
        glUniform4fv(locTransform_, 1, transform_);
        transformSent_ = true;
    }
    // The texture binding is not cached as the blend state is, since other code may bind textures
    // between batches.
    glBindTexture(GL_TEXTURE_2D, pendingTexture_);
    if (pendingBlended_ != blending_) {
        if (pendingBlended_) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        blending_ = pendingBlended_;
    }
    // The factors are sent only when blending is on, as GL ignores them otherwise. sentBlend_ then
    // still holds the last pair sent, and the next blended batch compares against that.
    if (pendingBlended_ && !(pendingBlend_ == sentBlend_)) {
        glBlendFunc(pendingBlend_.src, pendingBlend_.dst);
        sentBlend_ = pendingBlend_;
    }
    // Replacing the whole store lets the driver supply fresh memory instead of waiting for a draw
    // that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pending_.size() * sizeof(Quad)), pending_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(pending_.size() * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    pending_.clear();
}

void GLRenderer::endFrame() {
    flush();
    if (!inItsContext()) return;
    GLContext::current()->endFrame();
    // glGetError hands back one flag per call and a frame can raise several;
    // the bound keeps a driver that never clears its flag from stalling the frame.
    for (int i = 0; i < 8; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        logError("GLRenderer: GL error 0x%04x during the frame", unsigned(error));
    }
}

void GLRenderer::setColorMask(bool r, bool g, bool b, bool a) {
    // Batched quads were submitted under the old mask and must be drawn before it changes.
    flush();
    if (inItsContext()) glColorMask(r, g, b, a);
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
    // The flush comes before the pop, while the target the quads were meant for is still bound.
    flush();
    targets_.pop_back();
    bindCurrentTarget();
}

// Clears the whole bound target, not just the viewport, and the colour mask applies here too.
// Flushing first keeps earlier quads from being drawn on top of the cleared surface.
void GLRenderer::clear(Color4F colour) {
    flush();
    if (!inItsContext()) return;
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Reads the frame even while another target is pushed; the flush still sends batched quads to that
// target. Rows are flipped because GL returns the bottom one first. Without a current context the
// image is left as constructed.
Image GLRenderer::readPixels() {
    flush();
    Image out;
    if (const GLContext* c = GLContext::current()) {
        readFramebufferRows(c->frameFramebuffer(), c->frameWidth(), c->frameHeight(), out);
        out.flipVertical();
    }
    return out;
}

bool GLRenderer::saveFrame(const std::string& path) { return readPixels().savePng(path); }

// Unlike the flush of a frame's end, glFinish waits until the GPU has carried out every command.
void GLRenderer::finish() {
    flush();
    if (inItsContext()) glFinish();
}

} // namespace eng
