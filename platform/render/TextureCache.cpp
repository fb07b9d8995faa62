#include "platform/render/TextureCache.h"

#include "platform/image/Image.h"

namespace eng {

TextureCache& TextureCache::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static TextureCache& cache = *new TextureCache();
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second.get();
    // Placeholders are cached too, so a missing picture is looked up and
    // reported once, not every time a scene asks for it.
    Texture2D* texture = Texture2D::createFromFile(file);
    textures_[file] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    Texture2D* texture = Texture2D::createFromImage(image, key);
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::find(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::remove(const std::string& key) { textures_.erase(key); }

void TextureCache::clear() { textures_.clear(); }

} // namespace eng
