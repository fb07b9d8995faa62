#pragma once
// A node that shows a rectangle of a texture.
//
// Size: a sprite made from a picture takes the picture's size as its content
// size; one made from a rectangle or a frame takes that rectangle's size. A
// picture file that is missing gives the placeholder texture (and its size),
// so a scene with absent art still lays out and runs.
//
// Changing the texture alone (setTexture) keeps the content size and the
// texture rectangle: a scene that swaps one picture for another of the same
// layout keeps its geometry. setTextureRect and setDisplayFrame change both.
//
// Drawing: one quad over (0, 0)-(rect size) in node space, tinted by the
// node's colour with the node's opacity as alpha, blended with the sprite's
// blend function (straight alpha by default). Texture rows run top-down as in
// the picture file; flipping mirrors the rectangle, not the node (the content
// size, anchor and bounding box stay as they were).
//
// Render-target textures hold their picture bottom row first (see
// RenderTarget.h), so a sprite of such a texture shows it upside down unless
// it is flipped vertically.
//
// The anchor point is the centre (0.5, 0.5).
#include "platform/base/RefPtr.h"
#include "platform/render/BlendFunc.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Node.h"

#include <string>

namespace eng {

class SpriteFrame;

class Sprite : public Node {
public:
    // A sprite without a texture: size 0, draws nothing until given one.
    static Sprite* create();
    // The picture `file` through the texture cache.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // The whole texture, or a rectangle of it in pixels. A null texture is
    // logged and gives a sprite without a texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // A null frame is logged and gives a sprite without a texture.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool init(Texture2D* texture, const Rect& rect);

    // Replaces the texture only; null leaves a sprite that draws nothing.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }

    // The shown rectangle in texture pixels; the content size follows it.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    // Texture, rectangle and content size as the frame says (null is logged
    // and ignored).
    virtual void setDisplayFrame(SpriteFrame* frame);
    // True when the sprite shows exactly that texture and rectangle.
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // A new frame (autoreleased) for what the sprite shows now; null without a texture.
    SpriteFrame* displayFrame() const;

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = kDefaultBlend;
};

} // namespace eng
