/*
 * Pairs a texture with a rectangle of it for sprites to show, and refuses a null texture.
 */
#include "platform/scene/SpriteFrame.h"

#include "platform/base/Log.h"
#include "platform/render/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return createWith<SpriteFrame>(texture, rect);
}

SpriteFrame* SpriteFrame::create(const std::string& file) {
    Texture2D* texture = TextureCache::instance().addImage(file);
    // The texture's size is read before init() can check for null, so this relies on the cache's
    // placeholder.
    return create(texture, Rect(Vec2(), texture->contentSize()));
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        logError("SpriteFrame: no texture given");
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    return true;
}

} // namespace eng
