#pragma once
// The bag workshop's side-panel menu: an item fires when the finger lifts
// inside the side panel and, in drag mode, as the finger slides across items
// inside it. Nothing fires on touch-down.
//
// Touch: a targeted handler at priority 0 that does not swallow, so the
// scene's own handlers see every touch too. A touch-down is claimed as the
// engine's menu claims it (waiting, visible, enabled, visible ancestors, an
// item under the finger) and the item shows selected.
//
// Side panel: world x strictly between 810 and 996, y strictly between 154
// and 613 (design units, scaled by the window's width / 1024 and height / 768).
//
// Drag mode is the global isDraggbleMenu, read at each move: when the finger
// leaves the selected item for another one (or for none) while it is inside
// the panel, the item left fires, then the item entered, if any; outside the
// panel a move only moves the selection. The release unselects and fires the
// selected item when it lies inside the panel; a cancel only unselects.
#include "platform/menu/Menu.h"

#include <initializer_list>
#include <vector>

class MenuTouchDown2 : public eng::Menu {
public:
    // Items up to the first null one: create(a, b, nullptr).
    template <class... More>
    static MenuTouchDown2* create(eng::MenuItem* first, More... more) {
        return createWithList({first, static_cast<eng::MenuItem*>(more)...});
    }
    static MenuTouchDown2* createWithList(std::initializer_list<eng::MenuItem*> items);

    bool init(const std::vector<eng::MenuItem*>& items);

    // The side-panel test on a world location.
    static bool isInsidePanel(eng::Vec2 world);

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;

    std::string typeName() const override { return "MenuTouchDown2"; }
};
