/*
 * Shows one rectangle of a texture as a single tinted quad. The create functions turn a file,
 * texture or frame into a texture and a pixel rectangle for init(), which stores both and sizes
 * the node. draw() works out the quad afresh from the current fields, so a setter's change shows
 * at the next draw.
 */
#include "platform/scene/Sprite.h"

#include "platform/base/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/SpriteFrame.h"
#include "platform/scene/TexturedQuad.h"

#include <utility>

namespace eng {

Sprite* Sprite::create() { return createWith<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    // The cache never hands back null: a missing file is its placeholder.
    return createWithTexture(TextureCache::instance().addImage(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWithTexture(TextureCache::instance().addImage(file), rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        logError("Sprite::createWithTexture: null texture; the sprite shows nothing");
        return create();
    }
    return createWithTexture(texture, Rect(Vec2(), texture->contentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        logError("Sprite::createWithTexture: null texture; the sprite shows nothing");
        return create();
    }
    return createWith<Sprite>(texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logError("Sprite::createWithSpriteFrame: null frame; the sprite shows nothing");
        return create();
    }
    return createWith<Sprite>(frame->getTexture(), frame->getRect());
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::init(Texture2D* texture, const Rect& rect) {
    // A virtual call: a subclass's init() override runs here, before the texture and rectangle are
    // set.
    if (!init()) return false;
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture) { texture_ = texture; }

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        logError("Sprite::setDisplayFrame: null frame ignored");
        return;
    }
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    // Takes the frame's original size rather than the rectangle's, which is why setTextureRect()
    // is not used here.
    setContentSize(frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Textures are compared by pointer, so the same picture held in two textures does not match.
    // Flips are not compared.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

SpriteFrame* Sprite::displayFrame() const {
    return texture_ ? SpriteFrame::create(texture_.get(), rect_) : nullptr;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!texture_ || rect_.isEmpty()) return;
    TexCoords tc = texCoordsFor(*texture_, rect_);
    // Swapping coordinates mirrors the picture inside an unchanged quad: u from 0.25 to 0.5
    // becomes 0.5 to 0.25.
    if (flipX_) std::swap(tc.u0, tc.u1);
    if (flipY_) std::swap(tc.vTop, tc.vBottom);
    const Color3B c = getColor();
    // The quad has the rectangle's size, so setContentSize() alone does not stretch the picture.
    const Quad q = makeQuad(toWorld, Rect(Vec2(), rect_.size), tc, Color4B{c.r, c.g, c.b, getOpacity()});
    renderer.drawQuads(texture_.get(), &q, 1, blend_);
}

} // namespace eng
