/*
 * Keeps a current entry, an optional fading-out entry and a queue for each track, and turns them
 * into one skeleton pose. The set calls clear a track's queue and replace its entry through
 * start(), while the add calls go through enqueue(), which works out when the entry is due on its
 * predecessor's clock. update() moves those clocks and promotes due entries. apply() is const and
 * moves no time: it samples the entries as they stand, so it follows update() to show a new frame.
 * Entries point into the skeleton data instead of copying animations.
 */
#include "platform/skeleton/AnimationState.h"

#include "platform/base/Log.h"
#include "platform/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Track times add up frame by frame in floating point; a schedule point
// reached within this counts as reached.
constexpr double kTimeEpsilon = 1e-6;

// A scratch pose, indexed like the data's bones and slots, so that layers can be blended before
// the skeleton is touched.
struct Pose {
    std::vector<Skeleton::BonePose> bones;
    std::vector<Skeleton::SlotPose> slots;
};

// Brings a difference of angles into -180..180 so that a fade turns the short way: from 10 to 350
// degrees the difference 340 becomes -20.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The value of a bone timeline at `time`; false before its first key.
bool sample(const std::vector<SkeletonData::BoneKey>& keys, double time, float& a, float& b) {
    // With false the outputs stay as they were, so before its first key a timeline leaves the bone
    // as the layers below posed it.
    if (keys.empty() || time < keys.front().time) return false;
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    const SkeletonData::BoneKey& k = keys[i];
    // Past the last key its value is held. Of two keys at the same time the later in the list
    // wins, as the search moves on while the next key's time is not above the asked one.
    if (i + 1 == keys.size() || k.stepped) {
        a = k.a;
        b = k.b;
        return true;
    }
    const SkeletonData::BoneKey& n = keys[i + 1];
    const float span = n.time - k.time;
    const float f = span > 0 ? float((time - k.time) / span) : 1.0f;
    // Plain linear: keys 0 at 0 s and 10 at 2 s give 2.5 at 0.5 s. Rotation is not wrapped here,
    // so a key pair 0 to 350 turns through the whole 350 degrees.
    a = k.a + (n.a - k.a) * f;
    b = k.b + (n.b - k.b) * f;
    return true;
}

bool sampleColor(const std::vector<SkeletonData::ColorKey>& keys, double time, Color4F& out) {
    if (keys.empty() || time < keys.front().time) return false;
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    const SkeletonData::ColorKey& k = keys[i];
    if (i + 1 == keys.size() || k.stepped) {
        out = k.color;
        return true;
    }
    const SkeletonData::ColorKey& n = keys[i + 1];
    const float span = n.time - k.time;
    const float f = span > 0 ? float((time - k.time) / span) : 1.0f;
    out = Color4F{k.color.r + (n.color.r - k.color.r) * f, k.color.g + (n.color.g - k.color.g) * f,
                  k.color.b + (n.color.b - k.color.b) * f, k.color.a + (n.color.a - k.color.a) * f};
    return true;
}

// Keys are relative to the setup pose, not to what `pose` holds, so a keyed value replaces the one
// from a lower track. A setup scale of 2 with a key of 1.5 gives 3. Bones and slots without a key
// in force are left alone.
void applyAnimation(const SkeletonData& data, const SkeletonData::Animation& anim, double time, Pose& pose) {
    for (const SkeletonData::BoneTimeline& tl : anim.bones) {
        float a = 0, b = 0;
        if (!sample(tl.keys, time, a, b)) continue;
        const SkeletonData::Bone& setup = data.bones()[size_t(tl.bone)];
        Skeleton::BonePose& bone = pose.bones[size_t(tl.bone)];
        switch (tl.kind) {
        case SkeletonData::BoneTimeline::Kind::Rotate: bone.rotation = setup.rotation + a; break;
        case SkeletonData::BoneTimeline::Kind::Translate:
            bone.x = setup.x + a;
            bone.y = setup.y + b;
            break;
        case SkeletonData::BoneTimeline::Kind::Scale:
            bone.scaleX = setup.scaleX * a;
            bone.scaleY = setup.scaleY * b;
            break;
        }
    }
    for (const SkeletonData::SlotTimeline& tl : anim.slots) {
        Skeleton::SlotPose& slot = pose.slots[size_t(tl.slot)];
        for (const SkeletonData::AttachmentKey& k : tl.attachments) {
            // Stopping here relies on the attachment keys being in time order; the last key
            // reached wins.
            if (k.time > time) break;
            slot.attachment = k.name;
        }
        // The result can be ignored because the colour is written only when a key applies.
        sampleColor(tl.colors, time, slot.color);
    }
}

} // namespace

double AnimationState::Entry::animationTime() const {
    const double d = duration();
    // Also keeps a zero duration out of fmod, which would give NaN.
    if (d <= 0) return 0;
    // With a duration of 2, track time 3 reads as 1, and exactly 2 is already back at 0. A
    // one-shot is clamped to 2 instead.
    if (loop) return trackTime >= 0 ? std::fmod(trackTime, d) : 0;
    return std::min(trackTime, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const SkeletonData::Animation* AnimationState::find(int track, const std::string& name) const {
    const SkeletonData::Animation* a = data_->findAnimation(name);
    if (!a)
        logError("SkeletonAnimation: '%s' has no animation '%s' (track %d); ignored", data_->source().c_str(),
                 name.c_str(), track);
    return a;
}

// The pair is ordered, so a mix set for one direction does not serve the other. Entries copy the
// result when they are set or added; a later setMix leaves them unchanged.
float AnimationState::mixFor(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix_ : it->second;
}

void AnimationState::setMix(const std::string& from, const std::string& to, float seconds) {
    mixes_[{from, to}] = seconds;
}

// `overshoot` is the time already due to the entry when it starts. If it covers the whole mix, no
// fade is set up.
void AnimationState::start(Track& t, Entry e, double overshoot) {
    e.trackTime = overshoot;
    // Must be taken before `current` is overwritten below. Any older fading entry is lost here, so
    // at most two entries blend on a track.
    if (e.mixDuration > 0 && t.current && e.trackTime < e.mixDuration) t.mixingFrom = t.current;
    else t.mixingFrom.reset();
    t.current = e;
}

void AnimationState::enqueue(Track& t, Entry e) {
    if (!t.current && t.queue.empty()) {
        if (e.delay <= 0) {
            start(t, e, 0);
            return;
        }
        // With nothing playing there is no track time to wait on, so the delay is measured on
        // idleTime from zero.
        t.idleTime = 0;
        e.startAfter = e.delay;
        t.queue.push_back(e);
        return;
    }
    // An empty queue here means that `current` is set, as the case of neither was handled above.
    const bool prevPlaying = t.queue.empty();
    const Entry& prev = prevPlaying ? *t.current : t.queue.back();
    // Stays 0 behind an empty entry, so only the delay holds the new one back.
    double end = 0;
    if (prev.animation) {
        const double d = prev.duration();
        // A loop of 2 s at track time 3 ends its cycle at 4; with a mix of 0.5 and no delay the
        // new entry is due at 3.5. A loop still queued counts as one cycle.
        if (!prevPlaying) end = d;
        else if (prev.loop) end = d > 0 ? d * (std::floor(prev.trackTime / d) + 1) : 0;
        else end = std::max(d, prev.trackTime);
    }
    e.startAfter = std::max(0.0, end - e.mixDuration + e.delay);
    t.queue.push_back(e);
}

bool AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    const SkeletonData::Animation* a = find(track, name);
    // Checked before tracks_[track], which would create the track for an unknown name.
    if (!a) return false;
    Track& t = tracks_[track];
    t.queue.clear();
    Entry e;
    e.animation = a;
    e.loop = loop;
    // Coming from an empty entry or a bare track there is no pair to look up, so the animation
    // starts without a fade.
    e.mixDuration = t.current && t.current->animation ? mixFor(t.current->animation->name, name) : 0;
    start(t, e, 0);
    return true;
}

bool AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonData::Animation* a = find(track, name);
    if (!a) return false;
    Track& t = tracks_[track];
    // The mix pairs with the entry that will precede this one, the last queued if there is one,
    // not necessarily the one playing now.
    const Entry* prev = !t.queue.empty() ? &t.queue.back() : (t.current ? &*t.current : nullptr);
    Entry e;
    e.animation = a;
    e.loop = loop;
    e.delay = delay;
    e.mixDuration = prev && prev->animation ? mixFor(prev->animation->name, name) : 0;
    enqueue(t, e);
    return true;
}

// The empty entry stays current after the fade, so apply() goes on posing the skeleton; a cleared
// track no longer takes part.
void AnimationState::setEmptyAnimation(int track, float mixDuration) {
    Track& t = tracks_[track];
    t.queue.clear();
    Entry e;
    e.mixDuration = mixDuration;
    start(t, e, 0);
}

// The mix time also brings the start forward: behind a fresh 2 s one-shot, a mix of 0.5 without
// delay begins at 1.5 and ends with the animation.
void AnimationState::addEmptyAnimation(int track, float mixDuration, float delay) {
    Entry e;
    e.mixDuration = mixDuration;
    e.delay = delay;
    enqueue(tracks_[track], e);
}

void AnimationState::clearTrack(int track) { tracks_.erase(track); }

void AnimationState::clearTracks() { tracks_.clear(); }

void AnimationState::update(float dt) {
    const double step = double(dt) * timeScale_;
    for (auto& [index, t] : tracks_) {
        if (t.current) {
            t.current->trackTime += step;
            if (t.mixingFrom) t.mixingFrom->trackTime += step;
        } else {
            t.idleTime += step;
        }
        // Each start resets the clock to the leftover time, so several short entries can pass in
        // one frame. At clock 1.3 an entry due at 1.0 starts with 0.3, and a next one due at 0.2
        // then starts with 0.1.
        while (!t.queue.empty()) {
            const double clock = t.current ? t.current->trackTime : t.idleTime;
            const Entry& head = t.queue.front();
            if (clock + kTimeEpsilon < head.startAfter) break;
            // Copied because pop_front destroys the entry `head` refers to.
            Entry next = head;
            t.queue.pop_front();
            // The clamp covers an entry let in early by the epsilon, whose leftover would be
            // slightly negative.
            start(t, next, std::max(0.0, clock - next.startAfter));
        }
        if (t.mixingFrom && t.current->trackTime >= t.current->mixDuration) t.mixingFrom.reset();
    }
}

// Timeline indices are used directly on this skeleton's bones and slots, so it must be built on
// the same data as the animations. While a track has an entry, local values written by hand are
// overwritten.
bool AnimationState::apply(Skeleton& skeleton) const {
    const bool any = std::any_of(tracks_.begin(), tracks_.end(), [](const auto& kv) { return kv.second.current.has_value(); });
    if (!any) return false;
    const SkeletonData& data = skeleton.data();

    Pose base;
    base.bones.resize(data.bones().size());
    for (size_t i = 0; i < base.bones.size(); ++i) {
        const SkeletonData::Bone& b = data.bones()[i];
        base.bones[i] = Skeleton::BonePose{b.x, b.y, b.rotation, b.scaleX, b.scaleY, {}};
    }
    base.slots.resize(data.slots().size());
    for (size_t i = 0; i < base.slots.size(); ++i)
        base.slots[i] = Skeleton::SlotPose{data.slots()[i].attachment, data.slots()[i].color};

    // The map runs from the lowest track up, and `base` carries the result so far into the next
    // one.
    for (const auto& [index, t] : tracks_) {
        if (!t.current) continue;
        const Entry& cur = *t.current;
        Pose to = base;
        if (cur.animation) applyAnimation(data, *cur.animation, cur.animationTime(), to);
        if (!t.mixingFrom || cur.mixDuration <= 0) {
            base = std::move(to);
            continue;
        }
        // Both sides of the fade start from the layers below, so a bone keyed by just one of them
        // fades to or from the lower tracks' value.
        Pose from = base;
        if (t.mixingFrom->animation) applyAnimation(data, *t.mixingFrom->animation, t.mixingFrom->animationTime(), from);
        const float f = float(std::clamp(cur.trackTime / cur.mixDuration, 0.0, 1.0));
        for (size_t i = 0; i < base.bones.size(); ++i) {
            const Skeleton::BonePose& a = from.bones[i];
            const Skeleton::BonePose& b = to.bones[i];
            Skeleton::BonePose& o = base.bones[i];
            o.x = a.x + (b.x - a.x) * f;
            o.y = a.y + (b.y - a.y) * f;
            o.rotation = a.rotation + wrapDegrees(b.rotation - a.rotation) * f;
            o.scaleX = a.scaleX + (b.scaleX - a.scaleX) * f;
            o.scaleY = a.scaleY + (b.scaleY - a.scaleY) * f;
        }
        for (size_t i = 0; i < base.slots.size(); ++i) {
            const Color4F& a = from.slots[i].color;
            const Color4F& b = to.slots[i].color;
            // Names cannot be blended: the incoming side's attachment shows from the first moment
            // of the fade, while the colour moves gradually.
            base.slots[i].attachment = to.slots[i].attachment;
            base.slots[i].color = Color4F{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                                          a.a + (b.a - a.a) * f};
        }
    }

    for (size_t i = 0; i < base.bones.size(); ++i) {
        Skeleton::BonePose& b = skeleton.bones()[i];
        b.x = base.bones[i].x;
        b.y = base.bones[i].y;
        b.rotation = base.bones[i].rotation;
        b.scaleX = base.bones[i].scaleX;
        b.scaleY = base.bones[i].scaleY;
    }
    skeleton.slots() = std::move(base.slots);
    // Needed after the local values are written, since the world transforms are composed from
    // them.
    skeleton.updateWorldTransform();
    return true;
}

const AnimationState::Entry* AnimationState::current(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() || !it->second.current ? nullptr : &*it->second.current;
}

std::vector<int> AnimationState::currentTracks() const {
    std::vector<int> out;
    for (const auto& [track, t] : tracks_)
        if (t.current) out.push_back(track);
    return out;
}

size_t AnimationState::queuedCount(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0 : it->second.queue.size();
}

} // namespace eng
