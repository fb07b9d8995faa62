/*
 * Cycles through a list of sub-items, with the current one attached as a child. items_ holds a
 * reference to each sub-item, while shown_ points at the attached one and index_ gives its place
 * in the list. setSelectedIndex is the one place that changes the last two, called for the first
 * sub-item added and on each activation.
 */
#include "platform/menu/MenuItemToggle.h"

#include "platform/base/Log.h"

namespace eng {

MenuItemToggle* MenuItemToggle::create(MenuCallback callback, std::initializer_list<MenuItem*> items) {
    std::vector<MenuItem*> list;
    for (MenuItem* item : items) {
        if (!item) break;
        list.push_back(item);
    }
    return createWithItems(std::move(callback), list);
}

MenuItemToggle* MenuItemToggle::createWithItems(MenuCallback callback, const std::vector<MenuItem*>& items) {
    return createWith<MenuItemToggle>(std::move(callback), items);
}

bool MenuItemToggle::init(MenuCallback callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::init(std::move(callback))) return false;
    for (MenuItem* item : items) addSubItem(item);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) {
        logError("MenuItemToggle::addSubItem: null item ignored");
        return;
    }
    items_.emplace_back(item);
    if (items_.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::selectedItem() const { return index_ < items_.size() ? items_[index_].get() : nullptr; }

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= items_.size()) {
        logError("MenuItemToggle: index %u out of %zu sub-items ignored", index, items_.size());
        return;
    }
    index_ = index;
    MenuItem* next = items_[index].get();
    // index_ is already updated, so a sub-item listed twice in a row still advances the index
    // while the child stays put.
    if (next == shown_) return;
    // No cleanup is asked for, since the sub-item stays in items_ and can be shown again.
    if (shown_) removeChild(shown_, false);
    shown_ = next;
    if (next->getParent()) next->removeFromParentAndCleanup(false);
    addChild(next);
    const Size s = next->getContentSize();
    setContentSize(s);
    // With the centre anchor, half the size makes the sub-item fill the toggle: one of 80 by 40
    // goes to (40, 20).
    next->setPosition(s.width / 2, s.height / 2);
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // With three sub-items, index 2 wraps to 0. The empty check prevents a division by zero, and
    // the callback still fires.
    if (!items_.empty()) setSelectedIndex(unsigned((index_ + 1) % items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (shown_) shown_->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    // Menu::touchEnded calls this before activate(), so the sub-item that was selected is released
    // before the next one replaces it.
    if (shown_) shown_->unselected();
}

void MenuItemToggle::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    for (auto& item : items_) item->setEnabled(on);
}

void MenuItemToggle::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (auto& item : items_) item->setOpacity(opacity);
}

void MenuItemToggle::setColor(Color3B colour) {
    MenuItem::setColor(colour);
    for (auto& item : items_) item->setColor(colour);
}

} // namespace eng
