/*
 * Builds looping scenery from one base step: the moving helpers first place a sprite with still,
 * then run an endless two-step action on it. garden calls these helpers with fixed positions and
 * timings.
 */
#include "Classes/frontend/GardenScenery.h"

#include "Classes/core/GameState.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/scene/Sprite.h"

namespace GardenScenery {

eng::Sprite* still(eng::Node* parent, const char* file, eng::Vec2 position) {
    eng::Sprite* s = eng::Sprite::create(file);
    s->setPosition(position);
    parent->addChild(s);
    return s;
}

eng::Sprite* sway(eng::Node* parent, const char* file, eng::Vec2 position, eng::Vec2 anchor, float degrees, float t1,
                  float t2) {
    eng::Sprite* s = still(parent, file, position);
    s->setAnchorPoint(anchor);
    // The angles are absolute, so only the first swing is a half one: with degrees 2 the sprite
    // goes from 0 to -2, then between -2 and 2.
    s->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(t1, -degrees), eng::RotateTo::create(t2, degrees)})));
    return s;
}

eng::Sprite* drift(eng::Node* parent, const char* file, eng::Vec2 position, eng::Vec2 first, float t1,
                   eng::Vec2 second, float t2) {
    eng::Sprite* s = still(parent, file, position);
    // The start position counts only once, as later rounds begin where `second` left the sprite:
    // the first cloud starts at x -200 but comes back only to -100.
    s->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveTo::create(t1, first), eng::MoveTo::create(t2, second)})));
    return s;
}

eng::Sprite* pulse(eng::Node* parent, const char* file, eng::Vec2 position, float startScale, float t) {
    eng::Sprite* s = still(parent, file, position);
    s->setScale(startScale);
    // startScale likewise matters only until the first step ends; from then on the scale runs
    // between 1.1 and 1.0.
    s->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(t, 1.1f), eng::ScaleTo::create(t, 1.0f)})));
    return s;
}

void garden(eng::Node* parent) {
    using eng::Vec2;
    drift(parent, "cloud.png", Vec2(-200, 678), Vec2(1200, 678), 17, Vec2(-100, 678), 20);
    drift(parent, "cloud.png", Vec2(1200, 578), Vec2(-200, 578), 14, Vec2(1200, 578), 17);
    sway(parent, "bg_tree2.png", Vec2(49, 430), Vec2(0.5f, 0.3f), 2, 3, 3);
    sway(parent, "bg_tree2.png", Vec2(740, 430), Vec2(0.5f, 0.3f), 2, 4, 4);
    sway(parent, "bg_tree.png", Vec2(323, 440), Vec2(0.5f, 0.3f), 1, 2, 2);
    sway(parent, "bg_tree.png", Vec2(977, 430), Vec2(0.5f, 0.3f), 2, 3, 3);
    still(parent, "tree-2.png", Vec2(20, 720));
    still(parent, "tree123.png", Vec2(925, 708));
    // The anchor on the top edge makes this prop swing as if hung, while the trees pivot at 0.3 of
    // their height.
    sway(parent, "dacoration.png", Vec2(514, 780), Vec2(0.5f, 1.0f), 1, 3, 3);
    pulse(parent, "flower.png", Vec2(792, 389), ScaleingRatio_Btn, 1.1f);
}

} // namespace GardenScenery
