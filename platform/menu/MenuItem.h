#pragma once
// Something a Menu can hit and fire: the base of every menu item.
//
// An item is a node whose touchable area is its content rectangle, (0, 0) to
// its content size in its own space, so scaling or rotating the item (or its
// menu) moves the area with it and an item at scale 0 has none.
//
// activate() calls the callback with the item as the sender while the item
// is enabled. The callback may remove the item or its menu from the scene:
// the item keeps itself alive until the callback returns.
//
// The anchor point is the centre.
#include "platform/scene/Node.h"

#include <functional>

namespace eng {

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    static MenuItem* create(MenuCallback callback = {});
    bool init() override { return init(MenuCallback{}); }
    bool init(MenuCallback callback);

    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // The menu's touch tracking: the finger is on the item, or has left it.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Fires the callback when enabled.
    virtual void activate();

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }

    // The touchable area in the item's own space.
    Rect rect() const;

private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace eng
