#pragma once
// One of the card maker's three side lists (papers, photos, texts): a
// vertical scroll view whose view is 270 x 565 at (800, 120), holding a column
// of picture items, each alone in a MenuTouchDown menu so that it fires the
// moment a finger lands on it and the same touch still reaches the scene.
//
// Item i (1-based) is tagged firstTag + i - 1 and its menu rests at
// (110, 100 + spacing (i - 1)) in the list's content; a slide-in parks every
// menu at one height below and moves it up to its place.
#include "platform/menu/MenuItem.h"
#include "platform/ui/ScrollView.h"

#include <string>
#include <vector>

namespace eng {
class MenuItemImage;
}
class MenuTouchDown;

class CardMakerList : public eng::ScrollView {
public:
    struct Spec {
        eng::Size contentSize;
        int count = 0;
        // A printf pattern taking the item number (and the language when
        // `withLanguage` is set).
        const char* picture = "";
        bool withLanguage = false;
        int firstTag = 0;
        float spacing = 0;
    };

    static constexpr float kMenuX = 110;
    static constexpr float kMenuBaseY = 100;

    static CardMakerList* create(const Spec& spec, int language, eng::MenuCallback callback);
    bool init(const Spec& spec, int language, eng::MenuCallback callback);

    int count() const { return static_cast<int>(items.size()) - 1; }
    // 1-based; null outside 1..count().
    eng::MenuItemImage* item(int i) const;
    MenuTouchDown* menu(int i) const;
    eng::Vec2 restingPlace(int i) const;

    // Every menu stops, is put at (110, fromY) and moves to its place in
    // `seconds`, with a back-out ease when asked.
    void slideIn(float fromY, float seconds, bool backOut);
    // Visible with touch on.
    void showList();
    // Hidden, touch off and scrolled back to its start (offset (0, 0)).
    void hideList();

    std::string typeName() const override { return "CardMakerList"; }

private:
    float spacing = 0;
    // Index 0 unused, so item numbers read as in the pictures' names.
    std::vector<eng::MenuItemImage*> items{nullptr};
    std::vector<MenuTouchDown*> menus{nullptr};
};
