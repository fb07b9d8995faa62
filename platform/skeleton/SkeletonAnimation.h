#pragma once
// A skeletal character on the stage: a skeleton loaded from its JSON
// description and atlas, posed by named animations on numbered tracks.
//
// Placement: the skeleton's root stands at the node's position. When the
// description gives the figure's bounds ("skeleton": width, height, x, y),
// they become the content size and the anchor point is put on the root, so
// the bounding box covers the figure and a mirrored scale flips it in place.
//
// Time advances only while the node runs on the stage (one step a frame,
// times the time scale). Tracks, queueing and mixing follow AnimationState.
//
// Drawing: a placeholder figure in solid colours (no pictures are loaded):
// each shown attachment as a rectangle of its size on its bone, coloured
// after its region name and tinted by its slot's colour, in slot order; then
// each bone as a thin dark bar along its length. Node colour and opacity
// tint the whole figure.
//
// Bad input: a missing or malformed description is logged and gives a valid
// node with no bones and no animations (it draws nothing and ignores every
// animation name, logging each).
#include "platform/scene/Node.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

#include <memory>
#include <string>

namespace eng {

class SkeletonAnimation : public Node {
public:
    // Distances in the description are multiplied by `scale`.
    static SkeletonAnimation* createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                             float scale = 1);
    // A character sharing already loaded data.
    static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data);

    bool init(const std::string& jsonFile, const std::string& atlasFile, float scale);
    bool init(std::shared_ptr<const SkeletonData> data);

    // ---- tracks ----
    // Each returns false (and changes nothing) for an unknown animation name.
    bool setAnimation(int track, const std::string& name, bool loop);
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void setEmptyAnimation(int track, float mixDuration);
    void addEmptyAnimation(int track, float mixDuration, float delay = 0);
    void clearTrack(int track = 0);
    void clearTracks();

    // Speed of every track; 1 is as authored.
    void setTimeScale(float scale) { state_.setTimeScale(scale); }
    float getTimeScale() const { return state_.getTimeScale(); }
    void setMix(const std::string& from, const std::string& to, float seconds) { state_.setMix(from, to, seconds); }
    void setDefaultMix(float seconds) { state_.setDefaultMix(seconds); }

    // ---- pose ----
    void setToSetupPose() { skeleton_.setToSetupPose(); }
    void setBonesToSetupPose() { skeleton_.setBonesToSetupPose(); }
    void setSlotsToSetupPose() { skeleton_.setSlotsToSetupPose(); }
    // False (skin unchanged, logged) for an unknown skin.
    bool setSkin(const std::string& name);

    // ---- inspection ----
    // "" when the track has nothing current or an empty entry.
    std::string currentAnimationName(int track) const;
    bool isCurrentLooping(int track) const;
    // Track time the current entry has played (not wrapped); 0 when none.
    float trackTime(int track) const;
    // The current entry's place in its animation (wrapped when looping).
    float animationTime(int track) const;
    size_t queuedCount(int track) const;
    // Duration of a named animation, or -1 when there is none.
    float animationDuration(const std::string& name) const;

    const SkeletonData& skeletonData() const { return *data_; }
    const Skeleton& skeleton() const { return skeleton_; }
    const AnimationState& animationState() const { return state_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    SkeletonAnimation();
    ~SkeletonAnimation() override;

private:
    // Poses the skeleton from the tracks after a change, so the next drawing
    // shows it even before the next frame's step.
    void refreshPose();

    std::shared_ptr<const SkeletonData> data_;
    Skeleton skeleton_;
    AnimationState state_;
    Vec2 rootOffset_; // skeleton space to node space
};

} // namespace eng
