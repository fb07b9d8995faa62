#pragma once
// The eight party children of level 9, as both of its scenes cast them, and
// the way the level changes their animations.
//
// Every child is a skeleton loaded at scale 1 from its name with ".json" and
// ".atlas" appended, shown at 0.6, walking in place ("fast walk_Happy"
// looped, speed 0.8) at its start point until a scene moves it.
//
// Animation changes queue on track 0 behind what is playing: an empty entry
// (it ends the running loop), then the new animations. A blink therefore
// waits for the end of the walk or idle cycle under way; it does not cut in.
#include "platform/base/Geometry.h"

namespace eng {
class SkeletonAnimation;
}

class PiggyCast {
public:
    PiggyCast() = delete;

    // In the order the selection tests them and `picked` stores them.
    enum Child { Boy1, Boy2, Boy3, Boy4, Girl1, Girl2, Girl3, Girl4 };
    static constexpr int kChildCount = 8;
    // The order both scenes create (and so stack) them in.
    static constexpr Child kCreationOrder[kChildCount] = {Boy1, Girl1, Boy2, Girl2, Boy3, Girl3, Boy4, Girl4};

    static constexpr float kChildScale = 0.6f;
    static constexpr float kPlaybackSpeed = 0.8f;

    // Skeleton name without extension ("Boy-1-Run").
    static const char* skeletonName(Child child);
    // The number of the child's face picture "P6_V17_character0%d.png".
    static int characterNumber(Child child);
    // Where the child waits off screen before its walk, and its z order.
    static eng::Vec2 startPoint(Child child);
    static int zOrder(Child child);

    // A new child (autoreleased) at its start point, not yet added anywhere.
    static eng::SkeletonAnimation* createChild(Child child);
    // Any character of the level: loaded, scaled, setup slots, `animation`
    // looped at the playback speed, placed at `start`.
    static eng::SkeletonAnimation* createCharacter(const char* skeleton, float scaleX, float scaleY,
                                                   const char* animation, eng::Vec2 start);

    // Queues an empty entry and `idle` looped; playback speed 0.8.
    static void queueIdle(eng::SkeletonAnimation* who, const char* idle);
    // Queues an empty entry, `blink` once and `idle` looped; playback speed 0.8.
    static void queueBlink(eng::SkeletonAnimation* who, const char* blink, const char* idle);
};
