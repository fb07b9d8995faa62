#pragma once
// A layer of menu items that fires an item tapped by one finger.
//
// Placement: the menu's origin sits at the window centre (the anchor is
// ignored, as for every layer), so items are positioned relative to it.
//
// Touch: a targeted handler at kMenuTouchPriority that swallows the touches
// it claims, registered while the menu runs. A touch-down is claimed when the
// menu is waiting, visible, enabled, every ancestor is visible, and an item is
// under the finger; that item shows selected. Moving the finger moves the
// selection to whichever item is under it (or none). Lifting the finger
// unselects the item and fires it if it is still under the finger; a cancel
// only unselects. The menu tracks one touch at a time: further touch-downs
// are refused until it is waiting again.
//
// Hit test (itemForTouch): the children that are menu items, topmost first
// (reverse draw order), skipping disabled and hidden ones; the first whose
// rect() contains the touch taken into its own space wins. An item whose
// transform collapses (scale 0 on any axis, its own or an ancestor's) cannot
// be hit.
//
// Subclasses change the behaviour through the protected state and the
// virtual touch handlers, and the registration by overriding Layer's
// registerWithTouchDispatcher, or simply with setTouchPriority and
// setSwallowsTouches before the menu enters the stage.
#include "platform/base/RefArray.h"
#include "platform/base/RefPtr.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"

#include <initializer_list>
#include <vector>

namespace eng {

class Menu : public Layer {
public:
    enum class State { Waiting, TrackingTouch };
    static constexpr float kDefaultPadding = 5;

    static Menu* create();
    // Items up to the first null one (the list may end with a null).
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    // Entries that are not menu items are logged and skipped; null is an empty menu.
    static Menu* createWithArray(RefArray* items);

    bool init() override;
    bool init(const std::vector<MenuItem*>& items);

    // Adds an item at z 0 (or the given z and tag).
    void addItem(MenuItem* item, int zOrder = 0, int tag = kInvalidTag);

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    // Stacks the children top to bottom, centred on the menu's origin, with
    // `padding` between neighbours (scaled sizes are used).
    void alignItemsVertically(float padding = kDefaultPadding);
    // Left to right, likewise.
    void alignItemsHorizontally(float padding = kDefaultPadding);

    // Opacity and colour pass on to the items, so a menu fades as one.
    void setOpacity(uint8_t opacity) override;
    void setColor(Color3B colour) override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    // A menu that leaves the stage mid-touch lets go of its item.
    void onExit() override;

protected:
    // The item under the touch, or null (see the hit test above).
    virtual MenuItem* itemForTouch(Touch* touch);
    // Visible, enabled and on a visible branch: may claim a touch-down.
    bool isTouchable() const;
    // Moves the selection to `item` (possibly null), unselecting the old one.
    void selectItem(MenuItem* item);

    State state_ = State::Waiting;
    RefPtr<MenuItem> selectedItem_;
    bool enabled_ = true;
};

} // namespace eng
