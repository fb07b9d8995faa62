#pragma once
// An off-screen picture the renderer can draw into (render textures, the
// mask node's snapshot, captured cards).
//
// It is an FBO over an RGBA8 texture of a whole-pixel size and starts fully
// transparent. While it is pushed on the renderer, world (0,0)-(w,h) covers
// it with y up, exactly as the design space covers the frame.
//
// Orientation: texture() holds the picture the GL way, bottom row first, so
// texture coordinate v = 0 is the bottom of what was drawn. A sprite that maps
// v = 0 to its top (as for every picture loaded from a file) therefore shows
// a target's texture upside down unless the sprite is flipped vertically.
// readPixels() and saveToFile() give the picture upright (row 0 = top).
//
// Created without a current GL context (a run that renders nothing), a target
// keeps its size and texture but no GL objects: it draws nothing and reads
// back transparent, so logic runs build the same scenes as rendered runs.
//
// Losing the GL context: in a new context the target makes its framebuffer
// and texture again on its next use. The texture comes back with the picture
// kept when the app went to the background (Texture2D::keepTargetPictures),
// or fully transparent when the context was lost without one, and sprites
// showing the texture show what it holds.
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/render/Texture2D.h"

#include <cstdint>
#include <string>

namespace eng {

class Image;

class RenderTarget : public Ref {
public:
    // Null (logged) for a size below 1 x 1 or when GL refuses the framebuffer.
    static RenderTarget* create(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Never null after a successful create. The texture keeps its pixels
    // after the target is gone, so a sprite may outlive the target.
    Texture2D* texture() const { return texture_.get(); }
    // The framebuffer in the current context, made (transparent) on first use
    // there; 0 without a context, or when GL refuses it (logged at create).
    unsigned framebuffer();

    // Flushes the current renderer, then reads the picture back upright.
    Image readPixels();
    // The upright picture as a PNG; false (logged) on failure.
    bool saveToFile(const std::string& path);

    ~RenderTarget() override;
    bool init(int width, int height);

private:
    int width_ = 0;
    int height_ = 0;
    unsigned fbo_ = 0;
    uint64_t contextId_ = 0;
    RefPtr<Texture2D> texture_;
};

} // namespace eng
