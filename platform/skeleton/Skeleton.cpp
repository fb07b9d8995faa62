/*
 * Turns a shared description into one figure's pose. Construction sizes the bone and slot arrays
 * to match the description, so an index means the same bone or slot in both, and copies the setup
 * values in. Code that changes local bone values must call updateWorldTransform() before a world
 * transform is read; the bone reset does so itself.
 */
#include "platform/skeleton/Skeleton.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

} // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones().size());
    slots_.resize(data_->slots().size());
    setToSetupPose();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    const auto& setup = data_->bones();
    for (size_t i = 0; i < bones_.size(); ++i) {
        BonePose& b = bones_[i];
        b.x = setup[i].x;
        b.y = setup[i].y;
        b.rotation = setup[i].rotation;
        b.scaleX = setup[i].scaleX;
        b.scaleY = setup[i].scaleY;
    }
    updateWorldTransform();
}

void Skeleton::setSlotsToSetupPose() {
    const auto& setup = data_->slots();
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = setup[i].attachment;
        slots_[i].color = setup[i].color;
    }
}

void Skeleton::updateWorldTransform() {
    const auto& setup = data_->bones();
    // Parents come before their children in the description, so one pass does.
    for (size_t i = 0; i < bones_.size(); ++i) {
        BonePose& b = bones_[i];
        const float r = b.rotation * kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        AffineTransform local;
        // The x axis maps to (a, b) and the y axis to (c, d). With rotation 90 and scaleX 2, the x
        // axis becomes about (0, 2).
        local.a = cs * b.scaleX;
        local.b = sn * b.scaleX;
        local.c = -sn * b.scaleY;
        local.d = cs * b.scaleY;
        local.tx = b.x;
        local.ty = b.y;
        const int parent = setup[i].parent;
        // The parent's world transform is already final, since its index is lower. With no parent
        // before it, the bone stands directly in skeleton space.
        b.world = parent >= 0 && size_t(parent) < i ? local.concat(bones_[size_t(parent)].world) : local;
    }
}

const Skeleton::BonePose* Skeleton::findBone(const std::string& name) const {
    const int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[size_t(i)];
}

const Skeleton::SlotPose* Skeleton::findSlot(const std::string& name) const {
    const int i = data_->findSlot(name);
    return i < 0 ? nullptr : &slots_[size_t(i)];
}

bool Skeleton::setSkin(const std::string& name) {
    const SkeletonData::Skin* skin = data_->findSkin(name);
    if (!skin) return false;
    // Points into data_, which this object keeps alive.
    skin_ = skin;
    return true;
}

const SkeletonData::Attachment* Skeleton::attachmentFor(int slot) const {
    if (slot < 0 || size_t(slot) >= slots_.size()) return nullptr;
    const std::string& name = slots_[size_t(slot)].attachment;
    if (name.empty()) return nullptr;
    if (skin_)
        if (const SkeletonData::Attachment* a = skin_->find(slot, name)) return a;
    // Also reached when the chosen skin lacks the name, so a skin need list only what it replaces.
    if (const SkeletonData::Skin* def = data_->defaultSkin()) return def->find(slot, name);
    return nullptr;
}

} // namespace eng
