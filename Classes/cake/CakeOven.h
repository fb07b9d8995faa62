#pragma once
// Part two of the kitchen: baking the cake in the oven.
//
// Twelve oven states in a fixed chain, each moved on by one tap or drop:
//  1 open the door (tap the window)     7 the clock runs (3 s)
//  2 carry the dish in                  8 switch off (tap the power button)
//  3 close the door (tap the window)    9 open the door (tap the window)
//  4 switch on (tap the power button)  10 carry the dish out onto the counter
//  5 set the temperature (tap its knob)11 put the cake on its stand
//  6 set the timer (tap its knob)      12 done: 2 s later the level is stored
// A target reacts only in its own state, so a tap out of turn does nothing.
// Each step plays its sound and makes the next target pulse; most lock touch
// for a while and say the next instruction.
//
// The cake is done 3 s after the timer tap: the clock goes, touch comes back
// in the same moment (the timer's lock ends then) and the power button
// pulses. The instructions heard then are "switch off the oven" at once and
// "open the oven and take out the cake" 2.5 s later.
//
// A dish or cake let go short of its circle goes back where it was picked up
// (the counter, the oven) and can be picked up again in the same state.
#include "platform/base/Geometry.h"

namespace eng {
class Sprite;
}
class P3_V8_Cake;

class CakeOven {
public:
    explicit CakeOven(P3_V8_Cake& kitchen) : kitchen(kitchen) {}
    CakeOven(const CakeOven&) = delete;
    CakeOven& operator=(const CakeOven&) = delete;

    // Part two's objects, waiting 1000 units off screen (the oven group to the
    // right, the dish and the stand to the left); the counter dish and the
    // cake on its plate wait hidden in place.
    void Create_Part_2();
    // Everything moves to its place in 0.5 s.
    void Come_In();
    // State 1; the oven window pulses.
    void Start();

    // The oven chain's tap tests for the design point; true when one acted.
    bool touch(eng::Vec2 point);
    // Moves the carried dish or cake (6 to 8) to the point and drops it when
    // it meets the circle; true when it was dropped.
    bool dragTo(int item, eng::Vec2 point);
    // The finger let go of the dish or the cake short of the circle.
    void release(int item);

    void Oven_Done();

    // ---- for tests and the runner ----
    int state() const { return ovenState; }
    int loadable() const { return dishLoadable; }
    eng::Sprite* ovenBody() const { return oven; }
    eng::Sprite* window() const { return ovenWindow; }
    eng::Sprite* power() const { return powerButton; }
    eng::Sprite* timer() const { return timerKnob; }
    eng::Sprite* temperature() const { return temperatureKnob; }
    eng::Sprite* dish() const { return ovenDish; }
    eng::Sprite* stand() const { return cakeStand; }
    eng::Sprite* emptyDish() const { return counterDish; }
    eng::Sprite* cake() const { return plateCake; }

private:
    bool hits(eng::Sprite* s, eng::Vec2 point) const;
    void drop(int item);
    void pulse(eng::Sprite* s, float fx, float fy, float baseX, float baseY);
    void doorFrames(bool opening);

    P3_V8_Cake& kitchen;

    eng::Sprite* ovenDish = nullptr;
    eng::Sprite* cakeStand = nullptr;
    eng::Sprite* oven = nullptr;
    eng::Sprite* ovenWindow = nullptr;
    eng::Sprite* powerButton = nullptr;
    eng::Sprite* timerKnob = nullptr;
    eng::Sprite* temperatureKnob = nullptr;
    eng::Sprite* counterDish = nullptr;
    eng::Sprite* plateCake = nullptr;
    int ovenState = 0;
    int dishLoadable = 0;
};
