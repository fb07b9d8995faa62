#pragma once
// A skeleton as its JSON description states it: the setup pose of its bones
// and slots, its skins' attachments, and its animations.
//
// Read from the description (versions 3 and 4 of the common 2D skeletal
// format):
//   "skeleton": width, height and the bounds' lower-left x, y;
//   "bones": name, parent, x, y, rotation, scaleX, scaleY, length;
//   "slots": name, bone, attachment, color ("rrggbbaa");
//   "skins": the object form {skin: {slot: {attachment: {...}}}} or the array
//     form [{"name", "attachments"}]; per attachment x, y, rotation, scaleX,
//     scaleY, width, height, path/name (the atlas region) and type;
//   "animations": per bone "rotate" (angle or value), "translate" and "scale"
//     keys, per slot "attachment" and "color"/"rgba" keys, and "events".
// Keys are interpolated linearly, or held with "curve": "stepped"; Bezier
// curves are taken as linear. Other timelines (deform, draw order, IK,
// shear, ...) are not played, but their key times count towards an
// animation's duration: the latest "time" found anywhere in the animation.
//
// Angles are in degrees counter-clockwise, y up, as in the file. Distances
// are multiplied by the load scale.
//
// A missing or malformed description is logged and gives an empty skeleton
// (no bones, no animations); a missing atlas is logged and leaves attachments
// with the sizes the description gives.
#include "platform/base/Geometry.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class SkeletonAtlas;

class SkeletonData {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string attachment; // shown in the setup pose; "" for none
        Color4F color{1, 1, 1, 1};
    };
    struct Attachment {
        std::string name;
        std::string region; // atlas region name
        // Only pictures (regions and meshes) are drawn; bounding boxes,
        // paths, points and clipping shapes are not.
        bool drawn = true;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        float width = 0, height = 0;
    };
    struct Skin {
        std::string name;
        // Keyed by slot index, then attachment name.
        std::map<int, std::unordered_map<std::string, Attachment>> attachments;
        const Attachment* find(int slot, const std::string& name) const;
    };

    // One key of a bone timeline: (a) for rotate, (a, b) for translate and scale.
    struct BoneKey {
        float time = 0;
        float a = 0, b = 0;
        bool stepped = false;
    };
    struct BoneTimeline {
        enum class Kind { Rotate, Translate, Scale };
        int bone = 0;
        Kind kind = Kind::Rotate;
        std::vector<BoneKey> keys; // by time
    };
    struct AttachmentKey {
        float time = 0;
        std::string name; // "" hides the slot's attachment
    };
    struct ColorKey {
        float time = 0;
        Color4F color;
        bool stepped = false;
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<AttachmentKey> attachments;
        std::vector<ColorKey> colors;
    };
    struct EventKey {
        float time = 0;
        std::string name;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<BoneTimeline> bones;
        std::vector<SlotTimeline> slots;
        std::vector<EventKey> events;
    };

    // The skeleton in `jsonFile` with the regions of `atlasFile` ("" for none),
    // distances multiplied by `scale`. Never null.
    static std::shared_ptr<SkeletonData> load(const std::string& jsonFile, const std::string& atlasFile,
                                              float scale = 1);
    // The same from text; `source` names it in log lines.
    static std::shared_ptr<SkeletonData> parse(std::string_view json, const SkeletonAtlas* atlas, float scale,
                                               const std::string& source);

    bool isEmpty() const { return bones_.empty(); }
    const std::string& source() const { return source_; }

    // Bounds of the figure relative to the root bone, as the description
    // gives them (zero size when it gives none).
    const Rect& bounds() const { return bounds_; }

    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }
    const std::vector<Skin>& skins() const { return skins_; }
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Skin* defaultSkin() const { return findSkin("default"); }

    const std::vector<Animation>& animations() const { return animations_; }
    const Animation* findAnimation(const std::string& name) const;

private:
    std::string source_;
    Rect bounds_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Skin> skins_;
    std::vector<Animation> animations_;
};

} // namespace eng
