#pragma once
// Which animations a skeleton plays, track by track, and when each starts.
//
// Each track (any int; higher tracks are applied over lower ones) has a
// current entry and a queue. An entry is an animation (looping or once) or
// an empty entry: no animation, zero duration; it ends the running one and
// takes the bones back to the setup pose (over its mix duration).
//
// Timing, in track time (real time times the time scale):
// - set...: replaces the current entry at once and drops the queued ones.
// - add...: queues behind the last entry. The queued entry starts when the
//   one before it has played its duration less the mix time between the
//   two, plus the queued entry's delay. Behind a looping entry that is
//   already playing, "its duration" is the end of the cycle under way; behind
//   a one-shot that has already passed its end, it is now. On a track with
//   nothing current and nothing queued, an entry without delay starts at once.
// - Time left over in the frame an entry starts counts for it, so a chain of
//   entries keeps to its schedule whatever the frame length.
// - A looping entry wraps its animation time; a one-shot holds its last pose
//   after its duration until something replaces it.
// - Mixing (default 0 s, or per pair with setMix): the new entry fades in
//   over the mix time while the old one goes on playing beneath it. A change
//   during a mix fades from the entry that was coming in; the one that was
//   going out is dropped.
// An unknown animation name is logged and changes nothing.
#include "platform/skeleton/SkeletonData.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Skeleton;

class AnimationState {
public:
    struct Entry {
        const SkeletonData::Animation* animation = nullptr; // null: an empty entry
        bool loop = false;
        float delay = 0;
        float mixDuration = 0;
        double trackTime = 0;  // track time played since the entry started
        double startAfter = 0; // queued: the previous entry's track time at which this one starts

        float duration() const { return animation ? animation->duration : 0; }
        // Where in its animation the entry is: wrapped when looping, held at the end when not.
        double animationTime() const;
    };

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    bool setAnimation(int track, const std::string& name, bool loop);
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void setEmptyAnimation(int track, float mixDuration);
    void addEmptyAnimation(int track, float mixDuration, float delay = 0);
    // Drops the current and queued entries; the pose stays as it was.
    void clearTrack(int track);
    void clearTracks();

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    void setMix(const std::string& from, const std::string& to, float seconds);
    void setDefaultMix(float seconds) { defaultMix_ = seconds; }
    float mixFor(const std::string& from, const std::string& to) const;

    void update(float dt);
    // Poses the skeleton from the tracks (from the setup pose up). Returns
    // false, leaving the skeleton untouched, when no track has an entry.
    bool apply(Skeleton& skeleton) const;

    // Null when the track has no current entry.
    const Entry* current(int track) const;
    // The tracks that have a current entry, lowest first.
    std::vector<int> currentTracks() const;
    size_t queuedCount(int track) const;

private:
    struct Track {
        std::optional<Entry> current;
        std::optional<Entry> mixingFrom;
        std::deque<Entry> queue;
        double idleTime = 0; // time waited with nothing current, for a delayed first entry
    };

    const SkeletonData::Animation* find(int track, const std::string& name) const;
    void start(Track& t, Entry e, double overshoot);
    void enqueue(Track& t, Entry e);

    std::shared_ptr<const SkeletonData> data_;
    std::map<int, Track> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    float defaultMix_ = 0;
    float timeScale_ = 1;
};

} // namespace eng
