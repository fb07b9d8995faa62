#pragma once
// The level map's strip of level cards, swiped page by page.
//
// Layout: card i (0-based) sits at (i * pageWidth / 2, 25) in the card menu,
// whose origin is the window centre, so page p (1-based) shows card p - 1 in
// the middle of the screen when the layer's x is -(p - 1) * pageWidth / 2,
// with its neighbours half a window to each side. At most 100 cards; more
// are logged and left out.
//
// Touch: the layer is a targeted handler at -150 that never swallows, so it
// sees every touch before the card menu (ZemScrollingMenuNew, at the engine's
// menu priority) and the menu still gets it. A touch-down inside the touch
// rectangle (parent's space) starts a drag while the strip is ready; the
// strip then follows the finger from the current page's position. On release
// a drag of more than pageWidth / 6 (170) to the left goes to the next page,
// to the right to the previous one, and anything else, or a swipe past the
// first or last page, settles back on the current page without a sound.
// While islanguageopen is set, moves and releases are ignored outright (a drag
// under way stays under way).
//
// Page moves take 0.3 s; 0.3 s after each one Which_Page is set to the page
// the layer then rests on (within 20 of a page position), so it never
// changes during a drag and the next visit opens on the last settled page.
//
// Entry: until a level card has been chosen in this process
// (isScrollLayerFirstTime 0) the cards fly in from x = -5700 to 0 over 3 s
// and drags are locked for 3.5 s; afterwards the strip opens at once on
// Which_Page and is ready after 0.1 s. Taps on cards go to the menu in both.
//
// Every frame the card exactly in the middle is drawn at full scale (opacity
// 250 when its level's stored "Level_%d_Status" flag is true, otherwise as it
// was) and every other card at 0.8 and opacity 200.
#include "platform/base/Geometry.h"
#include "platform/base/RefArray.h"
#include "platform/scene/Layer.h"

class ZemScrollingMenuNew;
namespace eng {
class MenuItem;
}

class ScrollLayer : public eng::Layer {
public:
    static constexpr int kMaxItems = 100;
    static constexpr int kTouchPriority = -150;

    // touchState values.
    static constexpr int kNotSetUp = 0;
    static constexpr int kDragging = 1;
    static constexpr int kReady = 2;
    static constexpr int kLocked = 100;

    // The cards (menu items; other entries are logged and skipped) and where
    // a drag may start, in the parent's space.
    static ScrollLayer* create(eng::RefArray* items, eng::Rect touchRect);
    bool init(eng::RefArray* items, eng::Rect touchRect);

    void setTouchON(float dt = 0);
    void moveToPage(int page);
    void moveToNextPage();
    void moveToPreviousPage();
    // Which_Page from the layer's x; run 0.3 s after each page move.
    void CHage_Tag();

    int getCurrentPage() const { return currentPage; }
    int getTouchState() const { return touchState; }
    int getItemCount() const { return itemCount; }
    eng::MenuItem* getItem(int i) const { return i >= 0 && i < itemCount ? items[i] : nullptr; }
    ZemScrollingMenuNew* getMenu() const { return menu; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;

    std::string typeName() const override { return "ScrollLayer"; }

private:
    // The touch in the parent's space (the touch rectangle's space).
    eng::Vec2 locationInParent(eng::Touch* touch) const;
    void runPageMove(int target);

    int pageWidth = 0;
    int touchState = kNotSetUp;
    eng::Size winSize;
    eng::Rect touchRect;
    int currentPage = 0;
    int itemCount = 0;
    int touchBeganX = 0;
    eng::MenuItem* items[kMaxItems] = {}; // owned by the menu
    ZemScrollingMenuNew* menu = nullptr;  // a child of the layer
};
