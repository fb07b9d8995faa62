#pragma once
// The region list of a skeleton's texture atlas (the text file beside the
// skeleton description): page lines, each followed by its properties, then
// region entries, each a name line followed by indented "key: value" lines.
//
//   hero.png
//   size: 512,256
//   filter: Linear,Linear
//   head
//     rotate: false
//     xy: 2, 2
//     size: 120, 96
//
// Both the older "xy:" + "size:" form and the newer "bounds: x,y,w,h" form
// are read. Only names, places and sizes are kept: the skeleton is drawn as
// a placeholder figure, so pages are never loaded as pictures. Reading is
// lenient: lines it does not understand are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class SkeletonAtlas {
public:
    struct Region {
        std::string name;
        std::string page;
        int x = 0, y = 0;
        int width = 0, height = 0; // as packed, before any rotation is undone
        bool rotated = false;
    };

    static SkeletonAtlas parse(std::string_view text);
    // The atlas in data file `file`, or nothing (logged) when it cannot be read.
    static std::optional<SkeletonAtlas> load(const std::string& file);

    // Null when there is no region of that name.
    const Region* find(const std::string& name) const;
    size_t regionCount() const { return regions_.size(); }
    const std::vector<std::string>& pages() const { return pages_; }

private:
    std::vector<std::string> pages_;
    std::vector<Region> regions_;
    std::unordered_map<std::string, size_t> byName_;
};

} // namespace eng
