#pragma once
// Part one of the kitchen: mixing the batter by drag and drop.
//
// Five steps in a fixed chain: chocolate, sugar, water, mixer, batter. Only
// the armed item pulses and can be picked up; it follows the finger (its
// bottom centre under it) and is dropped the moment its box meets the
// target circle, without waiting for the lift. It then pours or mixes, the
// bowl fills, a pop sounds, and at the end of its sequence the next item is
// armed with its instruction. Lifting the finger short of the circle sends
// the item home in 0.3 s and re-arms it (with the release pulse). After the
// batter is poured the completion button pulses (2 s after the drop).
//
// A step goes 0 (not yet) -> 1 (armed) -> 2 (dropped) and never back; no
// other item is armed while a step's sequence runs.
//
// The mixing pictures change every 0.5 s from the mixer's arrival in the
// bowl; the timer stops once the last picture shows.
#include "platform/base/Geometry.h"

namespace eng {
class Sprite;
}
class P3_V8_Cake;

class CakeMixing {
public:
    enum Step { kNotYet = 0, kArmed = 1, kDone = 2 };

    explicit CakeMixing(P3_V8_Cake& kitchen) : kitchen(kitchen) {}
    CakeMixing(const CakeMixing&) = delete;
    CakeMixing& operator=(const CakeMixing&) = delete;

    // The tools, waiting off screen on the left (the bowl's contents flat).
    void Create_Mixer_Tool();
    // The tools slide to their places (from 0.7 s to 1.7 s).
    void Slide_In();
    // The chocolate is armed.
    void Start();

    // Picks up the armed item under the design point; returns its carried
    // number (1 to 5) or 0 when none is there.
    int pickUp(eng::Vec2 point);
    // Moves the carried item to the point and drops it when it meets the
    // circle; true when it was dropped.
    bool dragTo(int item, eng::Vec2 point);
    // The finger let go of the item short of the circle.
    void release(int item);

    void Chocolate_Powder_Done();
    void Sugar_Powder_Done();
    void Water_Bowl_Done();
    void Mixer_Done();
    void Mixer_Action_On();
    void Mixer_Action_Mixing(float dt = 0);
    void Mixer_Action_Off();

    // Part one's tools leave: stopped, then 1000 units left (the four items)
    // or right (the bowl and the dish) of where they stand, in 1 s.
    void Part_1_Out();

    // ---- for tests and the runner ----
    int step(int item) const;
    int stage() const { return mixingStage; }
    // The sprite the finger picks up for an item (1 to 5) and the one that
    // is dragged (they differ for the sugar and the mixer).
    eng::Sprite* pickSprite(int item) const;
    eng::Sprite* dragSprite(int item) const;
    eng::Sprite* bowlPart(int which) const; // 0 back, 1 front, 2 shadow
    eng::Sprite* bowlContent(int which) const; // 0 chocolate, 1 sugar, 2 water, 3 mixing
    eng::Sprite* dishPart(int which) const; // 0 back, 1 front, 2 shadow, 3 batter
    eng::Sprite* stream(int which) const; // 0 chocolate, 1 sugar, 2 water, 3 batter

    // Home places (design units) and circle places of the items 1 to 5.
    static eng::Vec2 home(int item);
    static eng::Vec2 circle(int item);

private:
    void drop(int item);
    void armedPulse(int item);
    void releasePulse(int item);

    P3_V8_Cake& kitchen;

    eng::Sprite* chocolateBox = nullptr;
    eng::Sprite* chocolateStream = nullptr;
    eng::Sprite* waterBowl = nullptr;
    eng::Sprite* waterStream = nullptr;
    eng::Sprite* sugarBox = nullptr;
    eng::Sprite* sugarBoxPouring = nullptr;
    eng::Sprite* sugarStream = nullptr;
    eng::Sprite* bowlBack = nullptr;
    eng::Sprite* bowlFront = nullptr;
    eng::Sprite* bowlShadow = nullptr;
    eng::Sprite* dishBack = nullptr;
    eng::Sprite* dishFront = nullptr;
    eng::Sprite* dishShadow = nullptr;
    eng::Sprite* dishBatter = nullptr;
    eng::Sprite* mixer = nullptr;
    eng::Sprite* mixerMoving = nullptr;
    eng::Sprite* bowlChocolate = nullptr;
    eng::Sprite* bowlSugar = nullptr;
    eng::Sprite* bowlWater = nullptr;
    eng::Sprite* bowlMixing = nullptr;
    eng::Sprite* batterBowl = nullptr;
    eng::Sprite* batterStream = nullptr;
    int chocolateStep = kNotYet;
    int sugarStep = kNotYet;
    int waterStep = kNotYet;
    int mixerStep = kNotYet;
    int mixingStage = 0;
    int batterStep = kNotYet;
};
