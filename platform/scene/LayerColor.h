/*
 * Adds a fill and its blend function to a layer, while colour, opacity and size stay in the
 * inherited node state.
 */
#pragma once
// A layer filled with one colour (and opacity).
#include "platform/render/BlendFunc.h"
#include "platform/scene/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B colour);
    static LayerColor* create(Color4B colour, float width, float height);
    bool init(Color4B colour, float width, float height);
    // Starts window-sized with alpha 0, so setting a colour alone is not enough: the opacity has
    // to be raised too.
    bool init() override { return init(Color4B{0, 0, 0, 0}, -1, -1); }

    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    BlendFunc blend_ = kDefaultBlend;
};

} // namespace eng
