/*
 * Drives three touch menus with scripted fingers and checks at which moment an item's callback
 * fires. A test builds items whose callbacks count into a shared map, puts the menu into the
 * running scene at the origin, sends down, move and up for a finger id, and compares the counts. A
 * global drag-mode flag changes the result for two of the menus, so the game state is reset around
 * each test. A scene layer that counts touches runs beside the menus, to show that a touch claimed
 * by a menu still reaches the scene.
 */
#include "Classes/core/BeganMenu.h"
#include "Classes/core/GameState.h"
#include "Classes/core/MenuTouchDown.h"
#include "Classes/core/MenuTouchDown2.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <map>
#include <string>

namespace {

using testing_support::EngineFixture;

// A scene layer of the plain kind (all-at-once handler at priority 0).
class SceneTouches : public eng::Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    // Adds the size of the set and not 1, because the all-at-once handler can be given several
    // fingers in one call.
    void touchesBegan(const eng::TouchSet& t) override { began += static_cast<int>(t.size()); }
    void touchesEnded(const eng::TouchSet& t) override { ended += static_cast<int>(t.size()); }
    int began = 0;
    int ended = 0;
};

class SidePanelMenuTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        resetGameState();
        sceneLayer = eng::createWith<SceneTouches>();
        scene->addChild(sceneLayer);
    }
    // isDraggbleMenu is a global that some tests set to true, so it is cleared here as well and
    // does not carry over to whatever runs next in the process.
    void TearDown() override {
        resetGameState();
        EngineFixture::TearDown();
    }
    // A 100 x 100 item centred on a world point (the menus sit at the origin).
    eng::MenuItem* item(const std::string& name, float x, float y) {
        // The callback holds the fixture and its own copy of the name. fired[name] creates a
        // missing entry at 0, which is why an item that never fired can still be compared with 0.
        eng::MenuItem* it = eng::MenuItem::create([this, name](eng::Ref*) { fired[name]++; });
        it->setContentSize(eng::Size(100, 100));
        it->setPosition(x, y);
        return it;
    }
    template <class M>
    M* place(M* menu) {
        menu->setPosition(0, 0);
        scene->addChild(menu);
        return menu;
    }

    std::map<std::string, int> fired;
    SceneTouches* sceneLayer = nullptr;
};

TEST_F(SidePanelMenuTest, MenuTouchDownFiresOnDownAndOnSlidesOnlyInDragMode) {
    struct Case {
        bool draggable;
        int a, b;
    };
    for (const Case c : {Case{false, 1, 0}, Case{true, 2, 1}}) {
        SCOPED_TRACE(c.draggable ? "drag mode" : "tap mode");
        // The map lives through both cases; without this the drag case would start with A already
        // at 1.
        fired.clear();
        isDraggbleMenu = c.draggable;
        auto* menu = place(MenuTouchDown::create(item("A", 300, 400), item("B", 450, 400), nullptr));
        down(1, 300, 400);
        EXPECT_EQ(fired["A"], 1) << "fires at touch-down";
        move(1, 450, 400);
        up(1, 450, 400);
        // These counts cover the touch-down, the slide to B and the release together. Tap mode
        // stays at A 1, B 0; drag mode ends at A 2, B 1, so the slide adds one to both.
        EXPECT_EQ(fired["A"], c.a);
        EXPECT_EQ(fired["B"], c.b);
        EXPECT_EQ(menu->getState(), eng::Menu::State::Waiting);
        // Both cases put their items at the same points, so the old menu has to leave the scene
        // before the next one is placed.
        menu->removeFromParent();
    }
}

TEST_F(SidePanelMenuTest, MenuTouchDownTapFiresOnceWhereverItIsReleased) {
    place(MenuTouchDown::create(item("A", 300, 400), nullptr));
    down(1, 300, 400);
    // The first release is far off the item and the second is on it. Both taps count once, giving
    // 2; a menu that also fired on release would reach 3.
    up(1, 900, 100);
    down(2, 300, 400);
    up(2, 300, 400);
    EXPECT_EQ(fired["A"], 2);
}

TEST_F(SidePanelMenuTest, MenuTouchDown2FiresOnReleaseInsideThePanel) {
    place(MenuTouchDown2::create(item("A", 900, 400), nullptr));
    down(1, 900, 400);
    EXPECT_EQ(fired["A"], 0) << "nothing fires on touch-down";
    up(1, 900, 400);
    EXPECT_EQ(fired["A"], 1);

    down(2, 900, 400);
    // The item covers y from 350 to 450, so this point is off the item as well as below the panel.
    up(2, 900, 140);
    EXPECT_EQ(fired["A"], 1) << "a release below the panel fires nothing";
}

TEST_F(SidePanelMenuTest, MenuTouchDown2SlidesFireInsideThePanelInDragModeOnly) {
    auto* menu = place(MenuTouchDown2::create(item("A", 900, 400), item("B", 900, 250), nullptr));

    // Without drag mode a slide only moves the selection; the release fires B.
    down(1, 900, 400);
    move(1, 900, 250);
    EXPECT_EQ(fired["A"] + fired["B"], 0);
    up(1, 900, 250);
    EXPECT_EQ(fired["B"], 1);

    // Set while the menu is already in the scene: the flag is looked up as touches arrive, not
    // when the menu is created.
    isDraggbleMenu = true;
    fired.clear();
    down(2, 900, 400);
    move(2, 900, 250);
    EXPECT_EQ(fired["A"], 1) << "the item left";
    EXPECT_EQ(fired["B"], 1) << "the item entered";
    up(2, 900, 250);
    EXPECT_EQ(fired["B"], 2) << "and the release inside the panel";

    fired.clear();
    down(3, 900, 400);
    // Drag mode is still on, yet this slide off A does not fire it, because it ends outside the
    // panel. The selection is dropped too.
    move(3, 900, 100);
    up(3, 900, 100);
    EXPECT_EQ(fired["A"] + fired["B"], 0) << "leaving through the panel's edge fires nothing";
    EXPECT_FALSE(menu->getSelectedItem());
}

TEST_F(SidePanelMenuTest, BeganMenuFiresOnDownOnly) {
    isDraggbleMenu = true; // never read by this menu
    place(BeganMenu::create(item("A", 300, 400), item("B", 450, 400), nullptr));
    down(1, 300, 400);
    EXPECT_EQ(fired["A"], 1);
    move(1, 450, 400);
    move(1, 900, 700);
    up(1, 900, 700);
    EXPECT_EQ(fired["A"], 1);
    EXPECT_EQ(fired["B"], 0);
}

TEST_F(SidePanelMenuTest, EveryTouchAlsoReachesTheScene) {
    using Factory = std::function<eng::Menu*(eng::MenuItem*)>;
    // The lambdas give three different create functions one signature that returns the base menu
    // type, so a single loop can run them all. The key names the case in a failure message.
    const std::map<std::string, Factory> menus = {
        {"BeganMenu", [](eng::MenuItem* i) { return BeganMenu::create(i, nullptr); }},
        {"MenuTouchDown", [](eng::MenuItem* i) { return MenuTouchDown::create(i, nullptr); }},
        {"MenuTouchDown2", [](eng::MenuItem* i) { return MenuTouchDown2::create(i, nullptr); }},
    };
    for (const auto& [name, make] : menus) {
        SCOPED_TRACE(name);
        // The scene layer stays for all three cases, so its counts restart here; every case then
        // sends two touches.
        sceneLayer->began = sceneLayer->ended = 0;
        eng::Menu* menu = place(make(item("A", 900, 400)));
        EXPECT_EQ(menu->getTouchPriority(), 0);

        down(1, 100, 100); // on no item: refused
        EXPECT_EQ(menu->getState(), eng::Menu::State::Waiting);
        up(1, 100, 100);
        down(2, 900, 400); // claimed, not swallowed
        EXPECT_EQ(menu->getState(), eng::Menu::State::TrackingTouch);
        up(2, 900, 400);
        // Both touches count, the refused one and the claimed one. A menu that swallowed its touch
        // would leave this at 1.
        EXPECT_EQ(sceneLayer->began, 2);
        EXPECT_EQ(sceneLayer->ended, 2);
        menu->removeFromParent();
    }
}

} // namespace
