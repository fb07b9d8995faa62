/*
 * Places flat sprites, tests taps and builds short rotation, jump and scale actions, keeping no
 * state of its own. A builder only returns its action; nothing moves until the caller runs it on a
 * node. A tap passes through designPoint() and idleHit(), and the action then run makes the prop
 * busy until it ends. Positions and the jump height follow WindowFactors, while angles and times
 * are the same for any window.
 */
#include "Classes/musicalchairs/PartyRoomActions.h"

#include "Classes/core/WindowFactors.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackIn.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/EaseBounceOut.h"
#include "platform/actions/JumpBy.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/director/Director.h"
#include "platform/scene/Sprite.h"

eng::Vec2 PartyRoomActions::at(float x, float y) { return WindowFactors::current().at(x, y); }

eng::Vec2 PartyRoomActions::designPoint(const eng::TouchSet& touches) {
    return eng::Director::instance().convertToGL(touches.front()->getLocationInView());
}

bool PartyRoomActions::isIdle(const eng::Node* node) { return node->numberOfRunningActions() == 0; }

// A node under pulse() is not idle until that endless action is stopped, so it fails here even
// with the point inside its box.
bool PartyRoomActions::idleHit(const eng::Node* node, eng::Vec2 point) {
    return node->boundingBox().containsPoint(point) && isIdle(node);
}

eng::Sprite* PartyRoomActions::flatProp(eng::Node* parent, const char* file, eng::Vec2 anchor, float x, float y,
                                        int z) {
    const WindowFactors f = WindowFactors::current();
    eng::Sprite* s = eng::Sprite::create(file);
    s->setAnchorPoint(anchor);
    s->setPosition(at(x, y));
    // A y scale of 0 leaves the sprite without height, so it stays unseen until something scales
    // it up.
    s->setScale(f.X, 0);
    parent->addChild(s, z);
    return s;
}

eng::Action* PartyRoomActions::lampSwing() {
    // RotateTo takes absolute angles, so the last step ends upright whatever came before. The
    // whole swing lasts 1 + 0.3 + 1 + 2 x 0.2 + 0.2 = 2.9 s.
    return eng::Sequence::create({
        eng::EaseBounceOut::create(eng::RotateTo::create(1, 35)),
        eng::EaseBackOut::create(eng::RotateTo::create(0.3, 40)),
        eng::EaseBackOut::create(eng::RotateTo::create(1, -10)),
        eng::Repeat::create(eng::Sequence::create({eng::RotateTo::create(0.1, 5), eng::RotateTo::create(0.1, -5)}),
                            2),
        eng::EaseBackIn::create(eng::RotateTo::create(0.2, 0)),
    });
}

eng::Action* PartyRoomActions::wobble(float degrees, float outSeconds, float swingSeconds, float backSeconds) {
    return eng::Sequence::create({
        eng::EaseBackOut::create(eng::RotateTo::create(outSeconds, degrees)),
        eng::EaseBackOut::create(eng::RotateTo::create(swingSeconds, -degrees)),
        eng::EaseBackIn::create(eng::RotateTo::create(backSeconds, 0)),
    });
}

eng::Action* PartyRoomActions::tilt(float delay, float degrees, float outSeconds, float backSeconds) {
    // The delay is part of the action, so the node already counts as busy while it waits and
    // isIdle() refuses a second tap.
    return eng::Sequence::create({
        eng::DelayTime::create(delay),
        eng::EaseBackOut::create(eng::RotateTo::create(outSeconds, degrees)),
        eng::EaseBackIn::create(eng::RotateTo::create(backSeconds, 0)),
    });
}

eng::Action* PartyRoomActions::ballBounce() {
    return eng::JumpBy::create(1, eng::Vec2(0, 0), 20 * WindowFactors::current().Y, 3);
}

eng::Action* PartyRoomActions::pulse(float highX, float highY, float lowX, float lowY, float seconds) {
    // The time is per leg: with 0.5 a full cycle takes 1 s. The first leg starts from the scale
    // the node has at that moment.
    return eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(seconds, highX, highY), eng::ScaleTo::create(seconds, lowX, lowY)}));
}
