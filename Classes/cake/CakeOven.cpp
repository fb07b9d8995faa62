/*
 * Drives the baking part through one integer, ovenState, which touch(), drop() and Oven_Done()
 * move forward. A tap either acts at once or, on the dish or the cake, starts a carry through the
 * kitchen; dragTo() then follows the finger and calls drop() on contact, while release() restores
 * the pick-up place and leaves the state alone. Create_Part_2() has to run before the other
 * methods, which use its sprites unchecked, and Start() sets the state that the first tap needs.
 * Pulses repeat until stopped, so a step ends the old one before the sprite is moved or animated
 * again.
 */
#include "Classes/cake/CakeOven.h"

#include "Classes/cake/CakeBakingClock.h"
#include "Classes/cake/CakeNodes.h"
#include "Classes/cake/P3_V8_Cake.h"
#include "Classes/core/WindowFactors.h"
#include "platform/actions/Animate.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/Hide.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Show.h"
#include "platform/actions/Spawn.h"
#include "platform/audio/AudioEngine.h"
#include "platform/scene/Sprite.h"

namespace {

using N = CakeNodes;

// Half a pulse: 0.5 s out and 0.5 s back make a cycle of 1 s. The same figure is handed to
// startCarrying().
constexpr float kPulseStep = 0.5f;
// Shared by the baking timer and the touch lock, which must stay equal for both to end together.
constexpr float kBakingSeconds = 3.0f;
const char* const kOpenSound = "v8_sfx_Oven open.mp3";
const char* const kCloseSound = "v8_sfx_Oven close.mp3";
const char* const kSwitchSound = "v8_sfx_Oven on off.mp3";
const char* const kKnobSound = "v8_sfx_Oven button turn.mp3";

// These places are design units and pass through N::at() before a sprite or a move uses them.
const eng::Vec2 kOvenAt(805, 135);
const eng::Vec2 kTimerAt(947.5f, 386.5f);
const eng::Vec2 kTemperatureAt(956, 300);
const eng::Vec2 kPowerAt(923, 220);
const eng::Vec2 kCounterDishAt(431, 187);
const eng::Vec2 kStandAt(145, 178);
const eng::Vec2 kCakeAt(432, 218);
const eng::Vec2 kDishInOvenAt(765, 244);
const eng::Vec2 kCakeOnStandAt(145, 270);

// The shift is applied in design units, before the window factors: an x of 805 with dx 1000 gives
// 1805.
eng::Vec2 shifted(eng::Vec2 p, float dx) { return {p.x + dx, p.y}; }

void play(const char* file) { eng::AudioEngine::instance().playEffect(file); }

} // namespace

void CakeOven::Create_Part_2() {
    eng::Node* layer = &kitchen;
    const WindowFactors f = WindowFactors::current();
    // The oven group is drawn at the uniform scale avg, the rest at (X, Y).
    auto ovenPart = [&](const char* file, eng::Vec2 place, eng::Vec2 anchor, int z) {
        eng::Sprite* s = N::sprite(layer, file, shifted(place, 1000), anchor, z);
        // Replaces the (X, Y) scale that N::sprite() has just set; the place keeps the separate
        // factors.
        s->setScale(f.avg());
        return s;
    };
    oven = ovenPart("P3_V8_oven.png", kOvenAt, N::kBottomCentre, 11);
    // The gap between z 11 for the oven and z 13 for its window leaves 12 for the dish, which then
    // shows in front of the oven and behind the door.
    ovenWindow = ovenPart("P3_V8_oven_Win_ani1.png", kOvenAt, N::kBottomCentre, 13);
    timerKnob = ovenPart("P3_V8_Oven_button01.png", kTimerAt, N::kCentre, 11);
    timerKnob->setRotation(-20);
    temperatureKnob = ovenPart("P3_V8_Oven_button01.png", kTemperatureAt, N::kCentre, 11);
    temperatureKnob->setRotation(-10);
    powerButton = ovenPart("P3_V8_Oven_off_button.png", kPowerAt, N::kCentre, 11);
    ovenDish = N::sprite(layer, "P3_V8_Oven_dish-choco.png", shifted(kCounterDishAt, -1000), N::kBottomCentre, 11);
    cakeStand = N::sprite(layer, "P3_V8_cake_stand-small.png", shifted(kStandAt, -1000), N::kBottomCentre, 11);
    counterDish = N::sprite(layer, "P3_V8_cake-dish_back_part.png", kCounterDishAt, N::kBottomCentre, 11);
    counterDish->setVisible(false);
    plateCake = N::sprite(layer, "P3_V8_cake_on_Plate.png", kCakeAt, N::kBottomCentre, 12);
    plateCake->setVisible(false);
}

// The counter dish and the cake are missing from this list because they were created in their
// final places and wait there hidden.
void CakeOven::Come_In() {
    const struct {
        eng::Sprite* sprite;
        eng::Vec2 place;
    } arrivals[] = {{oven, kOvenAt},           {ovenWindow, kOvenAt},         {timerKnob, kTimerAt},
                    {temperatureKnob, kTemperatureAt}, {powerButton, kPowerAt}, {ovenDish, kCounterDishAt},
                    {cakeStand, kStandAt}};
    for (const auto& a : arrivals) a.sprite->runAction(eng::MoveTo::create(0.5, N::at(a.place)));
}

void CakeOven::Start() {
    const WindowFactors f = WindowFactors::current();
    ovenState = 1;
    pulse(ovenWindow, 1.02f, 1.02f, f.X, f.Y);
}

void CakeOven::pulse(eng::Sprite* s, float fx, float fy, float baseX, float baseY) {
    s->runAction(N::pulse(fx * baseX, fy * baseY, baseX, baseY, kPulseStep));
}

void CakeOven::doorFrames(bool opening) {
    // Ends whatever the window is running, the pulse or the endless flapping, which would
    // otherwise go on changing it. The four pictures then take 0.2 s and the last one stays.
    ovenWindow->stopAllActions();
    if (opening)
        ovenWindow->runAction(N::frames({"P3_V8_oven_Win_ani1.png", "P3_V8_oven_Win_ani2.png",
                                         "P3_V8_oven_Win_ani3.png", "P3_V8_oven_Win_ani4.png"},
                                        0.05f));
    else
        ovenWindow->runAction(N::frames({"P3_V8_oven_Win_ani4.png", "P3_V8_oven_Win_ani3.png",
                                         "P3_V8_oven_Win_ani2.png", "P3_V8_oven_Win_ani1.png"},
                                        0.05f));
}

// Tests the bounding box, so a tap on an empty corner of the picture counts as well.
bool CakeOven::hits(eng::Sprite* s, eng::Vec2 point) const { return s->boundingBox().containsPoint(point); }

// The branches follow the chain, and each one that acts returns at once, so a tap moves the game
// by one step at most even though the state has already changed.
bool CakeOven::touch(eng::Vec2 point) {
    const WindowFactors f = WindowFactors::current();
    if (ovenState == 1 && hits(ovenWindow, point)) {
        play(kOpenSound);
        doorFrames(true);
        // Goes to 1 together with state 2 and to 2 when the dish is dropped in; the pick-up below
        // asks for both values.
        dishLoadable = 1;
        ovenDish->stopAllActions();
        pulse(ovenDish, 1.05f, 1.05f, f.X, f.Y);
        ovenState = 2;
        kitchen.lockTouch(2.2f);
        kitchen.vocalAfter(8, 0.2f);
        return true;
    }
    // Picking up leaves the state at 2, which lets a dish that was released short of the circle be
    // taken again.
    if (ovenState == 2 && dishLoadable == 1 && hits(ovenDish, point)) {
        ovenDish->stopAllActions();
        // At z 20 the dish passes in front of the oven and its window. The scale is reset because
        // the pulse may have been stopped halfway.
        kitchen.reorderChild(ovenDish, 20);
        ovenDish->setScale(f.X, f.Y);
        kitchen.startCarrying(P3_V8_Cake::kDishIn, {735, 313}, kPulseStep);
        return true;
    }
    if (ovenState == 3 && hits(ovenWindow, point)) {
        play(kCloseSound);
        doorFrames(false);
        powerButton->stopAllActions();
        pulse(powerButton, 1.1f, 1.1f, f.avg(), f.avg());
        ovenState = 4;
        kitchen.lockTouch(1.5f);
        kitchen.Vocal(11);
        return true;
    }
    if (ovenState == 4 && hits(powerButton, point)) {
        play(kSwitchSound);
        powerButton->stopAllActions();
        N::setPicture(powerButton, "P3_V8_Oven_on_button.png");
        temperatureKnob->stopAllActions();
        pulse(temperatureKnob, 1.1f, 1.1f, f.avg(), f.avg());
        ovenState = 5;
        kitchen.lockTouch(1.5f);
        kitchen.Vocal(10);
        return true;
    }
    // The knob turns from -10 to 30 degrees. This step sets no touch lock of its own, so the timer
    // can be tapped straight away.
    if (ovenState == 5 && hits(temperatureKnob, point)) {
        play(kKnobSound);
        temperatureKnob->stopAllActions();
        temperatureKnob->runAction(eng::RotateTo::create(0.2, 30));
        timerKnob->stopAllActions();
        pulse(timerKnob, 1.1f, 1.1f, f.avg(), f.avg());
        ovenState = 6;
        return true;
    }
    if (ovenState == 6 && hits(timerKnob, point)) {
        play(kKnobSound);
        timerKnob->stopAllActions();
        timerKnob->runAction(eng::RotateTo::create(0.1, 0));
        // Scheduled before the lock's end, so both fall in the same frame and
        // the cake is done before touch comes back.
        kitchen.scheduleKeyed("Oven_Done", [this](float) { Oven_Done(); }, 0, 0, kBakingSeconds);
        kitchen.clock()->Clock_Action();
        // No branch tests for state 7, so taps do nothing until Oven_Done() sets 8.
        ovenState = 7;
        kitchen.lockTouch(kBakingSeconds);
        kitchen.Vocal(12);
        return true;
    }
    // The same button as in state 4, told apart by the state alone; its picture goes back to off.
    if (ovenState == 8 && hits(powerButton, point)) {
        play(kSwitchSound);
        powerButton->stopAllActions();
        N::setPicture(powerButton, "P3_V8_Oven_off_button.png");
        ovenWindow->stopAllActions();
        pulse(ovenWindow, 1.02f, 1.02f, f.X, f.Y);
        ovenState = 9;
        return true;
    }
    if (ovenState == 9 && hits(ovenWindow, point)) {
        play(kOpenSound);
        doorFrames(true);
        ovenDish->stopAllActions();
        pulse(ovenDish, 1.02f, 1.05f, f.X, f.Y);
        ovenState = 10;
        return true;
    }
    // The dish now carries the baked picture set by Oven_Done(). It rises from z 12 to 20 to come
    // out in front of the door.
    if (ovenState == 10 && hits(ovenDish, point)) {
        ovenDish->stopAllActions();
        kitchen.reorderChild(ovenDish, 20);
        ovenDish->setScale(f.X, f.Y);
        kitchen.startCarrying(P3_V8_Cake::kDishOut, {412, 253}, kPulseStep);
        return true;
    }
    if (ovenState == 11 && hits(plateCake, point)) {
        plateCake->stopAllActions();
        plateCake->setScale(f.X, f.Y);
        kitchen.reorderChild(plateCake, 20);
        kitchen.startCarrying(P3_V8_Cake::kCake, {146, 360}, kPulseStep);
        return true;
    }
    return false;
}

// Any item other than kCake moves the oven dish. The circle is tested after the move, box against
// box, so the first overlap drops the item and the finger need not reach the centre. The anchor is
// the bottom centre, which puts the picture above the point.
bool CakeOven::dragTo(int item, eng::Vec2 point) {
    eng::Sprite* carried = item == P3_V8_Cake::kCake ? plateCake : ovenDish;
    carried->setPosition(point);
    if (!carried->boundingBox().intersectsRect(kitchen.targetCircle()->boundingBox())) return false;
    kitchen.stopCarrying();
    drop(item);
    return true;
}

void CakeOven::drop(int item) {
    const WindowFactors f = WindowFactors::current();
    switch (item) {
    case P3_V8_Cake::kDishIn:
        dishLoadable = 2;
        ovenDish->stopAllActions();
        // Inside the oven, behind the door.
        kitchen.reorderChild(ovenDish, 12);
        ovenDish->runAction(
            eng::Spawn::create({eng::ScaleTo::create(0.2, f.X, f.Y), eng::MoveTo::create(0.2, N::at(kDishInOvenAt))}));
        ovenState = 3;
        // The opening frames or an older action end here. One flap then lasts 1.2 s: two pictures
        // of 0.5 s and a pause of 0.2 s on the last.
        ovenWindow->stopAllActions();
        // The open door flaps until it is closed.
        ovenWindow->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {N::frames({"P3_V8_oven_Win_ani3.png", "P3_V8_oven_Win_ani4.png"}, 0.5f), eng::DelayTime::create(0.2)})));
        kitchen.lockTouch(1.5f);
        kitchen.vocalAfter(9, 0.1f);
        kitchen.pop({775, 298}, 0.2f);
        break;
    case P3_V8_Cake::kDishOut:
        ovenState = 11;
        ovenDish->stopAllActions();
        // The move takes 0.2 s, the same wait as the two Show actions below, so the single dish
        // sprite gives way to the counter dish and the cake as it arrives. Changing one time means
        // changing the others.
        ovenDish->runAction(eng::Sequence::create(
            {eng::MoveTo::create(0.2, N::at(kCounterDishAt)), eng::Hide::create(), eng::Place::create(N::kParked)}));
        counterDish->stopAllActions();
        counterDish->runAction(eng::Sequence::create({eng::DelayTime::create(0.2), eng::Show::create()}));
        plateCake->stopAllActions();
        plateCake->runAction(eng::Sequence::create({eng::DelayTime::create(0.2), eng::Show::create()}));
        // Runs beside the delayed Show, so it must come after stopAllActions(); the cake is
        // already pulsing when it appears.
        pulse(plateCake, 1.05f, 1.05f, f.X, f.Y);
        kitchen.pop({430, 294}, 0.2f);
        kitchen.lockTouch(2.0f);
        kitchen.vocalAfter(15, 0.1f);
        break;
    case P3_V8_Cake::kCake:
        // The last state: touch() has no branch for it, so no further tap acts here while the 2 s
        // run.
        ovenState = 12;
        plateCake->stopAllActions();
        plateCake->runAction(eng::MoveTo::create(0.2, N::at(kCakeOnStandAt)));
        kitchen.scheduleOnce(&P3_V8_Cake::Part_2_Complete, 2.0f);
        kitchen.pop({138, 363}, 0.2f);
        kitchen.vocalAfter(16, 0.1f);
        break;
    default: break;
    }
}

void CakeOven::release(int item) {
    const WindowFactors f = WindowFactors::current();
    switch (item) {
    case P3_V8_Cake::kDishIn:
        ovenDish->stopAllActions();
        // This dish glides home while it pulses; the other two items jump back to their places.
        ovenDish->runAction(eng::MoveTo::create(0.2, N::at(kCounterDishAt)));
        pulse(ovenDish, 1.1f, 1.1f, f.X, f.Y);
        break;
    case P3_V8_Cake::kDishOut:
        ovenDish->stopAllActions();
        // Back to z 12, or the dish would stay in front of the oven window after being let go.
        kitchen.reorderChild(ovenDish, 12);
        ovenDish->setPosition(N::at(kDishInOvenAt));
        pulse(ovenDish, 1.02f, 1.05f, f.X, f.Y);
        break;
    case P3_V8_Cake::kCake:
        plateCake->stopAllActions();
        plateCake->setPosition(N::at(kCakeAt));
        pulse(plateCake, 1.05f, 1.05f, f.X, f.Y);
        break;
    default: break;
    }
}

// Called by the timer set in state 6. The unbaked dish changes its picture inside the oven and
// remains the same sprite, so the carry out needs no new object. State 8 makes the power button
// answer again.
void CakeOven::Oven_Done() {
    const WindowFactors f = WindowFactors::current();
    ovenState = 8;
    kitchen.clock()->Clock_Action_Done();
    ovenDish->stopAllActions();
    N::setPicture(ovenDish, "P3_V8_Oven_dish-cake.png");
    powerButton->stopAllActions();
    pulse(powerButton, 1.1f, 1.1f, f.avg(), f.avg());
    kitchen.pop({776, 316}, 0);
    kitchen.Vocal(17);
    kitchen.vocalAfter(14, 2.5f);
}
