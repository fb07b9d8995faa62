/*
 * Plays a timed party scene in which the child's one required step before the completion button is
 * a tap on the door. init builds the room, walks the two hosts in and starts the timers;
 * Door_Indication then sets doorState to waiting, and from then on touchesBegan passes a door tap
 * to openDoor. That tap starts the second chain: Children_In sends the guests through and the
 * hosts after them, Navigate shows the completion button, and RightAction leads to navigate2,
 * which stores the level and leaves. Props answer taps separately through propsReact, which leaves
 * doorState alone.
 */
#include "Classes/musicalchairs/P4_V10_MusicalChair.h"

#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/SpriteEffects.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/musicalchairs/PartyRoomActions.h"
#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Show.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionScene.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <cstdio>

// Both point at children that init adds to the layer, which owns them. Navigate uses the particle
// helper, so init must have run first.
SettingPanel* Setting3 = nullptr;
ParticleSetup* Particle_P4_V10 = nullptr;

namespace {

using PRA = PartyRoomActions;

// The hand is hidden by moving it far outside the window, not by its visible flag, so showing it
// again means giving it a position.
constexpr eng::Vec2 kParked(100000, 100000);
constexpr eng::Vec2 kHandAtDoor(830, 454);
constexpr eng::Vec2 kHandNudged(860, 454);

// Takes the position in design units. The window factors stretch the picture in x and y
// separately, so it keeps matching the points placed on it.
eng::Sprite* roomSprite(eng::Node* parent, const char* file, eng::Vec2 anchor, float x, float y, int z) {
    const WindowFactors f = WindowFactors::current();
    eng::Sprite* s = eng::Sprite::create(file);
    s->setAnchorPoint(anchor);
    s->setPosition(PRA::at(x, y));
    s->setScale(f.X, f.Y);
    parent->addChild(s, z);
    return s;
}

} // namespace

// If the layer cannot be made, the scene is still returned, only empty.
eng::Scene* P4_V10_MusicalChair::scene() {
    eng::Scene* s = eng::Scene::create();
    if (P4_V10_MusicalChair* layer = create()) s->addChild(layer);
    return s;
}

P4_V10_MusicalChair* P4_V10_MusicalChair::create() { return eng::createWith<P4_V10_MusicalChair>(); }

bool P4_V10_MusicalChair::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();
    const eng::Vec2 centre(0.5f, 0.5f);

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P4_V10_MusicalChair");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);

    Setting3 = SettingPanel::create();
    addChild(Setting3, 1000);
    Particle_P4_V10 = ParticleSetup::create();
    addChild(Particle_P4_V10, 999);

    // At equal z the later child is drawn on top, so the door and the two frames, at z 1 like the
    // background, must be added after it. The wall behind the doorway has z 0 and lies behind
    // them.
    background = roomSprite(this, "P4_V10_bg-ipad.png", centre, 512, 384, 1);
    // The two cut-out overlays lie at z 11 and 12, above the guests at 5 to 10, so the guests walk
    // in behind them. They stay hidden until the door has opened.
    doorFrameCut = roomSprite(this, "door_Cut_Bgipad01.png", centre, 512, 384, 11);
    doorFrameCut->setVisible(false);
    doorWall = roomSprite(this, "P3_V10_door_bg.png", eng::Vec2(1, 0.5f), 1024, 443, 0);
    door = roomSprite(this, "v10_door-ani_1.png", centre, 953, 376, 1);
    doorCut = roomSprite(this, "v10_door-ani_Cut.png", centre, 953, 376, 12);
    doorCut->setVisible(false);
    frameDad = PRA::flatProp(this, "P3_V7_frame-dad.png", eng::Vec2(0.5f, 1), 281, 735, 1);
    frameMom = PRA::flatProp(this, "P3_V7_frame-mom.png", eng::Vec2(0.5f, 1), 445, 697, 1);

    BG_Objects();

    // member points at the layer's own field, so one loop can build each child and fill in its
    // field. A negative scaleX mirrors the figure.
    struct Child {
        eng::SkeletonAnimation** member;
        const char* json;
        const char* atlas;
        float scaleX;
        eng::Vec2 start;
        int z;
    };
    // The guests face left and wait off screen on the right for the door.
    const Child children[] = {
        {&hostBoy, "Boy-1-Run.json", "Boy-1-Run.atlas", 0.8f, {-500, 200}, 5},
        {&hostGirl, "Girl-1_Run View.json", "Girl-1_Run View.atlas", 0.8f, {-500, 210}, 5},
        {&guestBoy2, "Boy_2_Run.json", "Boy_2_Run.atlas", -0.8f, {1200, 220}, 10},
        {&guestGirl2, "Girl-2-running.json", "Girl-2-running.atlas", -0.8f, {1200, 220}, 9},
        {&guestBoy3, "Boy-3-Run view.json", "Boy-3-Run view.atlas", -0.8f, {1200, 220}, 8},
        {&guestBoy4, "Boy-4.json", "Boy-4.atlas", -0.8f, {1200, 220}, 7},
        {&guestGirl3, "Girl_3_running.json", "Girl_3_running.atlas", -0.8f, {1200, 220}, 6},
        {&guestGirl4, "Girl-4_running.json", "Girl-4_running.atlas", -0.8f, {1200, 220}, 5},
    };
    for (const Child& c : children) {
        eng::SkeletonAnimation* kid = eng::SkeletonAnimation::createWithFile(c.json, c.atlas, 1);
        *c.member = kid;
        kid->setScale(c.scaleX * f.X, 0.7f * f.Y);
        kid->setPosition(PRA::at(c.start));
        kid->setAnimation(0, "slow_walk_happy", true);
        kid->setTimeScale(0.8f);
        addChild(kid, c.z);
    }
    // The hosts walk in from beyond the left edge for 3 s. The idle starts in the callback,
    // because the walk is a loop and would go on in place after the move ends.
    hostBoy->runAction(eng::Sequence::create(
        {eng::MoveTo::create(3, PRA::at(208, 200)), eng::CallFunc::create([this] { Char_Boy_1_idle(); })}));
    hostGirl->runAction(eng::Sequence::create(
        {eng::MoveTo::create(3, PRA::at(423, 210)), eng::CallFunc::create([this] { Char_Girl_1_idle(); })}));

    hand = eng::Sprite::create("Common_Indication_Hand.png");
    hand->setScale(f.X, f.Y);
    hand->setPosition(kParked);
    addChild(hand, 50);

    scheduleOnce(&P4_V10_MusicalChair::Door_Indication, 4.5f);
    scheduleOnce(&P4_V10_MusicalChair::Entry_Effects, 0.2f);

    completeItem = eng::MenuItemImage::create("Common_complete.png", "Common_complete.png",
                                              [this](eng::Ref* sender) { RightAction(sender); });
    // Scale 0 keeps the button unseen until Navigate runs its pulse.
    completeItem->setScale(0);
    completeMenu = eng::Menu::create({completeItem});
    completeMenu->setPosition(PRA::at(847, 693));
    addChild(completeMenu, 1000, 5556);

    // Touch comes on last: the handlers use the door and the props directly, so these must exist
    // by then.
    setTouchEnabled(true);
    return true;
}

void P4_V10_MusicalChair::BG_Objects() {
    const eng::Vec2 bottom(0.5f, 0);
    lampHolder = PRA::flatProp(this, "P4-V10_lampholder.png", bottom, 151, 234, 2);
    lamp = PRA::flatProp(this, "P4-V10_lamp.png", bottom, 75, 221, 2);
    table = PRA::flatProp(this, "P4-V10_table.png", bottom, 332, 273, 2);
    flower = PRA::flatProp(this, "P4-V10_flower.png", bottom, 272, 427, 2);
    fish = PRA::flatProp(this, "P4-V10_fish.png", bottom, 401, 445, 2);
    snowman = PRA::flatProp(this, "P4-V10_snowman.png", bottom, 339, 448, 2);
    umbrella = PRA::flatProp(this, "P4-V10_umbrella.png", bottom, 459, 296, 3);
}

// Indices 0 to 5 follow the order in which Children_In sends the guests through the door; any
// other index gives nullptr.
eng::SkeletonAnimation* P4_V10_MusicalChair::guestNode(int i) const {
    eng::SkeletonAnimation* const guests[] = {guestBoy2, guestGirl2, guestBoy3, guestBoy4, guestGirl3, guestGirl4};
    return i >= 0 && i < 6 ? guests[i] : nullptr;
}

// ---------------------------------------------------------------- timeline

void P4_V10_MusicalChair::Entry_Effects(float) {
    // The props pop up one after another. This method runs at 0.2 s, so the umbrella, with its
    // delay of 1.5 s, comes at about 1.7 s, before the hosts have arrived.
    const struct {
        eng::Sprite* prop;
        float delay;
    } pops[] = {{frameDad, 0.1f}, {frameMom, 0.2f}, {lampHolder, 0.4f}, {lamp, 0.5f},    {table, 0.7f},
                {flower, 0.9f},   {fish, 1.1f},     {snowman, 1.3f},    {umbrella, 1.5f}};
    for (const auto& p : pops) SpriteEffects::BouncingJelly_Square(p.prop, 0.1f, p.delay);
}

void P4_V10_MusicalChair::Door_Indication(float) {
    const WindowFactors f = WindowFactors::current();
    Sound_Door();
    // This is what makes touchesBegan accept a tap on the door, so the knock, the hand and the
    // door's response all begin together.
    doorState = kDoorWaiting;
    hand->stopAllActions();
    hand->setFlipX(true);
    hand->setScale(0);
    hand->setPosition(PRA::at(kHandAtDoor));
    // One round lasts 2.2 s: 0.2 to grow, two nudges of 0.4 each, 0.2 to shrink and a pause of 1.
    // It repeats until openDoor stops it.
    hand->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::Place::create(PRA::at(kHandAtDoor)),
        eng::ScaleTo::create(0.2, f.X, f.Y),
        eng::Repeat::create(eng::Sequence::create({eng::MoveTo::create(0.2, PRA::at(kHandNudged)),
                                                   eng::MoveTo::create(0.2, PRA::at(kHandAtDoor))}),
                            2),
        eng::ScaleTo::create(0.2, 0),
        eng::DelayTime::create(1),
    })));
}

void P4_V10_MusicalChair::Sound_Door() { eng::AudioEngine::instance().playEffect("v6_tap on the door .mp3"); }

void P4_V10_MusicalChair::openDoor() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // The hint repeats forever, so it must be stopped before the hand is parked; otherwise its
    // next move would bring the hand back.
    hand->stopAllActions();
    hand->setPosition(kParked);
    // Leaving the waiting state makes further door taps do nothing, so the arrival cannot be
    // started twice.
    doorState = kDoorOpened;
    audio.playEffect("v18_tap button.mp3");
    audio.playEffect("v10_DOOR OPEN 1.mp3");

    eng::Animation* frames = eng::Animation::create();
    for (int i = 1; i <= 4; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "v10_door-ani_%d.png", i);
        frames->addSpriteFrameWithFileName(file);
    }
    // Four frames of 0.2 s take 0.8 s. The overlays follow at 1 s and the first guest at 1.5 s, so
    // the door stands open before anyone passes it.
    frames->setDelayPerUnit(0.2f);
    door->runAction(eng::Animate::create(frames));
    for (eng::Sprite* overlay : {doorCut, doorFrameCut})
        overlay->runAction(eng::Sequence::create({eng::DelayTime::create(1), eng::Show::create()}));

    scheduleOnce(&P4_V10_MusicalChair::Children_In, 1.5f);
    // The greeting comes 1 s after Children_In, while the first guest is still on the 2 s walk to
    // x 735.
    scheduleOnce(&P4_V10_MusicalChair::First_Sound, 2.5f);
}

void P4_V10_MusicalChair::Children_In(float) {
    // The guests share one path of 7 s: 2 s in to x 735, 1 s down to y 100 and 4 s out past the
    // left edge. They come in pairs 1 s apart; the last waits 7 s and is gone at 14 s. Their z
    // falls from 10 to 5 in this order, so an earlier guest is drawn in front of a later one.
    const struct {
        eng::SkeletonAnimation* guest;
        float wait;
    } arrivals[] = {{guestBoy2, 0}, {guestGirl2, 1}, {guestBoy3, 3}, {guestBoy4, 4}, {guestGirl3, 6}, {guestGirl4, 7}};
    for (const auto& a : arrivals) {
        a.guest->runAction(eng::Sequence::create({
            eng::DelayTime::create(a.wait),
            eng::MoveTo::create(2, PRA::at(735, 220)),
            eng::MoveTo::create(1, PRA::at(735, 100)),
            eng::MoveTo::create(4, PRA::at(-500, 100)),
        }));
    }
    // The hosts set off at 13 s, 1 s before the last guest's path ends, and are gone at 16 s. The
    // turn sits between the wait and the move, so they do not face left while still waiting.
    hostBoy->runAction(eng::Sequence::create({eng::DelayTime::create(13),
                                              eng::CallFunc::create([this] { Char_Boy_1_Walk_Slow(); }),
                                              eng::MoveTo::create(3, PRA::at(-500, 200))}));
    hostGirl->runAction(eng::Sequence::create({eng::DelayTime::create(13),
                                               eng::CallFunc::create([this] { Char_Girl_1_Walk_Slow(); }),
                                               eng::MoveTo::create(3, PRA::at(-500, 210))}));
    // Counted from Children_In, so the button appears 16.5 s after the door tap, during the last
    // second of the hosts' walk.
    scheduleOnce(&P4_V10_MusicalChair::Navigate, 15);
}

void P4_V10_MusicalChair::First_Sound(float) {
    eng::AudioEngine::instance().playEffect("v6_aww my friends are here .mp3");
}

void P4_V10_MusicalChair::Navigate(float) {
    const WindowFactors f = WindowFactors::current();
    Particle_P4_V10->ResetParticle(true, eng::Vec2(512, 800), 0);
    // The average factor serves both axes, so the button keeps its proportions whatever the
    // window's shape.
    completeItem->runAction(PRA::pulse(1.1f * f.avg(), 1.1f * f.avg(), f.avg(), f.avg(), 0.2f));
}

void P4_V10_MusicalChair::RightAction(eng::Ref*) {
    eng::AudioEngine::instance().playEffect("V7_next tap button.mp3");
    // Ends the pulse, so the button holds still until the scene changes.
    completeItem->stopAllActions();
    // A second tap within the 0.2 s finds the one-shot pending and keeps its
    // time, so the level is left once.
    scheduleOnce(&P4_V10_MusicalChair::navigate2, 0.2f);
}

void P4_V10_MusicalChair::navigate2(float) {
    eng::UserSettings& settings = eng::UserSettings::instance();
    // Stored and flushed before the scene is replaced, so the level counts as done even if the app
    // is closed during the 1 s fade.
    settings.setBool("Level_7_Status", true);
    settings.flush();
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1, QuintalooLevel::scene()));
}

// ---------------------------------------------------------------- hosts

void P4_V10_MusicalChair::Char_Boy_1_idle() {
    // Clearing the track drops the looping walk at once, so the idle is not queued behind it.
    hostBoy->clearTrack(0);
    hostBoy->addEmptyAnimation(0, 0, 0);
    hostBoy->addAnimation(0, "Idle", true, 0);
    hostBoy->setTimeScale(0.8f);
    schedule(&P4_V10_MusicalChair::char_Boy_1_Eye_Blink, 2);
}

void P4_V10_MusicalChair::Char_Girl_1_idle() {
    hostGirl->addEmptyAnimation(0, 0, 0);
    hostGirl->addAnimation(0, "Idle_happy", true, 0);
    hostGirl->setTimeScale(0.8f);
    // Her blink comes every 3 s and the boy's every 2 s, so the two fall together only about every
    // 6 s.
    schedule(&P4_V10_MusicalChair::char_Girl_1_Eye_Blink, 3);
}

void P4_V10_MusicalChair::char_Boy_1_Eye_Blink(float) {
    hostBoy->addEmptyAnimation(0, 0, 0);
    // The blink plays once and the looping idle is queued behind it, so the track has a loop to
    // return to until the next call.
    hostBoy->addAnimation(0, "Idle_Eyeblink", false, 0);
    hostBoy->addAnimation(0, "Idle", true, 0);
    hostBoy->setTimeScale(0.8f);
}

void P4_V10_MusicalChair::char_Girl_1_Eye_Blink(float) {
    hostGirl->addEmptyAnimation(0, 0, 0);
    hostGirl->addAnimation(0, "Idle_happy_Eyeblink", false, 0);
    hostGirl->addAnimation(0, "Idle_happy", true, 0);
    hostGirl->setTimeScale(0.8f);
}

void P4_V10_MusicalChair::Char_Boy_1_Walk_Slow() {
    // The negative x scale turns him to the left, the way he leaves. Only x is set, so the height
    // given in init stays.
    hostBoy->setScaleX(-0.8f * WindowFactors::current().X);
    hostBoy->addEmptyAnimation(0, 0, 0);
    hostBoy->addAnimation(0, "slow_walk_happy", true, 0);
    hostBoy->setTimeScale(0.8f);
    // Without this the next blink would queue the idle behind the walk.
    unschedule(&P4_V10_MusicalChair::char_Boy_1_Eye_Blink);
}

void P4_V10_MusicalChair::Char_Girl_1_Walk_Slow() {
    hostGirl->setScaleX(-0.8f * WindowFactors::current().X);
    hostGirl->addEmptyAnimation(0, 0, 0);
    hostGirl->addAnimation(0, "slow_walk_happy", true, 0);
    hostGirl->setTimeScale(0.8f);
    // The hosts have separate blink timers, so each walk has to cancel its own.
    unschedule(&P4_V10_MusicalChair::char_Girl_1_Eye_Blink);
}

// ---------------------------------------------------------------- touches

bool P4_V10_MusicalChair::propsReact(eng::Vec2 p) {
    // Replaces whatever the sprite is running, so a new movement does not add to an old one.
    auto restart = [](eng::Sprite* s, eng::Action* a) {
        s->stopAllActions();
        s->runAction(a);
    };
    // The branches are tried in order and the first match takes the tap, so one touch starts at
    // most one reaction. The holder also needs the lamp to be idle, because its reaction moves
    // both; otherwise the tap falls through to the tests below.
    if (lampHolder->boundingBox().containsPoint(p) && PRA::isIdle(lampHolder) && PRA::isIdle(lamp)) {
        // The holder knocks the lamp, which swings a moment later.
        lampHolder->runAction(PRA::tilt(0, -25, 0.5f, 0.5f));
        lamp->runAction(PRA::tilt(0.3f, -30, 1.0f, 0.5f));
    } else if (PRA::idleHit(lamp, p)) {
        lamp->stopAllActions();
        // Set upright first, so the swing starts from 0 whatever angle the lamp was left at.
        lamp->setRotation(0);
        lamp->runAction(PRA::lampSwing());
    } else if (PRA::idleHit(frameDad, p)) {
        frameDad->runAction(PRA::frameWobble());
    } else if (PRA::idleHit(frameMom, p)) {
        frameMom->runAction(PRA::frameWobble());
    } else if (PRA::idleHit(flower, p)) {
        restart(flower, PRA::tilt(0, -15, 1, 0.5f));
    } else if (PRA::idleHit(fish, p)) {
        restart(fish, PRA::tilt(0, 15, 1, 0.5f));
    } else if (snowman->boundingBox().containsPoint(p) && PRA::isIdle(snowman) && PRA::isIdle(flower) &&
               PRA::isIdle(fish)) {
        // The snowman nudges the fish, the fish the flower.
        restart(snowman, PRA::wobble(10, 0.5f, 0.5f, 0.5f));
        // The test above asks for the fish and the flower to be idle too, because restart would
        // cut short a tilt they were still in.
        restart(fish, PRA::tilt(0.4f, 15, 1, 0.5f));
        restart(flower, PRA::tilt(0.8f, -15, 1, 0.5f));
    } else if (PRA::idleHit(umbrella, p)) {
        restart(umbrella, PRA::tilt(0, 10, 1, 0.5f));
    } else {
        return false;
    }
    return true;
}

void P4_V10_MusicalChair::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = PRA::designPoint(touches);
    // The result is not used: the door is tested as well, so one touch can move a prop and open
    // the door.
    propsReact(touchPoint);
    // Until the hint has come at 4.5 s, and again after the first accepted tap, doorState is not
    // waiting and the door ignores taps.
    if (doorState == kDoorWaiting && door->boundingBox().containsPoint(touchPoint)) openDoor();
}

void P4_V10_MusicalChair::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = PRA::designPoint(touches);
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void P4_V10_MusicalChair::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    // Nothing in this scene is dragged, so a lifted finger has nothing to put back.
    touchPoint = PRA::designPoint(touches);
}

void P4_V10_MusicalChair::keyBackClicked() {
    // Stops a voice or sound still playing, which could otherwise run on over the level map.
    // Unlike navigate2, this way out stores nothing and has no fade.
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
