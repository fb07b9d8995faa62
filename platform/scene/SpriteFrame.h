#pragma once
// A picture region a sprite can show: a texture and a rectangle on it.
//
// The rectangle is in texture pixels with its origin at the texture's row 0
// (the top of a picture loaded from a file). Frames are never stored rotated
// in this engine, so isRotated() is always false; it exists so that callers
// written against atlas tools read naturally.
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/render/Texture2D.h"

#include <string>

namespace eng {

class SpriteFrame : public Ref {
public:
    // Null (logged) for a null texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    // The whole picture `file`, through the texture cache (a missing file
    // gives the placeholder picture, as for sprites).
    static SpriteFrame* create(const std::string& file);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return false; }
    // The size a sprite takes when it shows this frame.
    Size getOriginalSize() const { return rect_.size; }

    bool init(Texture2D* texture, const Rect& rect);

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
};

} // namespace eng
