#pragma once
// The kitchen under test, with the moves a child makes: each item of the
// mixing chain dragged onto its circle, the completion tap that brings the
// oven in, and the oven chain's taps and drags.
#include "Classes/cake/CakeBakingClock.h"
#include "Classes/cake/CakeMixing.h"
#include "Classes/cake/CakeNodes.h"
#include "Classes/cake/CakeOven.h"
#include "Classes/cake/P3_V8_Cake.h"
#include "platform/menu/MenuItemImage.h"
#include "tests/cake/CakeFixture.h"

namespace caketest {

class KitchenFixture : public CakeFixture {
protected:
    // Seconds from a drop until the next item is armed (the batter: until
    // the completion button pulses).
    static float sequenceSeconds(int item) { return item == 4 ? 3.2f : item == 5 ? 2.0f : 2.8f; }

    // Design points of the oven's targets (the window's inside its door).
    static constexpr eng::Vec2 kWindow{805, 300};
    static constexpr eng::Vec2 kPower{923, 220};
    static constexpr eng::Vec2 kTemperature{956, 300};
    static constexpr eng::Vec2 kTimer{947.5f, 386.5f};
    static constexpr eng::Vec2 kButton{847, 693};

    P3_V8_Cake* open() {
        kitchen = start<P3_V8_Cake>(P3_V8_Cake::scene());
        return kitchen;
    }
    CakeMixing& mixing() { return kitchen->mixing(); }
    CakeOven& oven() { return kitchen->oven(); }

    // Where the finger puts a mixing item so that it meets its circle.
    static eng::Vec2 onCircle(int item) {
        const eng::Vec2 c = CakeMixing::circle(item);
        return {c.x, c.y - 40};
    }
    // Picks the armed item up, drags it onto its circle and lifts.
    void dropItem(int item) {
        down(8, centreOf(mixing().pickSprite(item)));
        move(8, onCircle(item));
        up(8, onCircle(item));
    }
    // Steps until `item` is armed (at most 10 s); false when it never was.
    bool waitUntilArmed(int item) {
        for (int i = 0; i < 600 && mixing().step(item) != CakeMixing::kArmed; ++i) step();
        return mixing().step(item) == CakeMixing::kArmed;
    }
    // From set-up to the end of part one (the completion button pulses).
    void mixAll() {
        wait(3.05f);
        for (int item = 1; item <= 5; ++item) {
            dropItem(item);
            wait(sequenceSeconds(item) + 0.1f);
        }
    }
    // From set-up to the oven's first state.
    void toOven() {
        mixAll();
        tap(kButton);
        wait(5.2f);
    }
    void carry(eng::Vec2 from, eng::Vec2 to) {
        down(7, from);
        move(7, to);
        up(7, to);
    }
    // The oven chain from state 1 up to (not including) `state`'s step,
    // waiting out every lock.
    void bakeTo(int state) {
        const auto act = [&](int s) {
            switch (s) {
            case 1: tap(kWindow); wait(2.25f); break;
            case 2: carry(centreOf(oven().dish()), {735, 290}); wait(1.55f); break;
            case 3: tap(kWindow); wait(1.55f); break;
            case 4: tap(kPower); wait(1.55f); break;
            case 5: tap(kTemperature); break;
            case 6: tap(kTimer); wait(3.05f); break;
            case 8: tap(kPower); break;
            case 9: tap(kWindow); break;
            case 10: carry(centreOf(oven().dish()), {412, 240}); wait(2.05f); break;
            case 11: carry(centreOf(oven().cake()), {146, 330}); break;
            default: break;
            }
        };
        for (int s = oven().state(); s < state && s != 12; s = oven().state()) {
            const int before = oven().state();
            act(s);
            if (oven().state() == before) {
                ADD_FAILURE() << "the oven did not move on from state " << before;
                return;
            }
        }
    }

    P3_V8_Cake* kitchen = nullptr;
};

} // namespace caketest
