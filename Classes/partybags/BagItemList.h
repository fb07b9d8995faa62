#pragma once
// One of the bag workshop's two side lists (stickers, toys): a vertical
// scroll view whose view is 270 x 455, holding a column of picture items,
// each alone in a MenuTouchDown2 menu (z 21) so that it fires on release or
// on a slide inside the side panel, while the same touch still reaches the
// scene and the scroll view.
//
// Item i (1-based) shows the picture pattern with i, is tagged tagBase + i
// and its menu rests at (110, 100 + spacing (i - 1)) in the list's content.
// flyIn() parks every menu at (110, -1550) and moves it up to its place in
// 1 s. Scrolling is the scroll view's touch: off means the finger no longer
// drags the content (the items still fire).
#include "platform/menu/MenuItem.h"
#include "platform/ui/ScrollView.h"

#include <vector>

namespace eng {
class MenuItemImage;
}
class MenuTouchDown2;

class BagItemList : public eng::ScrollView {
public:
    struct Spec {
        eng::Vec2 position;
        eng::Size contentSize;
        int count = 0;
        // A printf pattern taking the item number.
        const char* picture = "";
        int tagBase = 0;
        float spacing = 0;
    };

    static constexpr float kMenuX = 110;
    static constexpr float kMenuBaseY = 100;
    static constexpr float kParkedMenuY = -1550;
    static constexpr float kFlyInSeconds = 1;

    static BagItemList* create(const Spec& spec, eng::MenuCallback callback);
    bool init(const Spec& spec, eng::MenuCallback callback);

    int count() const { return static_cast<int>(items.size()) - 1; }
    // 1-based; null outside 1..count().
    eng::MenuItemImage* item(int i) const;
    MenuTouchDown2* menu(int i) const;
    eng::Vec2 restingPlace(int i) const;

    void flyIn();
    void setScrolling(bool on) { setTouchEnabled(on); }
    bool isScrolling() const { return isTouchEnabled(); }
    void setItemsEnabled(bool on);

    std::string typeName() const override { return "BagItemList"; }

private:
    float spacing = 0;
    // Index 0 unused, so item numbers read as in the pictures' names.
    std::vector<eng::MenuItemImage*> items{nullptr};
    std::vector<MenuTouchDown2*> menus{nullptr};
};
