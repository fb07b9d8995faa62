/*
 * Builds the room's props from one table and animates them on pop-up and on tap. The Prop value
 * indexes both the table and props_, so a prop's row and its sprite share one number. build fills
 * props_ and has to run before popUp, which passes the pointers on untested; tap skips null
 * entries. tap hands the first idle hit to react, and a prop's running actions are the sole record
 * that it is busy.
 */
#include "Classes/passtheparcel/LivingRoomScenery.h"

#include "Classes/core/SpriteEffects.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/passtheparcel/ParcelSceneSupport.h"
#include "platform/actions/EaseBackIn.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/EaseBounceOut.h"
#include "platform/actions/JumpBy.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/scene/Sprite.h"

namespace {

// Positions are design units, scaled by the window factors in build. An anchor of (0.5, 0) makes
// the flat prop grow up from its lower edge, while (0.5, 0.5) opens it from its middle. Props with
// the same popDelay rise together, such as the three frames at 0.6 s.
struct PropSpec {
    const char* file;
    eng::Vec2 position;
    eng::Vec2 anchor;
    int z;
    float popDelay;
};

// Indexed by LivingRoomScenery::Prop.
constexpr PropSpec kProps[LivingRoomScenery::kPropCount] = {
    {"P5_V13_other_sofa.png", {499, 381}, {0.5f, 0.5f}, 1, 0.1f},
    {"P5_V13_other_lamp.png", {743, 359}, {0.5f, 0}, 3, 0.2f},
    {"P5_V13_other_bag.png", {155, 549}, {0.5f, 0}, 1, 0.8f},
    {"P5_V13_other_tv.png", {136, 306}, {0.5f, 0}, 1, 0.3f},
    {"P4_V11_football.png", {786, 328}, {0.5f, 0.5f}, 1, 0.4f},
    {"P5_V13_other_toys-table.png", {870, 284}, {0.5f, 0}, 1, 0.5f},
    {"P5_V13_other_frame-ded.png", {299, 618}, {0.5f, 0}, 1, 0.6f},
    {"P5_V13_other_frame-mom.png", {247, 535}, {0.5f, 0}, 1, 0.6f},
    {"P5_V13_other_frame-side.png", {31, 586}, {0.5f, 0}, 1, 0.6f},
    {"P5_V13_other_beg.png", {842, 689}, {0.5f, 0}, 1, 0.7f},
    {"P5_V13_other_toy.png", {912, 689}, {0.5f, 0}, 1, 0.7f},
    {"P5_V13_other_cap01.png", {758, 604}, {0.5f, 0}, 1, 0.8f},
    {"P5_V13_other_cap02.png", {799, 604}, {0.5f, 0}, 1, 0.8f},
    {"P5_V13_other_cap03.png", {846, 604}, {0.5f, 0}, 1, 0.8f},
};

using P = LivingRoomScenery::Prop;
// Where boxes overlap, the earlier entry wins the tap. Bag is left out of both orders, so a tap on
// it falls through to the others.
constexpr P kIntroOrder[] = {P::Lamp,      P::Sofa,  P::Football, P::Tv,    P::FrameDed, P::FrameMom, P::FrameSide,
                             P::ToysTable, P::Cap01, P::Cap02,    P::Cap03, P::Beg,      P::Toy};
// Differs from the intro order in one move: FrameMom comes before Sofa, so it wins where their
// boxes overlap.
constexpr P kPassingOrder[] = {P::Lamp,      P::FrameMom, P::Sofa,  P::Football, P::Tv,  P::FrameDed, P::FrameSide,
                               P::ToysTable, P::Cap01,    P::Cap02, P::Cap03,    P::Beg, P::Toy};

constexpr float kJellyStep = 0.1f;

} // namespace

std::span<const LivingRoomScenery::Prop> LivingRoomScenery::introOrder() { return kIntroOrder; }
std::span<const LivingRoomScenery::Prop> LivingRoomScenery::passingOrder() { return kPassingOrder; }

// The pointers in props_ are borrowed from the parent, so they hold while it keeps the children. A
// second call would add a second set and lose track of the first.
void LivingRoomScenery::build(eng::Node* parent, int footballZ) {
    const WindowFactors f = WindowFactors::current();
    for (int i = 0; i < kPropCount; ++i) {
        const PropSpec& spec = kProps[i];
        eng::Sprite* s = eng::Sprite::create(spec.file);
        s->setAnchorPoint(spec.anchor);
        s->setPosition(spec.position.x * f.X, spec.position.y * f.Y);
        s->setScale(f.X, 0);
        // The football's z comes from the caller and overrides the 1 in its table row.
        parent->addChild(s, i == Football ? footballZ : spec.z);
        props_[i] = s;
    }
}

void LivingRoomScenery::popUp() const {
    for (int i = 0; i < kPropCount; ++i) SpriteEffects::BouncingJelly_Square(props_[i], kJellyStep, kProps[i].popDelay);
}

bool LivingRoomScenery::tap(eng::Vec2 point, std::span<const Prop> order) const {
    for (Prop which : order) {
        eng::Sprite* s = props_[which];
        // The idle test keeps a second reaction from being stacked on a running one, which would
        // disturb the scale or angle it ends on.
        if (!s || !s->boundingBox().containsPoint(point) || s->numberOfRunningActions() != 0) continue;
        react(which);
        return true;
    }
    return false;
}

void LivingRoomScenery::react(Prop which) const {
    eng::Sprite* s = props_[which];
    const WindowFactors f = WindowFactors::current();
    auto click = [] { eng::AudioEngine::instance().playEffect("other button.mp3"); };
    switch (which) {
    case Lamp:
        click();
        s->stopAllActions();
        s->setRotation(0);
        // The swing lasts 2.9 s (1 + 0.3 + 1 + 2 x 0.2 + 0.2) and ends at angle 0, so the next one
        // starts upright. Until then the lamp fails the idle test in tap.
        s->runAction(eng::Sequence::create(
            {eng::EaseBounceOut::create(eng::RotateTo::create(1, 35)),
             eng::EaseBackOut::create(eng::RotateTo::create(0.3, 40)),
             eng::EaseBackOut::create(eng::RotateTo::create(1, -10)),
             eng::Repeat::create(eng::Sequence::create({eng::RotateTo::create(0.1, 5), eng::RotateTo::create(0.1, -5)}),
                                 2),
             eng::EaseBackIn::create(eng::RotateTo::create(0.2, 0))}));
        break;
    case Sofa:
    case Tv:
        click();
        SpriteEffects::BouncingJelly_Square(s, kJellyStep, 0);
        break;
    case Football:
        click();
        // A jump by (0, 0) hops three times in 1 s and lands where it began, so repeated taps
        // don't shift the ball.
        s->runAction(eng::JumpBy::create(1, eng::Vec2(0, 0), 20 * f.Y, 3));
        break;
    case FrameDed:
    case FrameMom:
    case FrameSide:
        click();
        s->runAction(eng::Sequence::create({eng::EaseBackOut::create(eng::RotateTo::create(0.2, 10)),
                                            eng::EaseBackOut::create(eng::RotateTo::create(0.4, -10)),
                                            eng::EaseBackIn::create(eng::RotateTo::create(0.2, 0))}));
        break;
    case ToysTable:
    case Cap01:
    case Cap02:
    case Cap03:
    case Beg:
    case Toy:
        SpriteEffects::BouncingJelly_Square(s, kJellyStep, 0);
        break;
    // Listed instead of a default, so a compiler can warn when a new prop has no case.
    case Bag:
    case kPropCount:
        break;
    }
}
