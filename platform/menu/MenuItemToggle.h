#pragma once
// A menu item that cycles through sub-items (sound on / sound off).
//
// The toggle shows one sub-item at a time, as its only item child, centred
// in the toggle, whose content size follows the shown sub-item. Activating
// the toggle first moves to the next sub-item (wrapping round), then fires
// the toggle's callback, so the callback reads the new index. The sub-items'
// own callbacks are not called. Enabling, selecting, colour and opacity pass
// on to the sub-items.
#include "platform/base/RefPtr.h"
#include "platform/menu/MenuItem.h"

#include <initializer_list>
#include <vector>

namespace eng {

class MenuItemToggle : public MenuItem {
public:
    // Items up to the first null one (the list may end with a null).
    static MenuItemToggle* create(MenuCallback callback, std::initializer_list<MenuItem*> items);
    static MenuItemToggle* createWithItems(MenuCallback callback, const std::vector<MenuItem*>& items);
    bool init(MenuCallback callback, const std::vector<MenuItem*>& items);

    // Null is logged and ignored.
    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return items_; }

    // An index past the end is logged and ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return index_; }
    // The shown sub-item; null while there is none.
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    void setOpacity(uint8_t opacity) override;
    void setColor(Color3B colour) override;

private:
    std::vector<RefPtr<MenuItem>> items_;
    MenuItem* shown_ = nullptr;
    unsigned index_ = 0;
};

} // namespace eng
