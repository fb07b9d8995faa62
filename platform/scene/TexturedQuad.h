#pragma once
// Building the world-space quads that textured nodes hand to the renderer.
//
// Sprites, nine-patches and labels all map a rectangle of texture pixels onto
// a rectangle of their own node space; this is that mapping in one place, so
// the v-axis convention (v = 0 at row 0, the picture's top) is decided once.
#include "platform/base/Geometry.h"
#include "platform/render/Renderer.h"

namespace eng {

class Texture2D;

// Texture coordinates of a pixel rectangle: u across, vTop at the rectangle's
// top edge (its origin row), vBottom at its bottom edge.
struct TexCoords {
    float u0 = 0, u1 = 1;
    float vTop = 0, vBottom = 1;
};

// A texture of zero size maps everything to 0.
TexCoords texCoordsFor(const Texture2D& texture, const Rect& pixels);

// The quad covering `local` (node space, y up) with its top edge showing vTop.
Quad makeQuad(const AffineTransform& toWorld, const Rect& local, const TexCoords& tc, Color4B colour);

} // namespace eng
