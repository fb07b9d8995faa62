#pragma once
// The card maker's side-panel menu: an item fires the moment a finger lands
// on it and, in drag mode, again as the finger slides onto or off an item.
//
// Touch: a targeted handler at priority 0 that does not swallow, so the
// scene's own handlers see every touch too. A touch-down is claimed as the
// engine's menu claims it (waiting, visible, enabled, visible ancestors, an
// item under the finger); the item shows selected and fires at once.
//
// Drag mode is the global isDraggbleMenu, read at each move: when the finger
// leaves the selected item for another one (or for none) the item left fires,
// then the item entered, if any. Without it a move only moves the selection.
// The release and a cancel only unselect, so a plain tap fires its item once
// whatever the flag and wherever the finger lifts; touching A, sliding onto
// B and lifting fires A, A, B in drag mode and A alone otherwise.
#include "platform/menu/Menu.h"

#include <initializer_list>
#include <vector>

class MenuTouchDown : public eng::Menu {
public:
    // Items up to the first null one: create(a, b, nullptr).
    template <class... More>
    static MenuTouchDown* create(eng::MenuItem* first, More... more) {
        return createWithList({first, static_cast<eng::MenuItem*>(more)...});
    }
    static MenuTouchDown* createWithList(std::initializer_list<eng::MenuItem*> items);

    bool init(const std::vector<eng::MenuItem*>& items);

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;

    std::string typeName() const override { return "MenuTouchDown"; }
};
