/*
 * Puts up the scenery shared by the cake scenes and sets its idle movement going. build has to
 * come first, because Pop_In_Balloons runs its actions on the balloon sprites that build stores in
 * the public fields. The two static helpers touch none of these fields: lookingChild makes a
 * skeleton on the layer, and queueBlink adds a blink to such a child.
 */
#include "Classes/cake/CakeKitchen.h"

#include "Classes/cake/CakeNodes.h"
#include "Classes/core/WindowFactors.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Random.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace {

// A draw in [0, 1), in single precision.
float unitDraw() { return static_cast<float>(eng::arc4random()) / 4294967296.0f; }

// One round takes 10 s. The very first leg starts from whatever angle the sprite has; from then on
// it swings between the two.
eng::Action* swingBetween(float first, float second) {
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(5, first), eng::RotateTo::create(5, second)}));
}

} // namespace

void CakeKitchen::build(eng::Node* layer, eng::Vec2 chair1At, eng::Vec2 chair2At) {
    using N = CakeNodes;
    backgroundBack = N::sprite(layer, "P3_V8_bg-ipad_1.png", {512, 384}, N::kCentre, 1);
    backgroundFront = N::sprite(layer, "P3_V8_bg-ipad_2.png", {512, 384}, N::kCentre, 3);
    chair1 = N::sprite(layer, "P3_V8_chair.png", chair1At, N::kCentre, 4);
    chair2 = N::sprite(layer, "P3_V8_chair.png", chair2At, N::kCentre, 4);
    balloon1 = N::sprite(layer, "P3_V8_balloon01.png", {339, 435}, N::kBottomCentre, 2, 1, 0);
    balloon2 = N::sprite(layer, "P3_V8_balloon02.png", {654, 422}, N::kBottomCentre, 2, 1, 0);
    bottomPanel = N::sprite(layer, "P3_V8_Panel-down.png", {512, -40}, N::kBottomCentre, 10);
}

void CakeKitchen::Pop_In_Balloons() {
    const WindowFactors f = WindowFactors::current();
    balloon1->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(1, f.X, f.Y)));
    // Drawn into named variables because C++ leaves the order of evaluating function arguments
    // open; this fixes which draw is u and which is v. With all draws at 0.5, balloon 1 swings
    // between 15 and -15 degrees, balloon 2 between -15 and 15.
    const float u1 = unitDraw();
    const float v1 = unitDraw();
    balloon1->runAction(swingBetween(30 - 30 * u1, -30 * v1));

    balloon2->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.3), eng::EaseBackOut::create(eng::ScaleTo::create(1, f.X, f.Y))}));
    const float u2 = unitDraw();
    const float v2 = unitDraw();
    balloon2->runAction(swingBetween(-30 + 30 * u2, 30 * v2));
}

eng::SkeletonAnimation* CakeKitchen::lookingChild(eng::Node* layer, const char* json, const char* atlas, eng::Vec2 at,
                                                  float timeScale) {
    const WindowFactors f = WindowFactors::current();
    eng::SkeletonAnimation* child = eng::SkeletonAnimation::createWithFile(json, atlas, 1);
    child->setAnimation(0, "seting_look", true);
    child->setScale(f.X, f.Y);
    child->setTimeScale(timeScale);
    child->setPosition(CakeNodes::at(at));
    layer->addChild(child, 5);
    return child;
}

void CakeKitchen::queueBlink(eng::SkeletonAnimation* child) {
    // All three entries go on track 0, where lookingChild started its loop. The blink plays once,
    // so the looping look has to follow it.
    child->addEmptyAnimation(0, 0);
    child->addAnimation(0, "seting_look_eyeblink", false);
    child->addAnimation(0, "seting_look", true);
}
