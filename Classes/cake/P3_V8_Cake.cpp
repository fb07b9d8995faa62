/*
 * Runs the kitchen layer as a switchboard between two helpers, mixingPart and ovenPart, which hold
 * a reference to it and use its sounds, touch locks and carried item. init builds the nodes up
 * front and starts a chain of one-shot timers; Start_View later hands control to the mixing half,
 * and the first accepted tap in RightAction leads to the oven half. A press is offered to the
 * halves, a pick-up stores carriedItem through startCarrying, and from then on moves and lifts are
 * routed by that number. nextState decides what a tap on the completion button means.
 */
#include "Classes/cake/P3_V8_Cake.h"

#include "Classes/cake/CakeBakingClock.h"
#include "Classes/cake/CakeNodes.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "platform/actions/ScaleTo.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionScene.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "platform/skeleton/SkeletonAnimation.h"

// init fills both pointers. The nodes are children of the layer, so the pointers may be used only
// while that layer lives.
SettingPanel* Setting1 = nullptr;
ParticleSetup* Particle_P3_V8 = nullptr;

namespace {
using N = CakeNodes;
} // namespace

// When create gives null the scene is still returned, only empty.
eng::Scene* P3_V8_Cake::scene() {
    eng::Scene* s = eng::Scene::create();
    if (P3_V8_Cake* layer = create()) s->addChild(layer);
    return s;
}

P3_V8_Cake* P3_V8_Cake::create() { return eng::createWith<P3_V8_Cake>(); }

// Numbers count from 1 and the table from 0, so 6 gives lines[5], the baking time line. The upper
// bound 17 is written out by hand and has to follow the table's length.
const char* P3_V8_Cake::vocalFile(int number) {
    static const char* const lines[] = {
        "ph3_put some chocolate powder.mp3",
        "ph3_now add sugar to it.mp3",
        "ph3_pore some water in it.mp3",
        "ph3_stir it well.mp3",
        "ph3_pore the mixture in the baking dish.mp3",
        "ph3_aha it's baking time.mp3",
        "ph3_open the oven.mp3",
        "ph3_out the mixture in the oven.mp3",
        "ph3_close the door.mp3",
        "ph3_set the tamperature.mp3",
        "ph3_awitch on the oven.mp3",
        "ph3_leave it for sometime.mp3",
        "ph3_wow the cake is ready.mp3",
        "ph3_open the oven and take out  the cake.mp3",
        "ph3_place it on the stand.mp3",
        "ph3_i'm very exited.mp3",
        "V8_switch of the oven.mp3",
    };
    return number >= 1 && number <= 17 ? lines[number - 1] : nullptr;
}

const char* P3_V8_Cake::sfxFile(int number) {
    static const char* const effects[] = {
        "v8_sfx_chocolate pour in bowl.mp3", "v8_sfx_sugar powder pour.mp3",
        "v8_sfx_Water pour in bowl.mp3",     "v8_sfx_mixer sound.mp3",
        "v8_sfx_cake mixture pour in plate.mp3",
    };
    return number >= 1 && number <= 5 ? effects[number - 1] : nullptr;
}

bool P3_V8_Cake::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P3_V8_Cake");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    Setting1 = SettingPanel::create();
    addChild(Setting1, 1000);
    // pop and Part_2_Complete use this helper without a null check, so it has to exist before
    // either can run.
    Particle_P3_V8 = ParticleSetup::create();
    addChild(Particle_P3_V8, 999);

    scenery.build(this, {364, 413}, {700, 413});
    boy = CakeKitchen::lookingChild(this, "Boy-1-Run.json", "Boy-1-Run.atlas", {372, 223}, 0.5f);
    girl = CakeKitchen::lookingChild(this, "Girl-1_Run View.json", "Girl-1_Run View.atlas", {706, 226}, 0.8f);

    mixingPart.Create_Mixer_Tool();
    ovenPart.Create_Part_2();

    dropCircle = N::sprite(this, "Common_Indication_Circle.png", {0, 0}, N::kCentre, 100);
    dropCircle->setScale(f.avg());
    // Parked until startCarrying moves it to a target, so the circle shows only during a carry.
    dropCircle->setPosition(N::kParked);

    nextItem = eng::MenuItemImage::create("Common_complete.png", "Common_complete.png",
                                          [this](eng::Ref* sender) { RightAction(sender); });
    nextItem->setScale(0);
    nextMenu = eng::Menu::create({nextItem});
    nextMenu->setPosition(N::at(847, 693));
    addChild(nextMenu, 1000, kCompleteTag);

    // Start_View follows 2 s after Entry_Effects, so at 1 + 2 = 3 s touch comes on, the same
    // moment as the first voice line requested below.
    scheduleOnce(&P3_V8_Cake::Entry_Effects, 1.0f);
    schedule(&P3_V8_Cake::char_Boy_1_Eye_Blink, 3.0f);
    schedule(&P3_V8_Cake::char_Girl_1_Eye_Blink, 2.5f);

    Create_Clock();

    vocalAfter(1, 3);
    setTouchEnabled(false);
    return true;
}

void P3_V8_Cake::Create_Clock() {
    clockLayer = CakeBakingClock::create();
    // Level 500 puts the clock above the drop circle (100) but below the particles (999) and the
    // completion menu (1000).
    addChild(clockLayer, 500);
}

void P3_V8_Cake::Entry_Effects(float) {
    scenery.Pop_In_Balloons();
    mixingPart.Slide_In();
    scheduleOnce(&P3_V8_Cake::Start_View, 2.0f);
}

void P3_V8_Cake::Start_View(float) {
    setTouchEnabled(true);
    mixingPart.Start();
}

void P3_V8_Cake::Touch_On(float) { setTouchEnabled(true); }

void P3_V8_Cake::lockTouch(float seconds) {
    setTouchEnabled(false);
    scheduleOnce(&P3_V8_Cake::Touch_On, seconds);
}

void P3_V8_Cake::char_Boy_1_Eye_Blink(float) { CakeKitchen::queueBlink(boy); }
void P3_V8_Cake::char_Girl_1_Eye_Blink(float) { CakeKitchen::queueBlink(girl); }

void P3_V8_Cake::Vocal(int number) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // 0 means that no line has been started yet. An unknown number still cuts the current line but
    // leaves voiceId as it was.
    if (voiceId != 0) audio.stopEffect(voiceId);
    if (const char* file = vocalFile(number)) voiceId = audio.playEffect(file);
}

void P3_V8_Cake::SFX(int number) {
    const char* file = sfxFile(number);
    if (!file) return;
    const unsigned id = eng::AudioEngine::instance().playEffect(file);
    // Only the mixer's id is kept, because stopMixerSound has to end that effect early; the others
    // simply play out.
    if (number == 4) mixerSoundId = id;
}

void P3_V8_Cake::stopMixerSound() { eng::AudioEngine::instance().stopEffect(mixerSoundId); }

void P3_V8_Cake::vocalAfter(int number, float delay) {
    // Each call is an action of its own with its number captured by value, so several lines can
    // wait at once with different delays.
    runAction(N::after(delay, [this, number] { Vocal(number); }));
}

void P3_V8_Cake::sfxAfter(int number, float delay) {
    runAction(N::after(delay, [this, number] { SFX(number); }));
}

void P3_V8_Cake::pop(eng::Vec2 design, float delay) { Particle_P3_V8->ResetParticle(false, design, delay); }

// Relies on touchesBegan having stored lastFinger before the halves are asked; that finger becomes
// the one whose moves and lift count. The circle's old pulse is stopped first, so that two pulses
// never work on its scale together.
void P3_V8_Cake::startCarrying(int item, eng::Vec2 circleAt, float step) {
    const WindowFactors f = WindowFactors::current();
    eng::AudioEngine::instance().playEffect("v8_sfx_put tap button.mp3");
    carriedItem = item;
    carryingFinger = lastFinger;
    dropCircle->stopAllActions();
    dropCircle->setPosition(N::at(circleAt));
    dropCircle->runAction(N::pulse(1.1f * f.avg(), 1.1f * f.avg(), f.avg(), f.avg(), step));
}

void P3_V8_Cake::stopCarrying() {
    carriedItem = kNothing;
    carryingFinger = -1;
    N::park(dropCircle);
}

void P3_V8_Cake::Part_1_Complete(float) {
    const WindowFactors f = WindowFactors::current();
    // Without this stage RightAction would play its sound and do nothing more. The pulse is also
    // what brings the button up from scale 0.
    nextState = kMixingDone;
    nextItem->runAction(N::pulse(1.1f * f.avg(), 1.1f * f.avg(), f.avg(), f.avg(), 0.2f));
}

void P3_V8_Cake::Part_2_Complete(float) {
    const WindowFactors f = WindowFactors::current();
    nextState = kBakingDone;
    eng::UserSettings& settings = eng::UserSettings::instance();
    settings.setBool("Level_5_Status", true);
    // Flushed here and not on the button tap, so the progress is kept even if the player leaves
    // with the back key.
    settings.flush();
    Particle_P3_V8->ResetParticle(true, eng::Vec2(512, 800), 0);
    nextItem->runAction(N::pulse(1.1f * f.avg(), 1.1f * f.avg(), f.avg(), f.avg(), 0.2f));
}

void P3_V8_Cake::RightAction(eng::Ref*) {
    eng::AudioEngine::instance().playEffect("V7_next tap button.mp3");
    switch (nextState) {
    case kMixingDone:
        // The stage moves on at once, so a second tap during the 0.2 s shrink falls into the
        // default case and cannot start part two twice.
        nextState = kBakingRuns;
        nextItem->stopAllActions();
        // Back to scale 0, where it cannot be hit until Part_2_Complete pulses it again.
        nextItem->runAction(eng::ScaleTo::create(0.2, 0));
        Part_1_Out();
        scheduleOnce(&P3_V8_Cake::Part_2_In, 1.1f);
        break;
    case kBakingDone:
        // It keeps its size; a second tap before the fade navigates once.
        nextItem->stopAllActions();
        scheduleOnce(&P3_V8_Cake::Navigation, 0.2f);
        break;
    default: break;
    }
}

void P3_V8_Cake::Part_1_Out() { mixingPart.Part_1_Out(); }

void P3_V8_Cake::Part_2_In(float) {
    Vocal(6);
    vocalAfter(7, 2.5f);
    ovenPart.Come_In();
    scheduleOnce(&P3_V8_Cake::Start_Part_2, 4.0f);
}

void P3_V8_Cake::Start_Part_2(float) { ovenPart.Start(); }

void P3_V8_Cake::Navigation(float) {
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1.0, QuintalooLevel::scene()));
}

// For example, if finger 1 carries the sugar and a set holds only finger 0, the result is null and
// the callers drop the event; a set with both gives finger 1, whatever its place in the set.
eng::Touch* P3_V8_Cake::touchOfInterest(const eng::TouchSet& touches) const {
    if (touches.empty()) return nullptr;
    if (carriedItem == kNothing) return touches.front();
    for (eng::Touch* t : touches)
        if (t->getID() == carryingFinger) return t;
    return nullptr;
}

// Stored in the layer's own coordinates, which are what both halves receive.
void P3_V8_Cake::recordTouch(eng::Touch* touch) { touchPoint = convertToNodeSpace(touch->getLocation()); }

void P3_V8_Cake::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    // A new finger goes through the tests even while an item is carried, so
    // a lift the host never sent cannot leave the item stuck: the item is
    // still armed where the lost finger left it and can be picked up again.
    eng::Touch* touch = touches.front();
    // Must come before pickUp, since startCarrying copies this id into carryingFinger.
    lastFinger = touch->getID();
    recordTouch(touch);
    // The mixing half is asked first; the oven sees the press only when nothing was picked up
    // there.
    if (mixingPart.pickUp(touchPoint)) return;
    ovenPart.touch(touchPoint);
}

void P3_V8_Cake::touchesMoved(const eng::TouchSet& touches) {
    eng::Touch* touch = touchOfInterest(touches);
    if (!touch) return;
    recordTouch(touch);
    // Items 1 to 5 belong to mixing and 6 to 8 to the oven, so the order of the Carried values
    // matters here and in release. With kNothing neither branch runs and the move is only
    // recorded.
    if (carriedItem >= kChocolate && carriedItem <= kBatter)
        mixingPart.dragTo(carriedItem, touchPoint);
    else if (carriedItem >= kDishIn && carriedItem <= kCake)
        ovenPart.dragTo(carriedItem, touchPoint);
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void P3_V8_Cake::release() {
    // Copied first because stopCarrying resets carriedItem. The half that handles the drop
    // therefore finds nothing carried and the circle already parked.
    const int item = carriedItem;
    if (item == kNothing) return;
    stopCarrying();
    if (item <= kBatter)
        mixingPart.release(item);
    else
        ovenPart.release(item);
}

void P3_V8_Cake::touchesEnded(const eng::TouchSet& touches) {
    eng::Touch* touch = touchOfInterest(touches);
    if (!touch) return;
    // The lift point is stored before release, so touchPoint is up to date when the half decides
    // about the drop.
    recordTouch(touch);
    release();
}

void P3_V8_Cake::touchesCancelled(const eng::TouchSet& touches) {
    eng::Touch* touch = touchOfInterest(touches);
    if (!touch) return;
    recordTouch(touch);
    release();
}

void P3_V8_Cake::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
