/*
 * Builds menus from item lists, lays the items out in a row or column, and turns one finger's
 * touch into a selected and then activated item. The factory functions all end in createWithItems,
 * and init adds the given items through addItem. A touch drives state_: touchBegan claims it and
 * starts tracking, touchMoved picks the item again, and touchEnded, touchCancelled or onExit goes
 * back to Waiting. selectedItem_ holds the item shown as selected and can be null in mid-touch,
 * when the finger has slid off the items.
 */
#include "platform/menu/Menu.h"

#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/touch/TouchDispatcher.h"

namespace eng {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    std::vector<MenuItem*> list;
    for (MenuItem* item : items) {
        if (!item) break;
        list.push_back(item);
    }
    return createWithItems(list);
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) { return createWith<Menu>(items); }

Menu* Menu::createWithArray(RefArray* array) {
    std::vector<MenuItem*> list;
    if (array) {
        for (size_t i = 0; i < array->count(); ++i) {
            if (auto* item = array->atAs<MenuItem>(i)) list.push_back(item);
            else logError("Menu::createWithArray: entry %zu is not a menu item; skipped", i);
        }
    }
    return createWithItems(list);
}

bool Menu::init() { return init(std::vector<MenuItem*>{}); }

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size win = Director::instance().getWinSize();
    setPosition(win.width / 2, win.height / 2);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kMenuTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    for (MenuItem* item : items) addItem(item);
    return true;
}

void Menu::addItem(MenuItem* item, int zOrder, int tag) {
    if (!item) {
        logError("Menu::addItem: null item ignored");
        return;
    }
    // kInvalidTag stands for "no tag given", in which case the item keeps the tag it already has.
    addChild(item, zOrder, tag == kInvalidTag ? item->getTag() : tag);
}

// ---- layout ----

void Menu::alignItemsVertically(float padding) {
    const auto& items = getChildren();
    if (items.empty()) return;
    // Starting at -padding cancels the extra padding added after the last item. Three items 20
    // high with padding 5 give -5 + 3 * 25 = 70, so y starts at 35 and the centres land at 25, 0
    // and -25.
    float height = -padding;
    for (Node* n : items) height += n->getContentSize().height * n->getScaleY() + padding;
    float y = height / 2;
    for (Node* n : items) {
        const float h = n->getContentSize().height * n->getScaleY();
        // The position is the middle of the slot, which relies on the centre anchor set by
        // MenuItem::init.
        n->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    const auto& items = getChildren();
    if (items.empty()) return;
    float width = -padding;
    for (Node* n : items) width += n->getContentSize().width * n->getScaleX() + padding;
    // Two items 30 and 50 wide with padding 10 make a width of 90, so x starts at -45 and the
    // centres land at -30 and 20.
    float x = -width / 2;
    for (Node* n : items) {
        const float w = n->getContentSize().width * n->getScaleX();
        n->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::setOpacity(uint8_t opacity) {
    Layer::setOpacity(opacity);
    for (Node* n : getChildren()) n->setOpacity(opacity);
}

void Menu::setColor(Color3B colour) {
    Layer::setColor(colour);
    for (Node* n : getChildren()) n->setColor(colour);
}

// ---- touch ----

bool Menu::isTouchable() const {
    if (!isVisible() || !enabled_) return false;
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    const Vec2 location = touch->getLocation();
    const std::vector<Node*> sorted = sortedChildren();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const AffineTransform toWorld = item->nodeToWorldTransform();
        // A collapsed item has no area; its inverse would be a stand-in.
        if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) continue;
        if (item->rect().containsPoint(toWorld.inverse().apply(location))) return item;
    }
    return nullptr;
}

void Menu::selectItem(MenuItem* item) {
    // A finger moving within one item ends here, so selected() runs once on entry and not on each
    // move.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

bool Menu::touchBegan(Touch* touch) {
    if (state_ != State::Waiting || !isTouchable()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectItem(item);
    state_ = State::TrackingTouch;
    return true;
}

void Menu::touchMoved(Touch* touch) {
    ENG_ASSERT(state_ == State::TrackingTouch, "Menu::touchMoved: the menu is not tracking a touch");
    selectItem(itemForTouch(touch));
}

void Menu::touchEnded(Touch* touch) {
    ENG_ASSERT(state_ == State::TrackingTouch, "Menu::touchEnded: the menu is not tracking a touch");
    // The callback run by activate() may release the menu or the item, so both are held until this
    // function returns.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = selectedItem_;
    // The hit test is repeated because the finger may have lifted somewhere other than the last
    // move; if another item is there, neither fires.
    MenuItem* under = item ? itemForTouch(touch) : nullptr;
    // Tracking ends before any item code runs, so a callback that removes the menu reaches onExit
    // in the Waiting state, with no selection left to undo.
    selectedItem_.reset();
    state_ = State::Waiting;
    if (!item) return;
    item->unselected();
    if (under == item.get()) item->activate();
}

void Menu::touchCancelled(Touch*) {
    ENG_ASSERT(state_ == State::TrackingTouch, "Menu::touchCancelled: the menu is not tracking a touch");
    selectItem(nullptr);
    state_ = State::Waiting;
}

void Menu::onExit() {
    if (state_ == State::TrackingTouch) {
        selectItem(nullptr);
        state_ = State::Waiting;
    }
    Layer::onExit();
}

} // namespace eng
