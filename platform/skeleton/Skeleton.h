#pragma once
// The current pose of one skeleton: each bone's local transform, each
// slot's attachment and colour, and the bones' transforms in skeleton space.
//
// Several poses may share one SkeletonData (two characters from one file).
// The pose changes only when told to: animations write the local values and
// `updateWorldTransform()` composes them down the bone tree.
#include "platform/base/Geometry.h"
#include "platform/skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Skeleton {
public:
    struct BonePose {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        // Bone space to skeleton space (y up, root bone's parent at 0,0).
        AffineTransform world;
    };
    struct SlotPose {
        std::string attachment; // "" for none
        Color4F color{1, 1, 1, 1};
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

    std::vector<BonePose>& bones() { return bones_; }
    const std::vector<BonePose>& bones() const { return bones_; }
    std::vector<SlotPose>& slots() { return slots_; }
    const std::vector<SlotPose>& slots() const { return slots_; }
    // Null for an unknown name.
    const BonePose* findBone(const std::string& name) const;
    const SlotPose* findSlot(const std::string& name) const;

    // Skin used to look attachments up before the default skin; false (and
    // the skin unchanged) for an unknown name.
    bool setSkin(const std::string& name);
    // The attachment slot `slot` shows now, or null.
    const SkeletonData::Attachment* attachmentFor(int slot) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    const SkeletonData::Skin* skin_ = nullptr;
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
};

} // namespace eng
