#pragma once
// The drawing service that nodes call while the director visits the scene.
//
// Nodes hand over quads already transformed into world (design-space)
// coordinates; the renderer batches consecutive quads that share a texture and
// a blend function. When a run renders nothing (logic tests, --no-render) there
// is no renderer and `Renderer::current()` is null: nodes then skip drawing.
#include "platform/base/Geometry.h"
#include "platform/render/BlendFunc.h"

#include <cstddef>

namespace eng {

class Texture2D;
class RenderTarget;

// One vertex of a quad: world position, colour (straight alpha), texture coordinate.
struct QuadVertex {
    Vec2 pos;
    Color4B color;
    float u = 0, v = 0;
};

// Vertex order of a quad: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

class Renderer {
public:
    // The renderer of this run, or null when the run draws nothing.
    static Renderer* current();
    static void setCurrent(Renderer* renderer);

    virtual ~Renderer() = default;

    // Quads of one texture (null: solid colour) and one blend function.
    virtual void drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend) = 0;
    // GL colour mask; the mask node writes alpha only while it draws its mask.
    virtual void setColorMask(bool r, bool g, bool b, bool a) = 0;
    // Sends the pending batch to GL.
    virtual void flush() = 0;
    // Ends a drawn frame the way a device's buffer swap does: everything drawn
    // so far is handed to the driver, which then no longer holds the frame's
    // commands. The director calls it after every frame it draws.
    virtual void endFrame() {}

    // Off-screen targets nest: draws go to the innermost pushed target, whose
    // projection maps world coordinates (0,0)-(width,height) onto it.
    virtual void pushTarget(RenderTarget* target) = 0;
    virtual void popTarget() = 0;
    virtual void clear(Color4F colour) = 0;

    // The GL context was lost and re-created: GL objects made before are gone
    // and are made again on next use.
    virtual void reloadGLState() {}
};

} // namespace eng
