#pragma once
// The card maker's "send the invitation?" alert: a full-window shade, the
// pop-up with its title, a close button and an OK button, each an image item
// alone in its own menu on the scene's layer at z 100.
//
// Closed, the four menus are disabled, the shade is transparent and the other
// three items sit at scale 0. Open, the menus take every touch: the buttons
// first (they registered last), the full-window shade all the others, so
// nothing beneath reacts. The shade's menu being enabled is what "open" means.
//
// The alert only shows and hides itself; what the buttons do is the scene's
// callback, told apart by the item's tag.
#include "platform/menu/MenuItem.h"

namespace eng {
class Menu;
class MenuItemImage;
class Node;
} // namespace eng

class InvitationAlert {
public:
    static constexpr int kCloseTag = 525252;
    static constexpr int kOkTag = 626262;
    static constexpr int kZOrder = 100;

    // The title and OK texts and their font sizes for a language; any id
    // outside 0..9 reads as English.
    struct Texts {
        const char* title;
        float titleSize;
        const char* ok;
        float okSize;
    };
    static Texts textsFor(int language);

    // Adds the four menus to `parent`, closed.
    void build(eng::Node* parent, int language, eng::MenuCallback callback);

    bool isOpen() const;
    // Enables the menus, fades the shade in and pops the rest up (0.5 s each).
    void open();
    // Disables the menus, fades the shade out and shrinks the rest (0.5 s each).
    void close();

    eng::MenuItemImage* background() const { return alertBackground; }
    eng::MenuItemImage* popup() const { return alertPopup; }
    eng::MenuItemImage* okButton() const { return alertOk; }
    eng::MenuItemImage* closeButton() const { return alertClose; }

private:
    void setMenusEnabled(bool on);

    eng::MenuItemImage* alertBackground = nullptr;
    eng::Menu* alertBackgroundMenu = nullptr;
    eng::MenuItemImage* alertPopup = nullptr;
    eng::Menu* alertPopupMenu = nullptr;
    eng::MenuItemImage* alertOk = nullptr;
    eng::Menu* alertOkMenu = nullptr;
    eng::MenuItemImage* alertClose = nullptr;
    eng::Menu* alertCloseMenu = nullptr;
    float scaleX = 1, scaleY = 1;
};
