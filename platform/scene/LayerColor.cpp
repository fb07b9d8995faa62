/*
 * Fills a layer's rectangle with one untextured quad, using the node's current colour and opacity
 * at each draw.
 */
#include "platform/scene/LayerColor.h"

#include "platform/director/Director.h"
#include "platform/render/Renderer.h"

namespace eng {

LayerColor* LayerColor::create(Color4B colour) { return createWith<LayerColor>(colour, -1.0f, -1.0f); }

LayerColor* LayerColor::create(Color4B colour, float width, float height) {
    return createWith<LayerColor>(colour, width, height);
}

bool LayerColor::init(Color4B colour, float width, float height) {
    if (!Layer::init()) return false;
    // One negative value keeps the window size set by Layer::init(): 200 x -1 is ignored as a
    // whole, while 0 counts as a real size.
    if (width >= 0 && height >= 0) setContentSize(Size(width, height));
    setColor(Color3B{colour.r, colour.g, colour.b});
    setOpacity(colour.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld) {
    const Size s = getContentSize();
    const Color3B c = getColor();
    const Color4B col{c.r, c.g, c.b, getOpacity()};
    Quad q;
    // Each corner is transformed by itself, so rotation and uneven scaling need no special case.
    q.bl = {toWorld.apply(Vec2(0, 0)), col, 0, 0};
    q.br = {toWorld.apply(Vec2(s.width, 0)), col, 1, 0};
    q.tl = {toWorld.apply(Vec2(0, s.height)), col, 0, 1};
    q.tr = {toWorld.apply(Vec2(s.width, s.height)), col, 1, 1};
    renderer.drawQuads(nullptr, &q, 1, blend_);
}

} // namespace eng
