#pragma once
// The kitchen both cake workshops play in: the back and front walls, two
// balloons, two chairs and the counter panel along the bottom.
//
// Layers (z): back wall 1, balloons 2, front wall 3, chairs 4, the children
// (added by the scene) 5, counter panel 10; the scene's own play starts at 11.
// The balloons start flat and hang from their bottom centre; `Pop_In_Balloons`
// grows them and sets them swinging for good.
#include "platform/base/Geometry.h"

namespace eng {
class Node;
class SkeletonAnimation;
class Sprite;
} // namespace eng

class CakeKitchen {
public:
    // Builds the scenery on `layer`; the chairs' places differ per scene.
    void build(eng::Node* layer, eng::Vec2 chair1At, eng::Vec2 chair2At);

    // The first balloon grows in 1 s (back-out ease), the second 0.3 s later;
    // each swings for ever from the same moment between two angles drawn
    // here, four draws in all: the first between 30 - 30u1 and -30v1, the
    // second between -30 + 30u2 and 30v2 (5 s each way), u and v in [0, 1).
    void Pop_In_Balloons();

    // A child sitting on a chair, looking on ("seting_look" looped).
    static eng::SkeletonAnimation* lookingChild(eng::Node* layer, const char* json, const char* atlas, eng::Vec2 at,
                                                float timeScale);
    // Queues, without delay, an empty entry, one blink and the look loop again.
    static void queueBlink(eng::SkeletonAnimation* child);

    eng::Sprite* backgroundBack = nullptr;
    eng::Sprite* backgroundFront = nullptr;
    eng::Sprite* balloon1 = nullptr;
    eng::Sprite* balloon2 = nullptr;
    eng::Sprite* bottomPanel = nullptr;
    eng::Sprite* chair1 = nullptr;
    eng::Sprite* chair2 = nullptr;
};
