#pragma once
// A menu that fires an item the moment a finger lands on it, and lets the
// same touch go on to the scene (the album's photo strip: the touch that
// picks a photo goes on to drag it).
//
// Touch: a targeted handler at priority 0 that does not swallow, so the
// scene's own handlers see every touch too. A touch-down is claimed as the
// engine's menu claims it (waiting, visible, enabled, visible ancestors, an
// item under the finger); the item shows selected and fires at once. Moving
// the finger moves the selection to whichever item is under it without
// firing; the release and a cancel only unselect. So a tap, or a touch that
// then drags far away, fires its item exactly once.
#include "platform/menu/Menu.h"

#include <initializer_list>
#include <vector>

class BeganMenu : public eng::Menu {
public:
    // Items up to the first null one: create(a, b, nullptr).
    template <class... More>
    static BeganMenu* create(eng::MenuItem* first, More... more) {
        return createWithList({first, static_cast<eng::MenuItem*>(more)...});
    }
    static BeganMenu* createWithList(std::initializer_list<eng::MenuItem*> items);

    bool init(const std::vector<eng::MenuItem*>& items);

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;

    std::string typeName() const override { return "BeganMenu"; }
};
