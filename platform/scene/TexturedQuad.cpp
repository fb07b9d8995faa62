/*
 * Turns a pixel rectangle into 0-to-1 texture coordinates and pairs them with the transformed
 * corners of a node-space rectangle, giving one single-coloured quad.
 */
#include "platform/scene/TexturedQuad.h"

#include "platform/render/Texture2D.h"

namespace eng {

TexCoords texCoordsFor(const Texture2D& texture, const Rect& pixels) {
    const float w = float(texture.pixelsWide());
    const float h = float(texture.pixelsHigh());
    TexCoords tc;
    tc.u0 = w > 0 ? pixels.minX() / w : 0;
    tc.u1 = w > 0 ? pixels.maxX() / w : 0;
    // Pixel rows count downward, so minY is the top edge: rows 16 to 48 of a 64-row texture give
    // vTop 0.25 and vBottom 0.75.
    tc.vTop = h > 0 ? pixels.minY() / h : 0;
    tc.vBottom = h > 0 ? pixels.maxY() / h : 0;
    return tc;
}

Quad makeQuad(const AffineTransform& toWorld, const Rect& local, const TexCoords& tc, Color4B colour) {
    Quad q;
    q.bl = {toWorld.apply(Vec2(local.minX(), local.minY())), colour, tc.u0, tc.vBottom};
    q.br = {toWorld.apply(Vec2(local.maxX(), local.minY())), colour, tc.u1, tc.vBottom};
    q.tl = {toWorld.apply(Vec2(local.minX(), local.maxY())), colour, tc.u0, tc.vTop};
    q.tr = {toWorld.apply(Vec2(local.maxX(), local.maxY())), colour, tc.u1, tc.vTop};
    return q;
}

} // namespace eng
