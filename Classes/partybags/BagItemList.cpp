/*
 * Fills a vertical scroll view with picture items, each in a menu of its own, and sends the menus
 * up to their places as the last step of init(). The item number links the picture, the tag and
 * the slot in both vectors, so all loops run from 1 to count().
 */
#include "Classes/partybags/BagItemList.h"

#include "Classes/core/MenuTouchDown2.h"
#include "platform/actions/MoveTo.h"
#include "platform/menu/MenuItemImage.h"

#include <cstdio>

namespace {
const eng::Size kViewSize(270, 455);
constexpr int kMenuZ = 21;
} // namespace

BagItemList* BagItemList::create(const Spec& spec, eng::MenuCallback callback) {
    return eng::createWith<BagItemList>(spec, std::move(callback));
}

bool BagItemList::init(const Spec& spec, eng::MenuCallback callback) {
    if (!ScrollView::init(kViewSize, nullptr)) return false;
    setDirection(Direction::Vertical);
    setContentSize(spec.contentSize);
    setPosition(spec.position);
    spacing = spec.spacing;

    // Slot 0 of both vectors already holds a null, so starting at 1 makes push_back() put item i
    // at index i.
    for (int i = 1; i <= spec.count; ++i) {
        char file[64];
        std::snprintf(file, sizeof file, spec.picture, i);
        eng::MenuItemImage* item = eng::MenuItemImage::create(file, file, callback);
        item->setScale(1);
        item->setTag(spec.tagBase + i);
        MenuTouchDown2* m = MenuTouchDown2::createWithList({item});
        addChild(m, kMenuZ);
        items.push_back(item);
        menus.push_back(m);
    }
    flyIn();
    return true;
}

eng::MenuItemImage* BagItemList::item(int i) const { return i >= 1 && i <= count() ? items[i] : nullptr; }

MenuTouchDown2* BagItemList::menu(int i) const { return i >= 1 && i <= count() ? menus[i] : nullptr; }

// With a spacing of 150, item 1 rests at y 100 and item 3 at 100 + 150 x 2 = 400.
eng::Vec2 BagItemList::restingPlace(int i) const { return {kMenuX, kMenuBaseY + spacing * float(i - 1)}; }

void BagItemList::flyIn() {
    for (int i = 1; i <= count(); ++i) {
        MenuTouchDown2* m = menus[i];
        // A fly-in still under way must not pull the menu back afterwards.
        m->stopAllActions();
        // Jumping to the parked place first lets the flight be replayed at any time, from wherever
        // the menu stood.
        m->setPosition(kMenuX, kParkedMenuY);
        m->runAction(eng::MoveTo::create(kFlyInSeconds, restingPlace(i)));
    }
}

void BagItemList::setItemsEnabled(bool on) {
    for (int i = 1; i <= count(); ++i) items[i]->setEnabled(on);
}
