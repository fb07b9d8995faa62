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
// - clear() fills the current target (or the frame) and, like glClear, obeys
//   the colour mask.
//
// The renderer needs its context current on the calling thread whenever it
// is used. It does not install itself: the owner calls Renderer::setCurrent.
#include "platform/base/RefPtr.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTarget.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class GLContext;
class Image;

class GLRenderer : public Renderer {
public:
    static constexpr Size kDefaultDesignSize{1024, 768};

    // Null (logged) when the shader cannot be built. `context` must be current
    // and outlive the renderer.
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

    // The world size that fills the frame.
    Size designSize() const { return designSize_; }
    void setDesignSize(Size size);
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
    explicit GLRenderer(GLContext& context);
    bool init(Size designSize);
    // Binds the innermost target (or the frame) with its viewport and projection.
    void bindCurrentTarget();

    GLContext& context_;
    Size designSize_;
    unsigned program_ = 0;
    int locTransform_ = -1;
    int locTexture_ = -1;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned whiteTexture_ = 0;
    float transform_[4] = {1, 1, 0, 0}; // world -> clip: scale x, scale y, offset x, offset y

    std::vector<Quad> pending_;
    unsigned pendingTexture_ = 0;
    BlendFunc pendingBlend_;
    // Retained, so a target dropped by its node mid-visit stays valid until popped.
    std::vector<RefPtr<RenderTarget>> targets_;
    int drawCalls_ = 0;
};

} // namespace eng
