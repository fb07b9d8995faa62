/*
 * Runs a menu that fires mainly on the lift and checks where the finger is as well as which item
 * is selected. touchBegan just claims and selects, touchMoved follows the finger and may fire in
 * drag mode, and touchEnded takes the selection out of the menu before firing it. isInsidePanel is
 * the gate shared by the last two, and it reads the window size on each call.
 */
#include "Classes/core/MenuTouchDown2.h"

#include "Classes/core/GameState.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/touch/TouchDispatcher.h"

namespace {
constexpr int kPanelTouchPriority = 0;
}

MenuTouchDown2* MenuTouchDown2::createWithList(std::initializer_list<eng::MenuItem*> items) {
    std::vector<eng::MenuItem*> list;
    for (eng::MenuItem* item : items) {
        if (!item) break;
        list.push_back(item);
    }
    return eng::createWith<MenuTouchDown2>(list);
}

bool MenuTouchDown2::init(const std::vector<eng::MenuItem*>& items) {
    if (!Menu::init(items)) return false;
    // Kept in step with the registration below, so the layer reports what it does.
    setTouchPriority(kPanelTouchPriority);
    setSwallowsTouches(false);
    return true;
}

void MenuTouchDown2::registerWithTouchDispatcher() {
    eng::TouchDispatcher::instance().addTargetedDelegate(this, kPanelTouchPriority, false);
}

bool MenuTouchDown2::isInsidePanel(eng::Vec2 p) {
    const eng::Size win = eng::Director::instance().getWinSize();
    const float sx = win.width / 1024.0f;
    const float sy = win.height / 768.0f;
    // Strict comparisons leave the border outside. On a 2048 x 1536 window both factors are 2, so
    // x must lie between 1620 and 1992 and y between 308 and 1226.
    return p.x > 810 * sx && p.x < 996 * sx && p.y > 154 * sy && p.y < 613 * sy;
}

bool MenuTouchDown2::touchBegan(eng::Touch* touch) { return Menu::touchBegan(touch); }

void MenuTouchDown2::touchMoved(eng::Touch* touch) {
    ENG_ASSERT(state_ == State::TrackingTouch, "MenuTouchDown2::touchMoved: the menu is not tracking a touch");
    eng::RefPtr<MenuTouchDown2> keep(this);
    eng::RefPtr<eng::MenuItem> under(itemForTouch(touch));
    if (under == selectedItem_) return;
    // One test of the finger's new position serves both items: a move that ends outside the panel
    // fires neither the item left nor the item entered, though the selection still changes.
    const bool inside = isInsidePanel(touch->getLocation());
    if (eng::RefPtr<eng::MenuItem> left = selectedItem_) {
        left->unselected();
        if (isDraggbleMenu && inside) left->activate();
    }
    selectedItem_ = under;
    if (under) {
        under->selected();
        if (isDraggbleMenu && inside) under->activate();
    }
}

void MenuTouchDown2::touchEnded(eng::Touch* touch) {
    ENG_ASSERT(state_ == State::TrackingTouch, "MenuTouchDown2::touchEnded: the menu is not tracking a touch");
    eng::RefPtr<MenuTouchDown2> keep(this);
    eng::RefPtr<eng::MenuItem> item = selectedItem_;
    // The menu is back to Waiting with no selection before the callback runs, so a callback that
    // removes the menu or leads to another touch finds it idle.
    selectedItem_.reset();
    state_ = State::Waiting;
    // Null when the finger had slid off onto empty space, so there is nothing to unselect or fire.
    if (!item) return;
    item->unselected();
    if (isInsidePanel(touch->getLocation())) item->activate();
}

void MenuTouchDown2::touchCancelled(eng::Touch*) {
    ENG_ASSERT(state_ == State::TrackingTouch, "MenuTouchDown2::touchCancelled: the menu is not tracking a touch");
    selectItem(nullptr);
    state_ = State::Waiting;
}
