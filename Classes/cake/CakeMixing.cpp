/*
 * Runs the mixing game, in which five items are used in a fixed order: chocolate, sugar, water,
 * mixer, batter bowl. Create_Mixer_Tool builds the sprites, Slide_In brings the tools in and Start
 * arms item 1. pickUp accepts only an armed item, dragTo moves it and calls drop once it reaches
 * the target circle, and release sends it home otherwise. For the first four items both ways end
 * in a Done method, which reads the item's step to arm the next item or pulse the same one again.
 * The batter bowl's drop instead schedules Part_1_Complete on the scene.
 */
#include "Classes/cake/CakeMixing.h"

#include "Classes/cake/CakeNodes.h"
#include "Classes/cake/P3_V8_Cake.h"
#include "Classes/core/WindowFactors.h"
#include "platform/actions/Animate.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/Hide.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Show.h"
#include "platform/scene/Sprite.h"
#include "platform/scheduler/Scheduler.h"

namespace {

using N = CakeNodes;

constexpr float kPulseStep = 0.3f;
// The mixing timer is known by this key together with the kitchen object, so starting and stopping
// it must use the same pair.
const char* const kMixingKey = "Mixer_Action_Mixing";

// Resting places of items 1 to 5, at index item - 1. drop and release write the same coordinates
// out as numbers for the way home (65, 256 for item 1), so a place changed here has to change
// there as well.
const eng::Vec2 kHomes[5] = {{65, 256}, {253, 243}, {167, 133}, {370, 158}, {862, 175}};
const eng::Vec2 kCircles[5] = {{859, 377}, {859, 377}, {859, 377}, {859, 377}, {552, 313}};
const eng::Vec2 kBowl(862, 175);
const eng::Vec2 kDish(549, 190);
const eng::Vec2 kBowlPop(867, 295);

eng::Sprite* tool(eng::Node* layer, const char* file, eng::Vec2 at, int z) {
    return N::sprite(layer, file, at, N::kBottomCentre, z);
}

eng::Action* slide(float delay, eng::Vec2 to) {
    return eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::EaseBackOut::create(eng::MoveTo::create(0.5, N::at(to)))});
}

eng::ActionInterval* moveTo(float seconds, float x, float y) { return eng::MoveTo::create(seconds, N::at(x, y)); }

// Shown `after` s, for `seconds`, then hidden and parked: a pouring stream.
eng::Action* streamFor(float after, float seconds) {
    // The caller has to place and hide the sprite first. streamFor(0.8, 1) shows it from 0.8 to
    // 1.8 s; it ends parked, so another use must set its position again.
    return eng::Sequence::create({eng::DelayTime::create(after), eng::Show::create(), eng::DelayTime::create(seconds),
                                  eng::Hide::create(), eng::Place::create(N::kParked)});
}

// Grows from flat to full size: the bowl filling.
eng::Action* fillAfter(float after, float seconds) {
    const WindowFactors f = WindowFactors::current();
    // ScaleTo starts from the current scale, so the filling effect depends on the contents having
    // been built with zero height in Create_Mixer_Tool.
    return eng::Sequence::create({eng::DelayTime::create(after), eng::ScaleTo::create(seconds, f.X, f.Y)});
}

} // namespace

eng::Vec2 CakeMixing::home(int item) { return item >= 1 && item <= 5 ? kHomes[item - 1] : eng::Vec2(); }
eng::Vec2 CakeMixing::circle(int item) { return item >= 1 && item <= 5 ? kCircles[item - 1] : eng::Vec2(); }

// Places with negative x lie left of the screen; Slide_In fetches some of these sprites, and later
// steps place the rest when they are needed. The bowl's contents stand in place from the start,
// unseen because their height is zero or, for bowlMixing, because it is hidden.
void CakeMixing::Create_Mixer_Tool() {
    eng::Node* layer = &kitchen;
    chocolateBox = tool(layer, "P3_V8_choclate_powder-box.png", {-565, 236}, 11);
    chocolateStream = tool(layer, "P3_V8_chocolate-powder.png", {-565, 236}, 12);
    chocolateStream->setVisible(false);
    waterBowl = tool(layer, "P3_V8_water-bowl-ani_1.png", {-567, 133}, 11);
    waterStream = tool(layer, "P3_V8_water-down_Anim.png", {-567, 133}, 11);
    sugarBox = tool(layer, "P3_V8_suger-box.png", {-553, 243}, 11);
    sugarBoxPouring = tool(layer, "P3_V8_suger-box_Move.png", {-553, 243}, 20);
    sugarStream = tool(layer, "P3_V8_suger-powder.png", {-553, 243}, 20);
    bowlShadow = tool(layer, "P3_V8_bowl-sadow.png", {-862, 175}, 11);
    bowlBack = tool(layer, "P3_V8_bowl-down.png", {-862, 175}, 11);
    bowlChocolate = N::sprite(layer, "P3_V8_chocolate-powder_2.png", {863, 254}, N::kBottomCentre, 12, 1, 0);
    bowlSugar = N::sprite(layer, "P3_V8_sugar-powder.png", {868, 260}, N::kBottomCentre, 12, 1, 0);
    bowlWater = N::sprite(layer, "P3_V8_water-ani_2.png", {862, 276}, N::kBottomCentre, 12, 1, 0);
    bowlMixing = tool(layer, "P3_V8_mixing-all-ani_1.png", {863, 221}, 12);
    bowlMixing->setVisible(false);
    bowlFront = tool(layer, "P3_V8_bowl-up.png", {-862, 175}, 13);
    batterBowl = tool(layer, "P3_V8_bowl-ani_1.png", {-862, 175}, 13);
    batterBowl->setVisible(false);
    batterStream = tool(layer, "P3_V8_powder_aniamtion_1.png", {-862, 175}, 13);
    batterStream->runAction(eng::RepeatForever::create(
        N::frames({"P3_V8_powder_aniamtion_1.png", "P3_V8_powder_aniamtion_2.png"}, 0.2f)));
    dishShadow = tool(layer, "P3_V8_dish-shadow.png", {-549, 190}, 11);
    dishBack = tool(layer, "P3_V8_cake-dish_back_part.png", {-549, 190}, 11);
    dishBatter = tool(layer, "P3_V8_dish_cake-ani_1.png", {-549, 190}, 12);
    dishFront = tool(layer, "P3_V8_cake_dish_front_part.png", {-549, 190}, 13);
    mixer = tool(layer, "P3_V8_mixer_btn_1.png", {-570, 158}, 11);
    mixerMoving = tool(layer, "P3_V8_mixer_Move_Off.png", {-570, 158}, 20);
}

void CakeMixing::Slide_In() {
    // Parts of one object share a delay so that they move as one. Each slide takes 0.5 s and they
    // start between 0.7 and 1.2 s, so the last, the chocolate box, arrives at 1.7 s.
    for (eng::Sprite* s : {bowlShadow, bowlBack, bowlFront}) s->runAction(slide(0.7f, kBowl));
    for (eng::Sprite* s : {dishShadow, dishBack, dishFront}) s->runAction(slide(0.8f, kDish));
    mixer->runAction(slide(0.9f, home(4)));
    sugarBox->runAction(slide(1.0f, home(2)));
    waterBowl->runAction(slide(1.1f, home(3)));
    chocolateBox->runAction(slide(1.2f, home(1)));
}

void CakeMixing::Start() {
    // Only item 1 is armed here; each later item is armed by the Done method of the one before it.
    chocolateStep = kArmed;
    armedPulse(1);
}

int CakeMixing::step(int item) const {
    switch (item) {
    case 1: return chocolateStep;
    case 2: return sugarStep;
    case 3: return waterStep;
    case 4: return mixerStep;
    case 5: return batterStep;
    default: return kNotYet;
    }
}

eng::Sprite* CakeMixing::pickSprite(int item) const {
    switch (item) {
    case 1: return chocolateBox;
    case 2: return sugarBox;
    case 3: return waterBowl;
    case 4: return mixer;
    case 5: return batterBowl;
    default: return nullptr;
    }
}

// Items 2 and 4 have a second sprite that is carried while the resting one is parked; the others
// are carried as they are.
eng::Sprite* CakeMixing::dragSprite(int item) const {
    switch (item) {
    case 2: return sugarBoxPouring;
    case 4: return mixerMoving;
    default: return pickSprite(item);
    }
}

eng::Sprite* CakeMixing::bowlPart(int which) const {
    eng::Sprite* const parts[] = {bowlBack, bowlFront, bowlShadow};
    return which >= 0 && which < 3 ? parts[which] : nullptr;
}

eng::Sprite* CakeMixing::bowlContent(int which) const {
    eng::Sprite* const parts[] = {bowlChocolate, bowlSugar, bowlWater, bowlMixing};
    return which >= 0 && which < 4 ? parts[which] : nullptr;
}

eng::Sprite* CakeMixing::dishPart(int which) const {
    eng::Sprite* const parts[] = {dishBack, dishFront, dishShadow, dishBatter};
    return which >= 0 && which < 4 ? parts[which] : nullptr;
}

eng::Sprite* CakeMixing::stream(int which) const {
    eng::Sprite* const parts[] = {chocolateStream, sugarStream, waterStream, batterStream};
    return which >= 0 && which < 4 ? parts[which] : nullptr;
}

// Starts a pulse without stopping what the sprite already runs, so the Done methods call
// stopAllActions first; otherwise two pulses would set its scale at once.
void CakeMixing::armedPulse(int item) {
    const WindowFactors f = WindowFactors::current();
    eng::Sprite* s = pickSprite(item);
    switch (item) {
    case 1:
    case 2: s->runAction(N::pulse(1.1f * f.X, 1.1f * f.Y, f.X, f.Y, kPulseStep, 10)); break;
    case 3: s->runAction(N::pulse(1.09f * f.X, 1.09f * f.Y, 0.95f * f.X, 0.95f * f.Y, kPulseStep, 7)); break;
    case 4: s->runAction(N::pulse(1.1f * f.X, 1.1f * f.Y, f.X, f.Y, kPulseStep, 5)); break;
    case 5: s->runAction(N::pulse(1.08f * f.X, 1.08f * f.Y, f.X, f.Y, kPulseStep, -7)); break;
    default: break;
    }
}

// The pulse after an unfinished try. Only items 3 and 4 differ from the armed one: the water bowl,
// for instance, now returns to full size instead of 0.95.
void CakeMixing::releasePulse(int item) {
    const WindowFactors f = WindowFactors::current();
    eng::Sprite* s = pickSprite(item);
    switch (item) {
    case 3: s->runAction(N::pulse(1.09f * f.X, 1.09f * f.Y, f.X, f.Y, kPulseStep, 7)); break;
    case 4: s->runAction(N::pulse(1.1f * f.X, 1.1f * f.Y, f.X, f.Y, kPulseStep, 10)); break;
    default: armedPulse(item); break;
    }
}

int CakeMixing::pickUp(eng::Vec2 point) {
    const WindowFactors f = WindowFactors::current();
    int item = 0;
    // Items are armed one at a time, so overlapping boxes can't compete. With chocolate done and
    // sugar armed, a touch on the chocolate box alone finds nothing and returns 0.
    for (int k = 1; k <= 5 && !item; ++k)
        if (step(k) == kArmed && pickSprite(k)->boundingBox().containsPoint(point)) item = k;
    if (!item) return 0;

    eng::Sprite* dragged = dragSprite(item);
    switch (item) {
    case 1:
        chocolateBox->stopAllActions();
        kitchen.reorderChild(chocolateBox, 20);
        chocolateBox->setScale(f.X, f.Y);
        chocolateBox->setRotation(0);
        break;
    case 2:
    case 4: {
        // The resting picture waits parked while its moving picture is
        // carried; it comes back upright at full size, not frozen mid-pulse.
        eng::Sprite* resting = pickSprite(item);
        N::park(resting);
        resting->setScale(f.X, f.Y);
        resting->setRotation(0);
        dragged->stopAllActions();
        kitchen.reorderChild(dragged, 20);
        dragged->setPosition(N::at(home(item)));
        dragged->setVisible(true);
        dragged->setRotation(0);
        break;
    }
    case 3:
        // The bowl keeps the size its pulse had reached.
        waterBowl->stopAllActions();
        kitchen.reorderChild(waterBowl, 20);
        waterBowl->setPosition(N::at(home(3)));
        waterBowl->setVisible(true);
        waterBowl->setRotation(0);
        waterStream->stopAllActions();
        kitchen.reorderChild(waterStream, 21);
        break;
    case 5:
        batterBowl->stopAllActions();
        kitchen.reorderChild(batterBowl, 20);
        batterBowl->setPosition(N::at(home(5)));
        batterBowl->setVisible(true);
        batterBowl->setRotation(0);
        break;
    default: break;
    }
    kitchen.startCarrying(item, circle(item), kPulseStep);
    return item;
}

// Returns true once the item has been dropped. From then on the sequence started by drop moves the
// sprite, so the caller has to stop dragging it and not call release for it.
bool CakeMixing::dragTo(int item, eng::Vec2 point) {
    eng::Sprite* dragged = dragSprite(item);
    if (!dragged) return false;
    dragged->setPosition(point);
    // Two bounding boxes are compared, so the item counts as arrived when the rectangles meet,
    // even if the finger is still outside the circle.
    if (!dragged->boundingBox().intersectsRect(kitchen.targetCircle()->boundingBox())) return false;
    kitchen.stopCarrying();
    drop(item);
    return true;
}

// The step becomes kDone before any animation runs. That keeps pickUp from taking the item again
// and, for items 1 to 4, tells the Done method at the end to arm the next one.
void CakeMixing::drop(int item) {
    switch (item) {
    case 1:
        chocolateStep = kDone;
        kitchen.sfxAfter(1, 0.8f);
        kitchen.reorderChild(chocolateBox, 20);
        // The box is in place and tilted at 0.5 + 0.3 = 0.8 s, holds for 1 s, is upright at 2.3 s
        // and home at 2.8 s. The stream and the filling below use the same 0.8 s and 1 s, so these
        // numbers have to change together.
        chocolateBox->runAction(eng::Sequence::create(
            {moveTo(0.5f, 977, 367), eng::RotateTo::create(0.3, -50), eng::DelayTime::create(1),
             eng::RotateTo::create(0.5, 0), moveTo(0.5f, 65, 256),
             eng::CallFunc::create([this] { Chocolate_Powder_Done(); })}));
        chocolateStream->stopAllActions();
        kitchen.reorderChild(chocolateStream, 21);
        chocolateStream->setPosition(N::at(846, 278));
        chocolateStream->setVisible(false);
        chocolateStream->runAction(streamFor(0.8f, 1));
        bowlChocolate->runAction(fillAfter(0.8f, 1));
        kitchen.pop(kBowlPop, 2.9f);
        break;
    case 2:
        sugarStep = kDone;
        kitchen.sfxAfter(2, 0.8f);
        sugarBoxPouring->stopAllActions();
        sugarBoxPouring->runAction(eng::Sequence::create(
            {moveTo(0.5f, 724, 347), eng::RotateTo::create(0.3, 50), eng::DelayTime::create(1),
             eng::RotateTo::create(0.5, 0), moveTo(0.5f, 253, 243), eng::Hide::create(),
             eng::CallFunc::create([this] { Sugar_Powder_Done(); })}));
        sugarStream->stopAllActions();
        kitchen.reorderChild(sugarStream, 21);
        sugarStream->setPosition(N::at(885, 272));
        sugarStream->setVisible(false);
        sugarStream->runAction(streamFor(0.8f, 1));
        bowlSugar->runAction(fillAfter(0.8f, 1));
        kitchen.pop(kBowlPop, 1.9f);
        break;
    case 3:
        waterStep = kDone;
        kitchen.sfxAfter(3, 1.1f);
        waterBowl->stopAllActions();
        waterBowl->setPosition(N::at(700, 354));
        // Behind the bowl's front while it pours.
        kitchen.reorderChild(waterBowl, 11);
        waterBowl->runAction(eng::Sequence::create(
            {moveTo(0.3f, 716, 354),
             N::frames({"P3_V8_water-bowl-ani_1.png", "P3_V8_water-bowl-ani_2.png", "P3_V8_water-bowl-ani_3.png"},
                       0.2f),
             eng::DelayTime::create(1),
             N::frames({"P3_V8_water-bowl-ani_4.png", "P3_V8_water-bowl-ani_5.png", "P3_V8_water-bowl-ani_6.png"},
                       0.2f),
             moveTo(0.3f, 167, 133), eng::CallFunc::create([this] { Water_Bowl_Done(); })}));
        waterStream->stopAllActions();
        kitchen.reorderChild(waterStream, 12);
        waterStream->setPosition(N::at(837, 267));
        waterStream->setVisible(false);
        waterStream->runAction(streamFor(1.1f, 1));
        bowlWater->stopAllActions();
        // The level starts to rise 0.4 s after the stream appears and is full at 1.8 s, before the
        // stream ends at 2.1 s.
        bowlWater->runAction(fillAfter(1.5f, 0.3f));
        kitchen.pop(kBowlPop, 1.9f);
        break;
    case 4:
        mixerStep = kDone;
        kitchen.sfxAfter(4, 0.6f);
        mixerMoving->stopAllActions();
        // Mixer_Action_On runs at 0.3 s, the mixer is down from 0.6 to 2.6 s, Mixer_Action_Off
        // runs at 2.9 s and the way home ends at 3.2 s. The resting mixer's delay below is that
        // same 3.2 s, so it returns as the moving one hides.
        mixerMoving->runAction(eng::Sequence::create(
            {moveTo(0.3f, 853, 440), eng::CallFunc::create([this] { Mixer_Action_On(); }), moveTo(0.3f, 857, 207),
             eng::DelayTime::create(2), moveTo(0.3f, 853, 440), eng::CallFunc::create([this] { Mixer_Action_Off(); }),
             moveTo(0.3f, 370, 158), eng::Hide::create(), eng::Place::create(N::kParked),
             eng::CallFunc::create([this] { Mixer_Done(); })}));
        mixer->stopAllActions();
        mixer->runAction(eng::Sequence::create(
            {eng::DelayTime::create(3.2), eng::Show::create(), eng::Place::create(N::at(home(4)))}));
        kitchen.pop(kBowlPop, 3.0f);
        break;
    case 5:
        batterStep = kDone;
        kitchen.sfxAfter(5, 1.5f);
        batterBowl->stopAllActions();
        kitchen.reorderChild(batterBowl, 20);
        batterBowl->runAction(eng::Sequence::create(
            {moveTo(0.3f, 376, 291),
             N::frames({"P3_V8_bowl-ani_1.png", "P3_V8_bowl-ani_2.png", "P3_V8_bowl-ani_3.png"}, 0.2f),
             eng::DelayTime::create(2), N::frames({"P3_V8_bowl-ani_4.png"}, 0.2f), moveTo(0.3f, 862, 175),
             eng::Place::create(N::kParked)}));
        bowlBack->stopAllActions();
        // Mixer_Done parked the empty bowl; its back now returns to the place the batter bowl goes
        // home to before parking itself.
        bowlBack->runAction(eng::Sequence::create(
            {eng::DelayTime::create(3.4), eng::Place::create(N::at(kBowl)), eng::Show::create()}));
        // Unlike the other streams, this one gets no stopAllActions: that would end the
        // two-picture loop started in Create_Mixer_Tool.
        kitchen.reorderChild(batterStream, 21);
        batterStream->setPosition(N::at(549, 242));
        batterStream->setVisible(false);
        batterStream->runAction(streamFor(1.1f, 2));
        dishBatter->stopAllActions();
        kitchen.reorderChild(dishBatter, 12);
        dishBatter->setVisible(false);
        dishBatter->setPosition(N::at(548, 221));
        dishBatter->runAction(eng::Sequence::create(
            {eng::DelayTime::create(1.3), eng::Show::create(),
             N::frames({"P3_V8_dish_cake-ani_1.png", "P3_V8_dish_cake-ani_2.png", "P3_V8_dish_cake-ani_3.png"},
                       0.3f)}));
        // No Done method follows item 5, so this timer hands over to the scene. It is set for 2 s,
        // while the stream still pours until 3.1 s.
        kitchen.scheduleOnce(&P3_V8_Cake::Part_1_Complete, 2.0f);
        kitchen.pop({547, 265}, 3.1f);
        break;
    default: break;
    }
}

// For an item let go short of the circle. Its step is still kArmed, so the Done method takes its
// else branch and the next item stays unarmed.
void CakeMixing::release(int item) {
    // The step's end runs as the last step of the way home, so picking the
    // item up again on its way cancels it.
    switch (item) {
    case 1:
        chocolateBox->runAction(eng::Sequence::create(
            {moveTo(0.3f, 65, 256), eng::CallFunc::create([this] { Chocolate_Powder_Done(); })}));
        break;
    case 2:
        sugarBoxPouring->runAction(eng::Sequence::create(
            {moveTo(0.3f, 253, 243), eng::Hide::create(), eng::CallFunc::create([this] { Sugar_Powder_Done(); })}));
        break;
    case 3:
        waterBowl->runAction(eng::Sequence::create(
            {moveTo(0.3f, 167, 133), eng::Hide::create(), eng::CallFunc::create([this] { Water_Bowl_Done(); })}));
        break;
    case 4:
        mixerMoving->runAction(eng::Sequence::create(
            {moveTo(0.3f, 370, 158), eng::Hide::create(), eng::CallFunc::create([this] { Mixer_Done(); })}));
        break;
    case 5:
        // The move and the pulse run side by side. The bowl stays armed, and picking it up on the
        // way stops both.
        batterBowl->runAction(moveTo(0.3f, 862, 175));
        releasePulse(5);
        break;
    default: break;
    }
}

// Ends both a finished pour and a broken-off try; chocolateStep tells them apart. It is called as
// the last step of the box's own sequence, so stopAllActions cuts off no remaining move.
void CakeMixing::Chocolate_Powder_Done() {
    const WindowFactors f = WindowFactors::current();
    chocolateBox->stopAllActions();
    kitchen.reorderChild(chocolateBox, 11);
    chocolateBox->setScale(f.X, f.Y);
    chocolateBox->setPosition(N::at(home(1)));
    if (chocolateStep == kDone) {
        kitchen.vocalAfter(2, 0.1f);
        sugarStep = kArmed;
        sugarBox->stopAllActions();
        armedPulse(2);
    } else {
        releasePulse(1);
    }
}

void CakeMixing::Sugar_Powder_Done() {
    // Undoes the swap made in pickUp: the pouring picture goes away and the resting box, parked
    // since then, comes back.
    N::park(sugarBoxPouring);
    sugarBox->stopAllActions();
    sugarBox->setPosition(N::at(home(2)));
    sugarBox->setVisible(true);
    if (sugarStep == kDone) {
        kitchen.vocalAfter(3, 0.1f);
        waterStep = kArmed;
        waterBowl->stopAllActions();
        armedPulse(3);
    } else {
        releasePulse(2);
    }
}

void CakeMixing::Water_Bowl_Done() {
    waterBowl->stopAllActions();
    // Needed after a broken-off try, because release hides the bowl just before calling this.
    waterBowl->setVisible(true);
    waterBowl->setPosition(N::at(home(3)));
    if (waterStep == kDone) {
        kitchen.vocalAfter(4, 0.1f);
        mixerStep = kArmed;
        mixer->stopAllActions();
        armedPulse(4);
    } else {
        releasePulse(3);
    }
}

void CakeMixing::Mixer_Done() {
    mixer->stopAllActions();
    // After a release no return was queued for the resting mixer, which pickUp had parked, so its
    // place is set here.
    mixer->setPosition(N::at(home(4)));
    N::park(mixerMoving);
    if (mixerStep == kDone) {
        kitchen.vocalAfter(5, 0.1f);
        batterBowl->stopAllActions();
        batterBowl->setPosition(N::at(home(5)));
        batterBowl->setVisible(true);
        // The full bowl of batter takes the empty bowl's place.
        for (eng::Sprite* s : {bowlChocolate, bowlBack, bowlShadow, bowlFront, bowlSugar, bowlWater, bowlMixing})
            N::park(s);
        batterStep = kArmed;
        armedPulse(5);
    } else {
        releasePulse(4);
    }
}

void CakeMixing::Mixer_Action_On() {
    // The beaters go into the bowl, behind its front.
    kitchen.reorderChild(mixerMoving, 12);
    N::setPicture(mixerMoving, "P3_V8_mixer_Move_On_1.png");
    // This runs from within mixerMoving's own sequence, so the picture loop is added beside it;
    // stopAllActions here would cancel the remaining moves and the call to Mixer_Done.
    mixerMoving->runAction(eng::RepeatForever::create(
        N::frames({"P3_V8_mixer_Move_On_1.png", "P3_V8_mixer_Move_On_2.png"}, 0.1f)));
    kitchen.scheduleKeyed(kMixingKey, [this](float dt) { Mixer_Action_Mixing(dt); }, 0.5f,
                          eng::Scheduler::kRepeatForever, 0);
}

void CakeMixing::Mixer_Action_Mixing(float) {
    for (eng::Sprite* s : {bowlChocolate, bowlSugar, bowlWater}) N::park(s);
    bowlMixing->stopAllActions();
    bowlMixing->setVisible(true);
    static const char* const stages[] = {"P3_V8_mixing-all-ani_1.png", "P3_V8_mixing-all-ani_2.png",
                                         "P3_V8_mixing-all-ani_3.png"};
    // Each call shows one more picture: with mixingStage 0 it shows the first and leaves 1, and
    // the call that shows the third leaves 3. The check keeps the index inside the three pictures.
    if (mixingStage < 3) {
        N::setPicture(bowlMixing, stages[mixingStage]);
        ++mixingStage;
    }
    // Nothing changes after the last picture.
    if (mixingStage == 3) eng::Scheduler::instance().unschedule(&kitchen, kMixingKey);
}

void CakeMixing::Mixer_Action_Off() {
    kitchen.stopMixerSound();
    // Reverses the z 12 set in Mixer_Action_On, so the mixer travels home in front of the bowl.
    kitchen.reorderChild(mixerMoving, 20);
    N::setPicture(mixerMoving, "P3_V8_mixer_Move_Off.png");
}

void CakeMixing::Part_1_Out() {
    const WindowFactors f = WindowFactors::current();
    // Stopping the actions first makes the position read here the true start of the exit and
    // leaves no earlier move to pull the sprite back. Only dx is scaled, as p is already in window
    // units: with f.X at 1, x 370 goes to -630.
    auto leave = [&f](eng::Sprite* s, float dx) {
        s->stopAllActions();
        const eng::Vec2 p = s->getPosition();
        s->runAction(eng::EaseBackOut::create(eng::MoveTo::create(1, eng::Vec2(p.x + dx * f.X, p.y))));
    };
    for (eng::Sprite* s : {chocolateBox, sugarBox, waterBowl, mixer}) leave(s, -1000);
    // The bowl's front, shadow and contents are not in the list because Mixer_Done has parked
    // them; the batter bowl parks itself at the end of its drop.
    for (eng::Sprite* s : {bowlBack, dishBatter, dishBack, dishFront, dishShadow}) leave(s, 1000);
}
