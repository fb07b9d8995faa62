#pragma once
// The level map's card menu, held by ScrollLayer: it fires a card only for
// a real tap in the middle of the screen, so a swipe never opens a level.
//
// Touch: the engine menu's registration (kMenuTouchPriority, swallowing the
// touches it claims) and its claim rule (waiting, visible, enabled, visible
// ancestors, a card under the finger). Moving the finger moves the selection
// to whichever card is under it (or none).
//
// Release: the selected card, if any, is unselected and fires when the
// release lies in the tap box (world x strictly between 276 and 758, y
// strictly between 187 and 570, scaled by window width / 1024 and height
// / 768) and the finger's travel reads as a tap: with beganX the touch-down
// x, movedX the latest move's x (beganX when there was no move) and endX the
// release x, one of
//   movedX > beganX and endX - beganX < 15,
//   movedX < beganX and (endX == beganX or beganX - endX < 15),
//   movedX == beganX.
// The card that fires is the one selected last, not a new hit test at the
// release point.
#include "platform/base/Geometry.h"
#include "platform/menu/Menu.h"

#include <vector>

class ZemScrollingMenuNew : public eng::Menu {
public:
    // A menu over the array's menu items (other entries are logged and skipped).
    static ZemScrollingMenuNew* createWithArray(eng::RefArray* items);

    bool init(const std::vector<eng::MenuItem*>& items);

    // Whether a touch that went down at beganX, last moved at movedX and
    // lifted at `end` (world) fires the selected card, in a window of `win`.
    static bool isTap(float beganX, float movedX, eng::Vec2 end, eng::Size win);

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;

    std::string typeName() const override { return "ZemScrollingMenuNew"; }

private:
    eng::Vec2 lastTouch;
    eng::Vec2 endPoint;
    float beganX = 0;
    float endX = 0;
    float movedX = 0;
    eng::Size winSize;
};
