/*
 * Fires a menu item on touch-down instead of on release. The base menu decides whether the touch
 * is claimed and which item it selects; this class then activates that item at once. Later moves
 * and the end of the touch change only the selection and the tracking state, so one touch fires
 * one item.
 */
#include "Classes/core/BeganMenu.h"

#include "platform/base/Log.h"
#include "platform/touch/TouchDispatcher.h"

namespace {
constexpr int kPanelTouchPriority = 0;
}

BeganMenu* BeganMenu::createWithList(std::initializer_list<eng::MenuItem*> items) {
    std::vector<eng::MenuItem*> list;
    for (eng::MenuItem* item : items) {
        // The list ends at the first null, so items passed after it are left out.
        if (!item) break;
        list.push_back(item);
    }
    return eng::createWith<BeganMenu>(list);
}

bool BeganMenu::init(const std::vector<eng::MenuItem*>& items) {
    if (!Menu::init(items)) return false;
    // Kept in step with the registration below, so the layer reports what it does.
    setTouchPriority(kPanelTouchPriority);
    setSwallowsTouches(false);
    return true;
}

void BeganMenu::registerWithTouchDispatcher() {
    eng::TouchDispatcher::instance().addTargetedDelegate(this, kPanelTouchPriority, false);
}

bool BeganMenu::touchBegan(eng::Touch* touch) {
    // A claimed touch leaves its item in selectedItem_, which is why the item can be used below
    // without a null test.
    if (!Menu::touchBegan(touch)) return false;
    // The callback may take the item or the menu out of the scene.
    eng::RefPtr<BeganMenu> keep(this);
    eng::RefPtr<eng::MenuItem> item = selectedItem_;
    item->activate();
    return true;
}

void BeganMenu::touchMoved(eng::Touch* touch) {
    ENG_ASSERT(state_ == State::TrackingTouch, "BeganMenu::touchMoved: the menu is not tracking a touch");
    selectItem(itemForTouch(touch));
}

void BeganMenu::touchEnded(eng::Touch*) {
    ENG_ASSERT(state_ == State::TrackingTouch, "BeganMenu::touchEnded: the menu is not tracking a touch");
    selectItem(nullptr);
    // Back to Waiting without activating, since the item already fired on touch-down; left in
    // TrackingTouch, the menu could not claim the next touch.
    state_ = State::Waiting;
}

void BeganMenu::touchCancelled(eng::Touch*) {
    ENG_ASSERT(state_ == State::TrackingTouch, "BeganMenu::touchCancelled: the menu is not tracking a touch");
    selectItem(nullptr);
    state_ = State::Waiting;
}
