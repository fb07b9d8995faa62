#pragma once
// The level map: the hub between the main menu and the ten party levels.
//
// Every entry (from the main menu, a party scene's back key, the setting
// panel's home button, the end of a level) goes through `scene()` and does,
// in order: one analytics hit; the music (while it is on: volume 0.3, then
// the running track stopped, the level theme started looped and the volume
// set to 0.2; while it is off the running track is left alone); the host's
// more-games button shown, a full-screen ad asked for and the home-screen
// pop-up hidden.
//
// A card tap latches the map (later taps only log their tag), plays the
// fireworks and 0.5 s later opens the level's entry scene without a
// transition, whatever progress flags are stored. The back key first closes
// an open language pop-up; otherwise it stops every effect and returns to the
// main menu. The back button returns without stopping effects.
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

namespace eng {
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
} // namespace eng

class ScrollLayer;

class QuintalooLevel : public eng::Layer {
public:
    static constexpr int kLevelCount = 10;

    static eng::Scene* scene();
    static QuintalooLevel* create();
    bool init() override;

    // The first scene of a level (1 to 10), or null for any other number.
    // This table is the one place that names the levels' entry scenes.
    static eng::Scene* entryScene(int level);

    // The cards' callback (the scroller's menu passes the tapped card).
    void Selection(eng::Ref* sender);
    void Call_Back(eng::Ref* sender);
    void Call_MultiLanguage(eng::Ref* sender);
    void Button_Effects(float dt);
    void next_phase(float dt);

    void keyBackClicked() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;

    // ---- for tests and the runner ----
    eng::MenuItemImage* backButton() const { return backItem; }
    eng::MenuItemImage* languageButton() const { return languageItem; }
    ScrollLayer* scroller() const { return scrollLayer; }
    bool isLevelChosen() const { return levelChosen == 1; }
    int level() const { return chosenLevel; }

private:
    void recordTouch(const eng::TouchSet& touches);

    eng::Sprite* background = nullptr;
    eng::MenuItemImage* backItem = nullptr;
    eng::MenuItemImage* languageItem = nullptr;
    ScrollLayer* scrollLayer = nullptr;
    int levelChosen = 0;
    int chosenLevel = 0;
    eng::Vec2 touchPoint;
};
