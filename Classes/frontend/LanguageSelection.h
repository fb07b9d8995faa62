#pragma once
// The language pop-up, opened over the main menu or the level map
// (`isopen_multi_lang` says which: 1 or 2).
//
// A dimmed full-screen background item lies under a box of eleven language
// buttons and a close button. Its menus register after those of the screen
// below at the same priority, so they see every tap first; the background
// claims whatever the buttons miss, and the screen below sees nothing while
// the pop-up is open.
//
// Close parks the pop-up far off screen for the rest of its scene's life and
// gives the host back its more-games button (and, over the main menu, its
// home-screen pop-up). A language stores the choice ("IsLocalAppLanguage",
// "MyMultiLanguageID", each flushed at once) and opens a fresh main menu,
// which reads it back. The back key is the screen below's: it removes the
// pop-up.
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"

#include <array>

namespace eng {
class Menu;
class MenuItemImage;
class Ref;
} // namespace eng

class LanguageSelection : public eng::Layer {
public:
    static constexpr int kLanguageCount = 11;
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kCloseTag = 1001;
    // Where a closed pop-up waits until its scene goes.
    static constexpr float kParkedX = 564654592.0f;
    static constexpr float kParkedY = 56456456.0f;

    // A new pop-up with a deferred release, or null when set-up fails.
    static LanguageSelection* create();
    bool init() override;

    // The callback of every item of the pop-up, dispatched on its tag.
    void Button_TouchMethod(eng::Ref* sender);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;

    // The button's design position for a language id (0 to 10).
    static eng::Vec2 buttonPosition(int id);

    // ---- for tests and the runner ----
    eng::MenuItemImage* background() const { return backgroundItem; }
    eng::MenuItemImage* closeButton() const { return closeItem; }
    eng::MenuItemImage* languageButton(int id) const {
        return id >= 0 && id < kLanguageCount ? languageItems[static_cast<size_t>(id)] : nullptr;
    }
    bool isParked() const { return getPositionX() == kParkedX && getPositionY() == kParkedY; }

private:
    void closePopup();
    void chooseLanguage(int id);
    void recordTouch(const eng::TouchSet& touches);

    eng::Size winSize;
    eng::Vec2 touchPoint;
    float factorX = 0;
    float factorY = 0;
    eng::MenuItemImage* backgroundItem = nullptr;
    eng::Menu* backgroundMenu = nullptr;
    eng::MenuItemImage* closeItem = nullptr;
    eng::Menu* closeMenu = nullptr;
    std::array<eng::MenuItemImage*, kLanguageCount> languageItems{};
    std::array<eng::Menu*, kLanguageCount> languageMenus{};
};
