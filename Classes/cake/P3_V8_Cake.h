#pragma once
// Level 4's kitchen: the cake is mixed, then baked.
//
// Part one (CakeMixing): chocolate, sugar and water go into the bowl, the
// mixer stirs and the batter is poured into the dish, each by dragging the
// one armed item onto a pulsing circle. Part two (CakeOven): the oven comes
// in and a fixed chain of taps and drags bakes the cake and puts it on its
// stand; "Level_5_Status" is stored 2 s after that. The completion button
// starts part two the first time and fades to the level map the second.
//
// Timeline: 1 s the tools slide in and the balloons grow; 3 s touch comes on,
// the chocolate is armed and the first instruction plays. After the first
// completion tap part one's tools leave (1 s), part two arrives 1.1 s after
// the tap (0.5 s) and the oven takes taps 4 s after that. The children blink
// for the life of the scene (boy every 3 s, girl every 2.5 s).
//
// Touch: off in set-up and during every lock (`lockTouch`), which a one-shot
// `Touch_On` ends; a lock asked for while another is pending keeps the
// pending end. One finger carries one item: the finger that picked it up
// drags and drops it, the other fingers' moves and lifts are ignored, and a
// cancelled touch puts the item back as a lift does. The completion button
// is a menu of its own; at scale 0 it cannot be hit. While the baking clock
// shows, its full-screen item takes every tap.
//
// Voice lines cut each other: a new one stops the one before. The back key
// stops every effect and returns to the level map at once; the scene leaves
// the music alone.
#include "Classes/cake/CakeKitchen.h"
#include "Classes/cake/CakeMixing.h"
#include "Classes/cake/CakeOven.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

#include <string>

namespace eng {
class Menu;
class MenuItemImage;
class Ref;
class SkeletonAnimation;
class Sprite;
} // namespace eng
class CakeBakingClock;
class ParticleSetup;
class SettingPanel;

// The scene's setting panel and particle helper (not owning).
extern SettingPanel* Setting1;
extern ParticleSetup* Particle_P3_V8;

class P3_V8_Cake : public eng::Layer {
public:
    static constexpr int kCompleteTag = 5556;

    // The item a finger carries (`carriedItem`).
    enum Carried {
        kNothing = 0,
        kChocolate = 1,
        kSugar = 2,
        kWater = 3,
        kMixer = 4,
        kBatter = 5,
        kDishIn = 6,
        kDishOut = 7,
        kCake = 8,
    };
    // The completion button's stage (`nextState`).
    enum NextState { kMixingRuns = 0, kMixingDone = 1, kBakingRuns = 2, kBakingDone = 3 };

    static eng::Scene* scene();
    static P3_V8_Cake* create();
    bool init() override;

    // The voice line (1 to 17) and the effect (1 to 5) of a number, or null.
    static const char* vocalFile(int number);
    static const char* sfxFile(int number);

    void Create_Clock();
    void Entry_Effects(float dt = 0);
    void Start_View(float dt = 0);
    void Touch_On(float dt = 0);
    void char_Boy_1_Eye_Blink(float dt = 0);
    void char_Girl_1_Eye_Blink(float dt = 0);
    // Cuts the line playing and starts line `number` (nothing for an unknown one).
    void Vocal(int number);
    void SFX(int number);
    void RightAction(eng::Ref* sender);
    void Part_1_Out();
    void Part_2_In(float dt = 0);
    void Start_Part_2(float dt = 0);
    void Navigation(float dt = 0);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void touchesCancelled(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "P3_V8_Cake"; }

    // ---- for the two halves ----
    // `Vocal` / `SFX` after `delay` seconds (a call-back action on the layer).
    void vocalAfter(int number, float delay);
    void sfxAfter(int number, float delay);
    // The pop particles at a design point after `delay` seconds.
    void pop(eng::Vec2 design, float delay);
    // Touch off now, on again after `seconds`.
    void lockTouch(float seconds);
    // The finger that touched last now carries `item`: the tap sound plays and
    // the target circle pulses at `circleAt` (design units), `step` s each way.
    void startCarrying(int item, eng::Vec2 circleAt, float step);
    // Nothing carried; the circle is parked.
    void stopCarrying();
    eng::Sprite* targetCircle() const { return dropCircle; }
    // Part one is done: the completion button pulses.
    void Part_1_Complete(float dt = 0);
    // Part two is done: the progress flag, the burst and the pulsing button.
    void Part_2_Complete(float dt = 0);
    // Stops the mixer's sound (started by effect 4).
    void stopMixerSound();
    CakeBakingClock* clock() const { return clockLayer; }

    // ---- for tests and the runner ----
    int carried() const { return carriedItem; }
    int completionStage() const { return nextState; }
    bool isTouchOn() const { return isTouchEnabled(); }
    eng::MenuItemImage* completionItem() const { return nextItem; }
    const CakeKitchen& kitchen() const { return scenery; }
    CakeMixing& mixing() { return mixingPart; }
    CakeOven& oven() { return ovenPart; }
    eng::SkeletonAnimation* boyNode() const { return boy; }
    eng::SkeletonAnimation* girlNode() const { return girl; }
    unsigned lastVoiceId() const { return voiceId; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    // The touch of the set that matters: the carrying finger while an item is
    // carried (null when it is not in the set), else the first.
    eng::Touch* touchOfInterest(const eng::TouchSet& touches) const;
    void recordTouch(eng::Touch* touch);
    void release();

    eng::Vec2 touchPoint;
    int carriedItem = kNothing;
    int carryingFinger = -1;
    int lastFinger = -1;
    eng::Sprite* dropCircle = nullptr;
    CakeKitchen scenery;
    CakeMixing mixingPart{*this};
    CakeOven ovenPart{*this};
    eng::MenuItemImage* nextItem = nullptr;
    eng::Menu* nextMenu = nullptr;
    int nextState = kMixingRuns;
    CakeBakingClock* clockLayer = nullptr;
    eng::SkeletonAnimation* boy = nullptr;
    eng::SkeletonAnimation* girl = nullptr;
    unsigned voiceId = 0;
    unsigned mixerSoundId = 0;
};
