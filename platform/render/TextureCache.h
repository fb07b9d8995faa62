#pragma once
// Pictures by file name (and captured images by a given key), loaded once.
#include "platform/base/RefPtr.h"
#include "platform/render/Texture2D.h"

#include <string>
#include <unordered_map>

namespace eng {

class TextureCache {
public:
    static TextureCache& instance();

    // Never null: a missing file yields a cached placeholder.
    Texture2D* addImage(const std::string& file);
    // Stores a copy of the image under `key`, replacing an older one.
    Texture2D* addImage(const Image& image, const std::string& key);
    Texture2D* find(const std::string& key) const;
    void remove(const std::string& key);
    void clear();

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace eng
