/*
 * Turns design-unit places and scales into window units and builds the small actions the cake
 * scenes run. Places go through at(), which reads the current window factors on every call, so
 * nothing is cached here, while the pulse scales are used exactly as the caller gives them. The
 * actions come back unstarted, and the caller chooses the node that runs them.
 */
#include "Classes/cake/CakeNodes.h"

#include "Classes/core/WindowFactors.h"
#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"

eng::Vec2 CakeNodes::at(float x, float y) { return WindowFactors::current().at(x, y); }

eng::Sprite* CakeNodes::sprite(eng::Node* parent, const char* file, eng::Vec2 design, eng::Vec2 anchor, int z,
                               float sx, float sy) {
    const WindowFactors f = WindowFactors::current();
    eng::Sprite* s = eng::Sprite::create(file);
    s->setAnchorPoint(anchor);
    s->setPosition(at(design));
    // Later pulses have to return to these same products, or the sprite would settle at another
    // size.
    s->setScale(sx * f.X, sy * f.Y);
    parent->addChild(s, z);
    return s;
}

void CakeNodes::setPicture(eng::Sprite* sprite, const char* file) {
    sprite->setTexture(eng::TextureCache::instance().addImage(file));
}

eng::Animate* CakeNodes::frames(std::initializer_list<const char*> files, float seconds) {
    eng::Animation* animation = eng::Animation::create();
    for (const char* file : files) animation->addSpriteFrameWithFileName(file);
    animation->setDelayPerUnit(seconds);
    return eng::Animate::create(animation);
}

eng::Action* CakeNodes::pulse(float toX, float toY, float backX, float backY, float seconds) {
    return eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(seconds, toX, toY), eng::ScaleTo::create(seconds, backX, backY)}));
}

// Scale and turn share one duration, so both halves end together; a cycle lasts twice `seconds`.
eng::Action* CakeNodes::pulse(float toX, float toY, float backX, float backY, float seconds, float degrees) {
    return eng::RepeatForever::create(eng::Sequence::create(
        {eng::Spawn::create({eng::ScaleTo::create(seconds, toX, toY), eng::RotateTo::create(seconds, degrees)}),
         eng::Spawn::create({eng::ScaleTo::create(seconds, backX, backY), eng::RotateTo::create(seconds, 0)})}));
}

// Stopping the actions of the running node before the delay is over also cancels fn.
eng::Action* CakeNodes::after(float delay, std::function<void()> fn) {
    return eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create(std::move(fn))});
}

// The stop comes first, since a move still running would pull the node back from kParked.
void CakeNodes::park(eng::Node* node) {
    node->stopAllActions();
    node->setPosition(kParked);
}
