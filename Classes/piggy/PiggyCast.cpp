/*
 * Builds animated characters from a fixed table and queues changes to their animations.
 * createChild looks up a child's skeleton name and start point and hands them to createCharacter,
 * which loads the skeleton and applies the current window factors to scale and position. The table
 * therefore holds unscaled values. The queue functions act later on a character already created,
 * and each sets the playback speed again.
 */
#include "Classes/piggy/PiggyCast.h"

#include "Classes/core/WindowFactors.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <string>

namespace {

struct ChildRow {
    const char* skeleton;
    int characterNumber;
    eng::Vec2 start;
    int z;
};

// Indexed by PiggyCast::Child.
constexpr ChildRow kChildren[PiggyCast::kChildCount] = {
    {"Boy-1-Run", 2, {-150, 240}, 5},      {"Boy_2_Run", 1, {-150, 155}, 8},
    {"Boy-3-Run view", 5, {-150, 70}, 8},  {"Boy-4", 6, {-150, 240}, 4},
    {"Girl-1_Run View", 4, {-150, 70}, 10}, {"Girl-2-running", 3, {-150, 180}, 7},
    {"Girl_3_running", 7, {-150, 240}, 6}, {"Girl-4_running", 8, {-150, 80}, 10},
};

// No range check: the child must be one of the eight enumerators, since kChildCount or above would
// read past the table.
const ChildRow& row(PiggyCast::Child child) { return kChildren[static_cast<int>(child)]; }

} // namespace

const char* PiggyCast::skeletonName(Child child) { return row(child).skeleton; }
int PiggyCast::characterNumber(Child child) { return row(child).characterNumber; }
eng::Vec2 PiggyCast::startPoint(Child child) { return row(child).start; }
int PiggyCast::zOrder(Child child) { return row(child).z; }

eng::SkeletonAnimation* PiggyCast::createChild(Child child) {
    return createCharacter(skeletonName(child), kChildScale, kChildScale, "fast walk_Happy", startPoint(child));
}

eng::SkeletonAnimation* PiggyCast::createCharacter(const char* skeleton, float scaleX, float scaleY,
                                                   const char* animation, eng::Vec2 start) {
    const WindowFactors f = WindowFactors::current();
    const std::string name(skeleton);
    eng::SkeletonAnimation* who = eng::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", 1);
    who->setAnimation(0, animation, true);
    // Each axis has its own factor: a scale of 0.6 with f.X = 1.5 gives 0.9 across, whatever f.Y
    // is.
    who->setScale(scaleX * f.X, scaleY * f.Y);
    who->setSlotsToSetupPose();
    who->setTimeScale(kPlaybackSpeed);
    who->setPosition(start.x * f.X, start.y * f.Y);
    return who;
}

void PiggyCast::queueIdle(eng::SkeletonAnimation* who, const char* idle) {
    who->addEmptyAnimation(0, 0, 0);
    who->addAnimation(0, idle, true, 0);
    who->setTimeScale(kPlaybackSpeed);
}

void PiggyCast::queueBlink(eng::SkeletonAnimation* who, const char* blink, const char* idle) {
    who->addEmptyAnimation(0, 0, 0);
    // Unlooped, so the entry ends after one pass and the idle behind it can start.
    who->addAnimation(0, blink, false, 0);
    who->addAnimation(0, idle, true, 0);
    who->setTimeScale(kPlaybackSpeed);
}
