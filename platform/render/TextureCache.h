#pragma once
// Pictures by file name (and captured images by a given key), loaded once.
//
// Memory follows the scene: after every scene replacement (see Director.h)
// the director calls removeUnusedTextures(), which lets go of each picture
// made from a file that nothing but the cache holds. Whatever still shows a
// texture (a sprite, a sprite frame, an animation, a particle system, a
// nine-patch) holds its own reference, so a texture cannot go while it is
// drawn; a released picture is made anew from its file by the next
// addImage(file). Textures made from images (captures, a saved card) have no
// file to come back from: they stay until remove() or clear(). Placeholders
// of missing or unreadable files stay too, so their failure is logged once
// and not again for every scene that asks for them.
#include "platform/base/RefPtr.h"
#include "platform/render/Texture2D.h"

#include <cstddef>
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

    // Releases every picture loaded from a file (placeholders aside) whose
    // only reference is the cache's; returns how many went. On glibc the
    // heap's free memory is then handed back to the system, so the process's
    // resident size falls with the pictures.
    size_t removeUnusedTextures();

private:
    struct Entry {
        RefPtr<Texture2D> texture;
        bool fromFile = false;
    };
    std::unordered_map<std::string, Entry> textures_;
};

} // namespace eng
