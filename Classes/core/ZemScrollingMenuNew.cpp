/*
 * Runs the card menu so that a swipe across a card does not open it. touchBegan and touchMoved
 * note the finger's x beside the usual menu selection, and touchEnded passes those positions and
 * the lift point to isTap, which decides whether the selected card fires. touchEnded clears the
 * selection and state_ before that callback.
 */
#include "Classes/core/ZemScrollingMenuNew.h"

#include "platform/base/Log.h"
#include "platform/director/Director.h"

ZemScrollingMenuNew* ZemScrollingMenuNew::createWithArray(eng::RefArray* array) {
    std::vector<eng::MenuItem*> list;
    if (array) {
        for (size_t i = 0; i < array->count(); ++i) {
            if (auto* item = array->atAs<eng::MenuItem>(i)) list.push_back(item);
            else eng::logError("ZemScrollingMenuNew::createWithArray: entry %zu is not a menu item; skipped", i);
        }
    }
    return eng::createWith<ZemScrollingMenuNew>(list);
}

bool ZemScrollingMenuNew::init(const std::vector<eng::MenuItem*>& items) { return Menu::init(items); }

bool ZemScrollingMenuNew::isTap(float began, float moved, eng::Vec2 end, eng::Size win) {
    const float sx = win.width / 1024.0f;
    const float sy = win.height / 768.0f;
    const bool inBox = end.x > 276 * sx && end.x < 758 * sx && end.y > 187 * sy && end.y < 570 * sy;
    if (!inBox) return false;
    // The last move's x gives the direction and the lift must then be less than 15 from the start
    // that way: from 500, moved to 510, a lift at 514 is a tap and one at 515 is not. When moved
    // equals began, any lift inside the box counts.
    return (moved > began && end.x - began < 15) || (moved < began && (end.x == began || began - end.x < 15)) ||
           moved == began;
}

bool ZemScrollingMenuNew::touchBegan(eng::Touch* touch) {
    lastTouch = touch->getLocation();
    beganX = lastTouch.x;
    // Makes a touch that lifts without a single move take the moved == began case in isTap.
    movedX = beganX;
    return Menu::touchBegan(touch);
}

void ZemScrollingMenuNew::touchMoved(eng::Touch* touch) {
    lastTouch = touch->getLocation();
    movedX = lastTouch.x;
    ENG_ASSERT(state_ == State::TrackingTouch, "ZemScrollingMenuNew::touchMoved: the menu is not tracking a touch");
    // The selection follows the finger, so the card under the last move is the one that may fire,
    // not the one first touched.
    selectItem(itemForTouch(touch));
}

void ZemScrollingMenuNew::touchEnded(eng::Touch* touch) {
    endPoint = touch->getLocation();
    endX = endPoint.x;
    winSize = eng::Director::instance().getWinSize();
    ENG_ASSERT(state_ == State::TrackingTouch, "ZemScrollingMenuNew::touchEnded: the menu is not tracking a touch");
    // The card's callback may take the strip out of the scene.
    eng::RefPtr<ZemScrollingMenuNew> keep(this);
    // Held here because the member is reset next and the card must outlive its own callback.
    eng::RefPtr<eng::MenuItem> item = selectedItem_;
    selectedItem_.reset();
    state_ = State::Waiting;
    // Empty when the last move was over no card.
    if (!item) return;
    item->unselected();
    if (isTap(beganX, movedX, endPoint, winSize)) item->activate();
}

void ZemScrollingMenuNew::touchCancelled(eng::Touch*) {
    ENG_ASSERT(state_ == State::TrackingTouch,
               "ZemScrollingMenuNew::touchCancelled: the menu is not tracking a touch");
    selectItem(nullptr);
    state_ = State::Waiting;
}
