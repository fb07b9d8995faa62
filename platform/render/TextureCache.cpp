#include "platform/render/TextureCache.h"

#include "platform/image/Image.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

TextureCache& TextureCache::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static TextureCache& cache = *new TextureCache();
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second.texture.get();
    // Placeholders are cached too, so a missing picture is looked up and
    // reported once, not every time a scene asks for it.
    Texture2D* texture = Texture2D::createFromFile(file);
    textures_[file] = Entry{texture, true};
    return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    Texture2D* texture = Texture2D::createFromImage(image, key);
    textures_[key] = Entry{texture, false};
    return texture;
}

Texture2D* TextureCache::find(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.texture.get();
}

void TextureCache::remove(const std::string& key) { textures_.erase(key); }

void TextureCache::clear() { textures_.clear(); }

size_t TextureCache::removeUnusedTextures() {
    size_t removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Entry& e = it->second;
        if (e.fromFile && !e.texture->isPlaceholder() && e.texture->referenceCount() == 1) {
            it = textures_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
#if defined(__GLIBC__)
    // Decoded pictures are large blocks; glibc keeps freed ones for reuse
    // unless asked to return them.
    if (removed > 0) malloc_trim(0);
#endif
    return removed;
}

} // namespace eng
