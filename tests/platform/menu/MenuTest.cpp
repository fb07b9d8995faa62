/*
 * Checks menus and their items, mainly by sending simulated touches through the engine and
 * comparing the order of recorded events. Probe items and SceneHandler layers append to one shared
 * vector, so a single comparison covers who was told, in what order, and who was left out. Items
 * are placed relative to a menu whose origin is the window centre, while touches use world
 * coordinates, so an item at (100, 0) is hit at (612, 384). Several tests clear the vector between
 * gestures to compare each one alone. The sprite, image and label items are driven directly,
 * without touches.
 */
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/menu/MenuItemLabel.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/menu/MenuItemToggle.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/text/FontFace.h"
#include "platform/touch/TouchDispatcher.h"
#include "tests/platform/files/LogCapture.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using eng::Menu;
using eng::MenuItem;
using eng::Ref;
using eng::Size;
using eng::Vec2;

// A plain item with a size, recording its firings and its selection changes.
struct Probe : MenuItem {
    // Set by init; selected and unselected write through it unchecked, so a Probe must be
    // initialised before a menu can select it.
    std::vector<std::string>* log = nullptr;
    bool init(std::string name, std::vector<std::string>* events, float w = 40, float h = 20) {
        // The lambda copies the name and the pointer, not the Probe, so a firing is logged without
        // reading the item.
        if (!MenuItem::init([events, name](Ref*) { events->push_back(name + ":fired"); })) return false;
        log = events;
        setName(name);
        setContentSize(Size(w, h));
        return true;
    }
    void selected() override {
        MenuItem::selected();
        log->push_back(getName() + ":sel");
    }
    void unselected() override {
        MenuItem::unselected();
        log->push_back(getName() + ":unsel");
    }
};

// A layer that records what the dispatcher gives it.
struct SceneHandler : eng::Layer {
    std::vector<std::string>* log = nullptr;
    bool init(std::vector<std::string>* events, bool targeted, int priority) {
        if (!Layer::init()) return false;
        log = events;
        // A targeted layer gets touchBegan and an untargeted one touchesBegan. Both log the same
        // text, but only the untargeted layer logs an end, because touchEnded is not overridden.
        setTouchMode(targeted ? TouchMode::OneByOne : TouchMode::AllAtOnce);
        setTouchPriority(priority);
        // Returning true from touchBegan claims the touch; without this a targeted layer would
        // keep it from the menu behind it.
        setSwallowsTouches(false);
        setTouchEnabled(true);
        return true;
    }
    bool touchBegan(eng::Touch*) override {
        log->push_back("layer:began");
        return true;
    }
    void touchesBegan(const eng::TouchSet&) override { log->push_back("layer:began"); }
    void touchesEnded(const eng::TouchSet&) override { log->push_back("layer:ended"); }
};

class MenuTest : public testing_support::EngineFixture {
protected:
    Probe* item(const std::string& name, float x, float y, float w = 40, float h = 20) {
        Probe* p = eng::createWith<Probe>(name, &events, w, h);
        p->setPosition(x, y);
        return p;
    }
    // A menu (origin at the window centre, 512, 384) holding the given items.
    Menu* menu(std::initializer_list<MenuItem*> items) {
        Menu* m = Menu::create(items);
        scene->addChild(m);
        return m;
    }
    void tap(float x, float y) {
        down(1, x, y);
        up(1, x, y);
    }
    std::vector<std::string> events;
};

TEST_F(MenuTest, SitsAtTheWindowCentreAndFiresOnReleaseOverTheSameItem) {
    Menu* m = menu({item("a", 100, 0), item("b", -100, 0)});
    EXPECT_EQ(m->getPosition(), Vec2(512, 384));
    EXPECT_TRUE(m->isIgnoreAnchorPointForPosition());

    down(1, 612, 384); // a spans x 592..632, y 374..394 in the world
    EXPECT_EQ(m->getState(), Menu::State::TrackingTouch);
    up(1, 630, 392);
    // The item is unselected before it fires, so a callback finds it already back in its normal
    // state.
    EXPECT_EQ(events, (std::vector<std::string>{"a:sel", "a:unsel", "a:fired"}));
    EXPECT_EQ(m->getState(), Menu::State::Waiting);

    events.clear();
    down(1, 612, 384);
    move(1, 700, 384);
    up(1, 700, 384); // released off every item
    EXPECT_EQ(events, (std::vector<std::string>{"a:sel", "a:unsel"}));

    events.clear();
    down(1, 612, 384);
    move(1, 412, 384); // slides onto b
    up(1, 412, 384);
    // The item under the finger at release fires, not the one first pressed.
    EXPECT_EQ(events, (std::vector<std::string>{"a:sel", "a:unsel", "b:sel", "b:unsel", "b:fired"}));
}

TEST_F(MenuTest, ClaimedTouchesAreSwallowedWhileMissesGoOnToTheScene) {
    auto* standard = eng::createWith<SceneHandler>(&events, false, 0);
    scene->addChild(standard);
    menu({item("a", 0, 0)});
    // A scene's targeted handler at a lower priority number sees the touch first.
    auto* strip = eng::createWith<SceneHandler>(&events, true, -150);
    scene->addChild(strip);

    tap(512, 384);
    // There is one layer:began and no layer:ended: the strip logs only its start, and the
    // untargeted layer hears nothing because the menu swallowed the touch.
    EXPECT_EQ(events, (std::vector<std::string>{"layer:began", "a:sel", "a:unsel", "a:fired"}));

    events.clear();
    scene->removeChild(strip);
    tap(100, 100); // no item there: the menu refuses, the standard layer gets it
    EXPECT_EQ(events, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

TEST_F(MenuTest, RefusesTouchesUnlessItAndTheItemCanBeTouched) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer; each breaks one condition
        // for a touch, on the item, the menu or the node above.
        void (*setUp)(Menu*, MenuItem*, eng::Node* holder);
    };
    const Case cases[] = {
        {"disabled item", [](Menu*, MenuItem* i, eng::Node*) { i->setEnabled(false); }},
        {"hidden item", [](Menu*, MenuItem* i, eng::Node*) { i->setVisible(false); }},
        {"disabled menu", [](Menu* m, MenuItem*, eng::Node*) { m->setEnabled(false); }},
        {"hidden menu", [](Menu* m, MenuItem*, eng::Node*) { m->setVisible(false); }},
        {"hidden ancestor", [](Menu*, MenuItem*, eng::Node* h) { h->setVisible(false); }},
        {"item at scale 0", [](Menu*, MenuItem* i, eng::Node*) { i->setScale(0); }},
        {"item flat in y", [](Menu*, MenuItem* i, eng::Node*) { i->setScale(1, 0); }},
        {"menu at scale 0", [](Menu* m, MenuItem*, eng::Node*) { m->setScale(0); }},
    };
    for (const Case& c : cases) {
        events.clear();
        eng::Node* holder = eng::Node::create();
        scene->addChild(holder);
        Probe* p = item("a", 0, 0);
        Menu* m = Menu::create({p});
        holder->addChild(m);
        c.setUp(m, p, holder);
        // The exact centre: a collapsed transform must not fall back to the identity.
        tap(512, 384);
        EXPECT_TRUE(events.empty()) << c.what;
        EXPECT_EQ(m->getState(), Menu::State::Waiting) << c.what;
        // Taken out so that the next round's tap meets only its own menu.
        scene->removeChild(holder);
    }

    // An item popping in from scale 0 becomes touchable once it has a size.
    Probe* p = item("pop", 0, 0);
    p->setScale(0);
    menu({p});
    tap(512, 384);
    EXPECT_TRUE(events.empty());
    p->setScale(0.5f);
    // The box spans x 502..522 and y 379..389, so x 521 is just inside.
    tap(512 + 9, 384); // inside the 20 x 10 half-size box
    EXPECT_EQ(events.back(), "pop:fired");
}

TEST_F(MenuTest, TheTopmostItemWinsAndOneTouchIsTrackedAtATime) {
    Probe* low = item("low", 0, 0);
    Probe* high = item("high", 10, 0);
    // The item meant to win is added first, so the z order of 5 against 0 decides, not the order
    // of adding.
    Menu* m = Menu::create();
    m->addItem(high, 5);
    m->addItem(low, 0);
    scene->addChild(m);

    down(1, 515, 384); // both cover x 515
    // Both items cover x 520 as well, so it is the tracking that turns this finger away, not a
    // miss.
    down(2, 520, 384); // a second finger while tracking is refused
    up(2, 520, 384);
    up(1, 515, 384);
    EXPECT_EQ(events, (std::vector<std::string>{"high:sel", "high:unsel", "high:fired"}));
}

TEST_F(MenuTest, CancelAndLeavingTheStageUnselectWithoutFiring) {
    Menu* m = menu({item("a", 0, 0)});
    down(1, 512, 384);
    eng::Director::instance().handleTouchesCancel({1}, {view(512, 384)});
    EXPECT_EQ(events, (std::vector<std::string>{"a:sel", "a:unsel"}));
    EXPECT_EQ(m->getState(), Menu::State::Waiting);

    events.clear();
    down(1, 512, 384);
    // The scene may hold the last reference; this one keeps m valid for the getState call after
    // the removal.
    m->retain();
    scene->removeChild(m);
    EXPECT_EQ(events, (std::vector<std::string>{"a:sel", "a:unsel"}));
    EXPECT_EQ(m->getState(), Menu::State::Waiting);
    m->release();
    up(1, 512, 384); // the menu is gone: nothing else happens
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    // Declared before the item because the callback captures it by reference and the menu can only
    // be created once the item exists.
    Menu* m = nullptr;
    MenuItem* it = MenuItem::create([&](Ref*) {
        m->removeFromParent();
        events.push_back("removed");
    });
    it->setContentSize(Size(40, 40));
    m = menu({it});
    tap(512, 384);
    EXPECT_EQ(events, (std::vector<std::string>{"removed"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A menu that fires on touch-down and lets the touch go on, built on the
// protected interface as the game's own menus are.
struct FireOnDown : Menu {
    bool init() override {
        if (!Menu::init()) return false;
        setTouchPriority(0);
        setSwallowsTouches(false);
        return true;
    }
    bool touchBegan(eng::Touch* t) override {
        if (!Menu::touchBegan(t)) return false;
        selectedItem_->activate();
        return true;
    }
    // Does not call Menu::touchEnded, which would fire the item a second time. It must therefore
    // clear the selection and the state itself, since a menu still in TrackingTouch refuses the
    // next touch.
    void touchEnded(eng::Touch*) override {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_.reset();
        state_ = State::Waiting;
    }
};

TEST_F(MenuTest, SubclassesCanReplaceTheTouchHandlingAndRegistration) {
    auto* standard = eng::createWith<SceneHandler>(&events, false, 0);
    scene->addChild(standard);
    auto* m = eng::createWith<FireOnDown>();
    m->addItem(item("a", 0, 0));
    scene->addChild(m);
    down(1, 512, 384);
    // The standard layer hears the touch although the menu claimed it, because FireOnDown does not
    // swallow.
    EXPECT_EQ(events, (std::vector<std::string>{"a:sel", "a:fired", "layer:began"}));
    up(1, 512, 384);
    EXPECT_EQ(events.back(), "layer:ended");
}

TEST_F(MenuTest, AlignsItemsAroundItsOriginWithPadding) {
    Probe* a = item("a", 0, 0, 40, 20);
    Probe* b = item("b", 0, 0, 60, 10);
    b->setScale(2);
    Menu* m = menu({a, b});
    // The top edge is at 22.5, so a is centred at 22.5 - 10 = 12.5 and ends at 2.5; after the
    // padding b starts at -2.5 and is centred at -12.5.
    m->alignItemsVertically(5); // heights 20 and 20 (scaled): 45 in all
    EXPECT_EQ(a->getPosition(), Vec2(0, 12.5f));
    EXPECT_EQ(b->getPosition(), Vec2(0, -12.5f));
    // From the left edge at -85, a is centred at -85 + 20 = -65. Its right edge is at -45, the
    // padding ends at -35, and b is centred at -35 + 60 = 25. Both y values return to 0.
    m->alignItemsHorizontally(10); // widths 40 and 120: 170 in all
    EXPECT_EQ(a->getPosition(), Vec2(-65, 0));
    EXPECT_EQ(b->getPosition(), Vec2(25, 0));
}

TEST_F(MenuTest, CreateWithArraySkipsWhatIsNotAnItem) {
    eng::RefArray* array = eng::RefArray::create();
    array->add(item("a", 0, 0));
    array->add(eng::Node::create());
    array->add(item("b", 0, 0));
    testing_support::LogCapture log;
    Menu* m = Menu::createWithArray(array);
    EXPECT_EQ(m->getChildrenCount(), 2u);
    EXPECT_EQ(log.count("not a menu item"), 1u);
    // In the list form a null ends the list instead of being skipped, so d is never added.
    EXPECT_EQ(Menu::create({item("c", 0, 0), nullptr, item("d", 0, 0)})->getChildrenCount(), 1u);
}

TEST_F(MenuTest, SpriteItemShowsOneImageForItsState) {
    eng::Sprite* normal = eng::Sprite::create();
    normal->setContentSize(Size(30, 30));
    eng::Sprite* selected = eng::Sprite::create();
    eng::Sprite* disabled = eng::Sprite::create();
    auto* it = eng::MenuItemSprite::create(normal, selected, disabled);
    EXPECT_EQ(it->getContentSize(), Size(30, 30));
    EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));
    auto shown = [&] {
        std::string s;
        if (normal->isVisible()) s += "n";
        if (selected->isVisible()) s += "s";
        if (disabled->isVisible()) s += "d";
        return s;
    };
    EXPECT_EQ(shown(), "n");
    it->selected();
    EXPECT_EQ(shown(), "s");
    it->unselected();
    it->setEnabled(false);
    EXPECT_EQ(shown(), "d");
    it->setEnabled(true);
    it->setOpacity(90);
    // The selected image is hidden at this point, so the opacity reaches more than the image on
    // show.
    EXPECT_EQ(selected->getOpacity(), 90);

    // Without a selected or disabled image the normal one stands in.
    eng::Sprite* only = eng::Sprite::create();
    auto* plain = eng::MenuItemSprite::create(only, nullptr);
    plain->selected();
    EXPECT_TRUE(only->isVisible());
    plain->setEnabled(false);
    EXPECT_TRUE(only->isVisible());
}

TEST_F(MenuTest, ImageItemOfAMissingFileShowsThePlaceholderSize) {
    testing_support::LogCapture log;
    auto* it = eng::MenuItemImage::create("no_button.png", "");
    EXPECT_EQ(it->getContentSize(), Size(eng::Texture2D::kPlaceholderSize, eng::Texture2D::kPlaceholderSize));
    EXPECT_EQ(it->getSelectedImage(), nullptr);
}

TEST_F(MenuTest, ToggleSwitchesBeforeItsCallbackAndWraps) {
    std::vector<unsigned> seen;
    eng::MenuItemToggle* toggle = nullptr;
    Probe* on = item("on", 0, 0, 40, 20);
    Probe* off = item("off", 0, 0, 50, 30);
    toggle = eng::MenuItemToggle::create([&](Ref* sender) {
        // toggle is captured by reference and set when create returns, so the callback sees the
        // finished object.
        EXPECT_EQ(sender, toggle);
        seen.push_back(toggle->getSelectedIndex());
    }, {on, off, nullptr});
    EXPECT_EQ(toggle->selectedItem(), on);
    EXPECT_EQ(toggle->getContentSize(), Size(40, 20));
    menu({toggle});

    tap(512, 384);
    EXPECT_EQ(toggle->selectedItem(), off);
    EXPECT_EQ(toggle->getContentSize(), Size(50, 30));
    EXPECT_EQ(off->getParent(), toggle);
    // Only the shown choice is a child; the toggle keeps the other one, which comes back on the
    // second tap.
    EXPECT_EQ(on->getParent(), nullptr);
    tap(512, 384);
    // The callback reads the index after the switch: 0 becomes 1 on the first tap, then 1 wraps to
    // 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));
    // The sub-items' own callbacks stay silent.
    EXPECT_EQ(std::count(events.begin(), events.end(), "on:fired"), 0);

    testing_support::LogCapture log;
    toggle->setSelectedIndex(7);
    // An index past the end leaves the selection as it was and logs one error.
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(log.errors(), 1u);
    toggle->setEnabled(false);
    // off is not the current choice here, so disabling the toggle reaches a choice that is not
    // shown.
    EXPECT_FALSE(off->isEnabled());
}

TEST_F(MenuTest, LabelItemZoomsWhileSelectedAndGreysWhenDisabled) {
    eng::Label* text = eng::Label::create("Play", eng::FontFace::kFallbackPath, 30);
    text->setColor({10, 20, 30});
    auto* it = eng::MenuItemLabel::create(text);
    EXPECT_EQ(it->getContentSize(), text->getContentSize());
    it->setScale(0.5f);
    it->selected();
    // The zoom multiplies the scale the item already had, and unselecting restores that scale
    // rather than 1.
    EXPECT_FLOAT_EQ(it->getScaleX(), 0.5f * eng::MenuItemLabel::kZoom);
    it->unselected();
    EXPECT_FLOAT_EQ(it->getScaleX(), 0.5f);
    it->setColor({10, 20, 30});
    it->setEnabled(false);
    EXPECT_EQ(text->getColor(), (eng::Color3B{126, 126, 126}));
    it->setEnabled(true);
    // Enabling brings back the colour set before disabling, so the grey does not replace it for
    // good.
    EXPECT_EQ(text->getColor(), (eng::Color3B{10, 20, 30}));
    const float before = it->getContentSize().width;
    it->setString("Play again");
    EXPECT_GT(it->getContentSize().width, before);
    EXPECT_EQ(it->getContentSize(), text->getContentSize());
}

} // namespace
