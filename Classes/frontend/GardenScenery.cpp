#include "Classes/frontend/GardenScenery.h"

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
    s->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(t1, -degrees), eng::RotateTo::create(t2, degrees)})));
    return s;
}

eng::Sprite* drift(eng::Node* parent, const char* file, eng::Vec2 position, eng::Vec2 first, float t1,
                   eng::Vec2 second, float t2) {
    eng::Sprite* s = still(parent, file, position);
    s->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveTo::create(t1, first), eng::MoveTo::create(t2, second)})));
    return s;
}

eng::Sprite* pulse(eng::Node* parent, const char* file, eng::Vec2 position, float startScale, float t) {
    eng::Sprite* s = still(parent, file, position);
    s->setScale(startScale);
    s->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(t, 1.1f), eng::ScaleTo::create(t, 1.0f)})));
    return s;
}

} // namespace GardenScenery
