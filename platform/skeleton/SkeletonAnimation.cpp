/*
 * Joins a shared description, a pose and the track state into one scene node. Each update()
 * advances the tracks and then writes their result into the pose; track changes made between
 * updates reach the pose through refreshPose(). draw() only reads the pose, turning attachments
 * and bones into rectangles that go to the renderer in one call. init() rebuilds pose and tracks
 * together, because both must refer to the same data.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include "platform/base/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TexturePlaceholder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// What a node holds before init, and when handed no data: no bones, nothing to play.
std::shared_ptr<const SkeletonData> emptyData() {
    // One instance serves every node without data; being const, it cannot be altered by one node
    // for the others.
    static const std::shared_ptr<const SkeletonData> empty = std::make_shared<SkeletonData>();
    return empty;
}

constexpr float kBoneHalfWidth = 1.5f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
const Color4B kBoneColour{40, 40, 48, 255};

// Rounds to the nearest byte and clamps: 40 with factor 0.5 gives 20, 200 with factor 2 gives 255.
uint8_t scaleByte(uint8_t v, float f) { return uint8_t(std::lround(std::clamp(v * f, 0.0f, 255.0f))); }

} // namespace

// Members are built in declaration order, data_ first, so the pose and the tracks are handed a
// filled pointer. The Skeleton constructor dereferences it at once.
SkeletonAnimation::SkeletonAnimation() : data_(emptyData()), skeleton_(data_), state_(data_) {}

SkeletonAnimation::~SkeletonAnimation() = default;

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                     float scale) {
    return createWith<SkeletonAnimation>(jsonFile, atlasFile, scale);
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
    return createWith<SkeletonAnimation>(std::move(data));
}

bool SkeletonAnimation::init(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    return init(SkeletonData::load(jsonFile, atlasFile, scale));
}

bool SkeletonAnimation::init(std::shared_ptr<const SkeletonData> data) {
    if (!Node::init()) return false;
    // From here on data_ is not null, which the other methods rely on when they dereference it
    // unchecked.
    data_ = data ? std::move(data) : emptyData();
    // Pose and tracks are built anew, so a skin, time scale or mix set before init() does not
    // carry over.
    skeleton_ = Skeleton(data_);
    state_ = AnimationState(data_);
    const Rect& b = data_->bounds();
    // Moves the lower-left corner of the bounds to the node's (0, 0). Bounds with x -50, y 0,
    // width 100 and height 200 give the offset (50, 0) and the anchor (0.5, 0), which is where the
    // root stands.
    rootOffset_ = Vec2(-b.minX(), -b.minY());
    if (b.size.width > 0 && b.size.height > 0) {
        setContentSize(b.size);
        setAnchorPoint(Vec2(rootOffset_.x / b.size.width, rootOffset_.y / b.size.height));
    } else {
        // With no area there is nothing to divide by, so content size and anchor are left alone
        // and the root sits at the node's own origin.
        rootOffset_ = Vec2();
    }
    return true;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (!state_.setAnimation(track, name, loop)) return false;
    refreshPose();
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!state_.addAnimation(track, name, loop, delay)) return false;
    // An entry queued on an idle track may start at once, so queueing has to refresh the pose too.
    refreshPose();
    return true;
}

void SkeletonAnimation::setEmptyAnimation(int track, float mixDuration) {
    state_.setEmptyAnimation(track, mixDuration);
    refreshPose();
}

void SkeletonAnimation::addEmptyAnimation(int track, float mixDuration, float delay) {
    state_.addEmptyAnimation(track, mixDuration, delay);
    refreshPose();
}

void SkeletonAnimation::clearTrack(int track) { state_.clearTrack(track); }

void SkeletonAnimation::clearTracks() { state_.clearTracks(); }

bool SkeletonAnimation::setSkin(const std::string& name) {
    if (skeleton_.setSkin(name)) return true;
    logError("SkeletonAnimation: '%s' has no skin '%s'; ignored", data_->source().c_str(), name.c_str());
    return false;
}

std::string SkeletonAnimation::currentAnimationName(int track) const {
    const AnimationState::Entry* e = state_.current(track);
    return e && e->animation ? e->animation->name : std::string();
}

bool SkeletonAnimation::isCurrentLooping(int track) const {
    const AnimationState::Entry* e = state_.current(track);
    return e && e->loop;
}

float SkeletonAnimation::trackTime(int track) const {
    const AnimationState::Entry* e = state_.current(track);
    return e ? float(e->trackTime) : 0.0f;
}

float SkeletonAnimation::animationTime(int track) const {
    const AnimationState::Entry* e = state_.current(track);
    return e ? float(e->animationTime()) : 0.0f;
}

size_t SkeletonAnimation::queuedCount(int track) const { return state_.queuedCount(track); }

float SkeletonAnimation::animationDuration(const std::string& name) const {
    const SkeletonData::Animation* a = data_->findAnimation(name);
    return a ? a->duration : -1.0f;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    // The tracks advance first, so the pose shows this frame's time. With no entry on any track
    // apply() writes nothing, and a pose set through setToSetupPose() stays.
    state_.update(dt);
    state_.apply(skeleton_);
}

void SkeletonAnimation::refreshPose() { state_.apply(skeleton_); }

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (data_->isEmpty()) return;
    AffineTransform toNode;
    toNode.tx = rootOffset_.x;
    toNode.ty = rootOffset_.y;
    // Transforms compose from left to right: skeleton to node, then node to world.
    const AffineTransform skeletonToWorld = toNode.concat(nodeToWorld);
    const Color3B tint = getColor();
    const float opacity = getOpacity() / 255.0f;

    std::vector<Quad> quads;
    // Each corner is transformed on its own, so rotation, uneven scale and mirroring all carry
    // through to the quad.
    auto addRect = [&](const AffineTransform& toWorld, float x0, float y0, float x1, float y1, Color4B c) {
        Quad q;
        q.bl = {toWorld.apply(Vec2(x0, y0)), c, 0, 1};
        q.br = {toWorld.apply(Vec2(x1, y0)), c, 1, 1};
        q.tl = {toWorld.apply(Vec2(x0, y1)), c, 0, 0};
        q.tr = {toWorld.apply(Vec2(x1, y1)), c, 1, 0};
        quads.push_back(q);
    };

    const auto& slots = skeleton_.slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const SkeletonData::Attachment* att = skeleton_.attachmentFor(int(i));
        if (!att || !att->drawn || att->width <= 0 || att->height <= 0) continue;
        const Color4F& sc = slots[i].color;
        if (sc.a <= 0) continue;
        // Pose and description share slot indices. SkeletonData::parse() drops slots without a
        // known bone, so this index can be used unchecked.
        const int bone = skeletonData().slots()[i].bone;
        const float r = att->rotation * kDegToRad;
        AffineTransform local;
        local.a = std::cos(r) * att->scaleX;
        local.b = std::sin(r) * att->scaleX;
        local.c = -std::sin(r) * att->scaleY;
        local.d = std::cos(r) * att->scaleY;
        local.tx = att->x;
        local.ty = att->y;
        const AffineTransform toWorld = local.concat(skeleton_.bones()[size_t(bone)].world).concat(skeletonToWorld);
        const Color4B base = placeholderColor(att->region);
        // Slot colour runs 0..1 and the tint 0..255, hence the single division. A base red of 200
        // with slot red 0.5 and tint 255 gives 100. Alpha starts from 255 and comes from slot
        // alpha and node opacity alone.
        const Color4B c{scaleByte(base.r, sc.r * tint.r / 255.0f), scaleByte(base.g, sc.g * tint.g / 255.0f),
                        scaleByte(base.b, sc.b * tint.b / 255.0f), scaleByte(255, sc.a * opacity)};
        // The rectangle is centred on the attachment's origin, so the attachment turns and scales
        // about its middle.
        addRect(toWorld, -att->width / 2, -att->height / 2, att->width / 2, att->height / 2, c);
    }

    const Color4B boneColour{scaleByte(kBoneColour.r, tint.r / 255.0f), scaleByte(kBoneColour.g, tint.g / 255.0f),
                             scaleByte(kBoneColour.b, tint.b / 255.0f), scaleByte(kBoneColour.a, opacity)};
    for (size_t i = 0; i < skeleton_.bones().size(); ++i) {
        const AffineTransform toWorld = skeleton_.bones()[i].world.concat(skeletonToWorld);
        // A length of 40 gives a bar from x 0 to 40 and y -1.5 to 1.5; a joint gives a square from
        // -1.5 to 1.5 both ways.
        const float len = skeletonData().bones()[i].length;
        // A bone without length is a joint: a small square on its origin.
        const float x0 = len > 0 ? 0 : -kBoneHalfWidth;
        const float x1 = len > 0 ? len : kBoneHalfWidth;
        addRect(toWorld, x0, -kBoneHalfWidth, x1, kBoneHalfWidth, boneColour);
    }
    if (!quads.empty()) renderer.drawQuads(nullptr, quads.data(), quads.size(), kDefaultBlend);
}

} // namespace eng
