#pragma once
// The OpenGL ES 2.0 renderer: textured, coloured quads in batches.
//
// Drawing model
// - Quads arrive in world coordinates. On the frame, the design space
//   (1024 x 768 by default) is stretched over the frame's pixels, independently
//   in x and y (exact fit), with y pointing up: world (0,0) is the frame's
//   bottom-left corner. Inside a pushed RenderTarget, world (0,0)-(w,h) maps
//   onto the target's w x h pixels.
// - Fragment colour = texel * vertex colour. Textures hold straight alpha, so
//   the vertex colour is (node colour, node opacity) and the default blend is
//   SRC_ALPHA / ONE_MINUS_SRC_ALPHA. The blend factors apply to the alpha
//   channel as well (plain glBlendFunc), as the mask and capture passes expect.
// - A null texture draws a solid colour (a white 1x1 texture underneath).
// - Consecutive quads with the same texture and blend function are one draw
//   call; a change of texture, blend, colour mask or target sends the batch.
//   Nothing reaches GL before flush() or a state change, so readers of pixels
//   (readPixels, RenderTarget::readPixels) flush first.
//   The batch keeps GL texture names, not references: a texture that dies
//   with quads pending flushes the current renderer before it deletes its
//   GL texture, so the batch never names a deleted one.
// - Quads that cannot change a pixel are dropped as they arrive: those wholly
//   outside the current target (the design space on the frame, the target's
//   own rectangle inside one), and those whose four corners have alpha 0 under
//   a blend that leaves the target as it is for alpha 0. Culling is per quad:
//   a node outside the target may still have children inside it.
// - A batch made only of opaque quads of an opaque texture (or solid colour)
//   under the default blend is drawn with blending off: the same pixels,
//   cheaper on a software rasteriser.
// - clear() fills the current target (or the frame) and, like glClear, obeys
//   the colour mask.
//
// GL context: the renderer works in the context current on the calling thread
// and holds no reference to a GLContext. It makes its shader program, buffers
// and white texture in the context current at create (or reloadGLState) and
// draws nothing while another context, or none, is current. To lose the
// context as a device does (the runner's stand-in for the app's surface being
// made again):
//     context.reset();                     // the old context and all its names go
//     context = GLContext::create(w, h);   // current on this thread
//     renderer->reloadGLState();           // the host's native init does this
// Textures and render targets fill themselves again on their next use (see
// Texture2D.h and RenderTarget.h); a render target's drawing comes back only
// if it was kept before the context went (Texture2D::keepTargetPictures).
//
// The renderer does not install itself: the owner calls Renderer::setCurrent.
#include "platform/base/RefPtr.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GLContext;
class Image;

class GLRenderer : public Renderer {
public:
    static constexpr Size kDefaultDesignSize{1024, 768};

    // Null (logged) when the shader cannot be built or `context` is not current.
    // The renderer keeps no reference to `context`.
    static std::unique_ptr<GLRenderer> create(GLContext& context, Size designSize = kDefaultDesignSize);
    ~GLRenderer() override;

    void drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend) override;
    void setColorMask(bool r, bool g, bool b, bool a) override;
    void flush() override;
    // Flushes, ends the frame through the context and logs any GL error
    // raised since the previous frame ("GLRenderer: GL error ...").
    void endFrame() override;
    void pushTarget(RenderTarget* target) override;
    void popTarget() override;
    void clear(Color4F colour) override;
    // The GL context was lost and another one is current now: forgets the
    // state it had sent, drops the batch of the old context, makes its program,
    // buffers and white texture again here (the old names went with the old
    // context and are never deleted in the new one), sets the GL defaults
    // again and rebinds the frame (or innermost target). Called again in the
    // same context it replaces its objects without leaking them.
    void reloadGLState() override;

    // The world size that fills the frame.
    Size designSize() const { return designSize_; }
    void setDesignSize(Size size);
    // The current context's frame; 0 without one.
    int frameWidth() const;
    int frameHeight() const;

    // The frame as it stands (pending quads are flushed first), upright:
    // row 0 is the top of the screen.
    Image readPixels();
    // The frame as a PNG file; false (logged) when it cannot be written.
    bool saveFrame(const std::string& path);
    // Flushes and waits until GL has finished every command.
    void finish();

    // glDrawElements calls issued since the last reset.
    int drawCallCount() const { return drawCalls_; }
    void resetDrawCallCount() { drawCalls_ = 0; }

private:
    GLRenderer();
    // Makes the GL objects in the current context and sets the GL defaults.
    bool makeObjects();
    void setGLDefaults();
    // Whether the context the objects were made in is current.
    bool inItsContext() const;
    // Binds the innermost target (or the frame) with its viewport and projection.
    void bindCurrentTarget();

    uint64_t contextId_ = 0; // the GLContext the objects below belong to
    Size designSize_;
    unsigned program_ = 0;
    int locTransform_ = -1;
    int locTexture_ = -1;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned whiteTexture_ = 0;
    float transform_[4] = {1, 1, 0, 0}; // world -> clip: scale x, scale y, offset x, offset y
    Size targetSize_;                   // world size of the frame or innermost target, for culling

    // What was last sent to GL, so unchanged state is not sent again.
    bool transformSent_ = false;
    bool blending_ = true;
    BlendFunc sentBlend_;

    std::vector<Quad> pending_;
    unsigned pendingTexture_ = 0;
    BlendFunc pendingBlend_;
    bool pendingBlended_ = true;
    // Retained, so a target dropped by its node mid-visit stays valid until popped.
    std::vector<RefPtr<RenderTarget>> targets_;
    int drawCalls_ = 0;
};

} // namespace eng
