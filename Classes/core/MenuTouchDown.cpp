/*
 * Runs a menu whose items fire from touchBegan and touchMoved instead of on the lift. touchBegan
 * lets the base menu claim the touch and set selectedItem_, touchMoved shifts that selection, and
 * touchEnded or touchCancelled clears it and puts state_ back to Waiting. These later handlers
 * assert TrackingTouch, so they may be called only after a touchBegan that returned true.
 */
#include "Classes/core/MenuTouchDown.h"

#include "Classes/core/GameState.h"
#include "platform/base/Log.h"
#include "platform/touch/TouchDispatcher.h"

namespace {
constexpr int kPanelTouchPriority = 0;
}

MenuTouchDown* MenuTouchDown::createWithList(std::initializer_list<eng::MenuItem*> items) {
    std::vector<eng::MenuItem*> list;
    for (eng::MenuItem* item : items) {
        if (!item) break;
        list.push_back(item);
    }
    return eng::createWith<MenuTouchDown>(list);
}

bool MenuTouchDown::init(const std::vector<eng::MenuItem*>& items) {
    if (!Menu::init(items)) return false;
    // Kept in step with the registration below, so the layer reports what it does.
    setTouchPriority(kPanelTouchPriority);
    setSwallowsTouches(false);
    return true;
}

void MenuTouchDown::registerWithTouchDispatcher() {
    eng::TouchDispatcher::instance().addTargetedDelegate(this, kPanelTouchPriority, false);
}

bool MenuTouchDown::touchBegan(eng::Touch* touch) {
    if (!Menu::touchBegan(touch)) return false;
    // The callback may take the item or the menu out of the scene.
    eng::RefPtr<MenuTouchDown> keep(this);
    // The item gets its own reference, since its callback may change selectedItem_ while
    // activate() is still running.
    eng::RefPtr<eng::MenuItem> item = selectedItem_;
    item->activate();
    return true;
}

void MenuTouchDown::touchMoved(eng::Touch* touch) {
    ENG_ASSERT(state_ == State::TrackingTouch, "MenuTouchDown::touchMoved: the menu is not tracking a touch");
    eng::RefPtr<MenuTouchDown> keep(this);
    eng::RefPtr<eng::MenuItem> under(itemForTouch(touch));
    // Moves that stay on one item, or stay over empty space, end here. An item therefore fires
    // once for each crossing, not once for each move event.
    if (under == selectedItem_) return;
    if (eng::RefPtr<eng::MenuItem> left = selectedItem_) {
        left->unselected();
        if (isDraggbleMenu) left->activate();
    }
    // Stored before the entered item fires, so its callback finds the menu already pointing at it.
    selectedItem_ = under;
    if (under) {
        under->selected();
        if (isDraggbleMenu) under->activate();
    }
}

void MenuTouchDown::touchEnded(eng::Touch*) {
    ENG_ASSERT(state_ == State::TrackingTouch, "MenuTouchDown::touchEnded: the menu is not tracking a touch");
    selectItem(nullptr);
    state_ = State::Waiting;
}

void MenuTouchDown::touchCancelled(eng::Touch*) {
    ENG_ASSERT(state_ == State::TrackingTouch, "MenuTouchDown::touchCancelled: the menu is not tracking a touch");
    selectItem(nullptr);
    state_ = State::Waiting;
}
