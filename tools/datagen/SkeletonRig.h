#pragma once
// A stand-in character for the skeletal animations: two legs, a body, a head
// and eyes that can close, sized to the skeleton's bounds, with one animation
// per name the game plays.
//
// The same rig gives all three files of a character, so they always agree:
// - the skeleton description (JSON: "skeleton" with its bounds, "bones",
//   "slots", "skins" with a "default" skin keyed by slot then attachment, and
//   "animations" keyed by name);
// - the text atlas naming each attachment's region on the page, with its size;
// - the atlas page picture holding those regions.
//
// The root bone stands at the character's feet, centred; y points up. Every
// animation's timelines end with a key at the animation's duration, so the
// runtime sees exactly the duration the manifest gives. How an animation moves
// follows its name: names with "blink" close the eyes until the end, "walk" or
// "run" swing the legs, "happy" hops, anything else sways gently (idles).
#include "platform/image/Image.h"
#include "tools/datagen/Manifest.h"
#include "tools/datagen/PlaceholderPainter.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace datagen {

struct RigRegion {
    std::string name;
    int width = 0;
    int height = 0;
    int pageX = 0; // top-left corner on the atlas page
    int pageY = 0;
};

class SkeletonRig {
public:
    // The character's bounds in pixels (the skeleton-json row's size).
    SkeletonRig(int width, int height);

    const std::vector<RigRegion>& regions() const { return regions_; }
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }

    nlohmann::ordered_json skeleton(const std::vector<Animation>& animations) const;
    std::string atlas(const std::string& pageName) const;
    // `character` labels the body, so a screenshot tells the characters apart.
    eng::Image page(const PlaceholderPainter& painter, const std::string& character) const;

private:
    const RigRegion& region(const std::string& name) const;
    nlohmann::ordered_json animation(const std::string& name, double duration) const;
    void pack();

    int width_;
    int height_;
    std::vector<RigRegion> regions_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
};

} // namespace datagen
