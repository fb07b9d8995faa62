#pragma once
// The baking clock: a full-screen picture with a clock face and three hands,
// on a layer of its own that waits parked far outside the window.
//
// While it shows, its full-screen menu item (which does nothing) takes every
// tap, so nothing under it can be touched; parked, it is out of reach. Hands
// 1 and 2 keep the random angles drawn when the clock is built; hand 3 turns
// once round in 3 s each time the clock runs, to the sound of the ticking
// clock (looped until the clock is put away).
#include "platform/scene/Layer.h"

namespace eng {
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
} // namespace eng

class CakeBakingClock : public eng::Layer {
public:
    static constexpr int kHandCount = 3;

    // Built parked; draws three random angles (one per hand, in order).
    static CakeBakingClock* create();
    bool init() override;

    // Shows the clock over the screen and turns hand 3 from -180 degrees by a
    // full turn in 3 s; starts the looping tick.
    void Clock_Action();
    // Stops the tick and parks the clock.
    void Clock_Action_Done();
    // The background item's callback: the item is there to take the taps.
    void Clock_Bg_Action(eng::Ref* sender);

    // ---- for tests and the runner ----
    bool isShowing() const;
    eng::MenuItemImage* background() const { return clockItem; }
    eng::Sprite* face() const { return clockFace; }
    eng::Sprite* hand(int number) const;
    unsigned tickSoundId() const { return clockSoundId; }

private:
    eng::MenuItemImage* clockItem = nullptr;
    eng::Menu* clockMenu = nullptr;
    eng::Sprite* clockFace = nullptr;
    eng::Sprite* clockHands[kHandCount] = {};
    unsigned clockSoundId = 0;
};
