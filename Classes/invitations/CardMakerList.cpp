/*
 * Builds a column of picture buttons inside a scroll view and slides, shows or hides it as a
 * whole. init fills two parallel vectors behind their null first slot, so lookups and loops run
 * from 1 to count(). It leaves the menus unplaced: slideIn has to run before the column stands at
 * its resting places.
 */
#include "Classes/invitations/CardMakerList.h"

#include "Classes/core/MenuTouchDown.h"
#include "Classes/core/WindowFactors.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/MoveTo.h"
#include "platform/menu/MenuItemImage.h"

#include <cstdio>

namespace {
const eng::Size kViewSize(270, 565);
const eng::Vec2 kViewOrigin(800, 120);
} // namespace

CardMakerList* CardMakerList::create(const Spec& spec, int language, eng::MenuCallback callback) {
    return eng::createWith<CardMakerList>(spec, language, std::move(callback));
}

bool CardMakerList::init(const Spec& spec, int language, eng::MenuCallback callback) {
    if (!ScrollView::init(kViewSize, nullptr)) return false;
    setDirection(Direction::Vertical);
    setContentSize(spec.contentSize);
    setPosition(kViewOrigin);
    spacing = spec.spacing;

    const float avg = WindowFactors::current().avg();
    for (int i = 1; i <= spec.count; ++i) {
        char file[64];
        if (spec.withLanguage) std::snprintf(file, sizeof file, spec.picture, i, language);
        else std::snprintf(file, sizeof file, spec.picture, i);
        eng::MenuItemImage* item = eng::MenuItemImage::create(file, file, callback);
        item->setScale(avg);
        // The shared callback tells the items apart by this tag: with firstTag 2001, item 3 gets
        // 2003, and the callback subtracts 2000 to get 3 back.
        item->setTag(spec.firstTag + i - 1);
        MenuTouchDown* menu = MenuTouchDown::createWithList({item});
        addChild(menu, 21);
        items.push_back(item);
        menus.push_back(menu);
    }
    return true;
}

eng::MenuItemImage* CardMakerList::item(int i) const { return i >= 1 && i <= count() ? items[i] : nullptr; }

MenuTouchDown* CardMakerList::menu(int i) const { return i >= 1 && i <= count() ? menus[i] : nullptr; }

// Item 1 rests at y 100; with a spacing of 180, item 3 rests at 100 + 180 * 2 = 460.
eng::Vec2 CardMakerList::restingPlace(int i) const { return {kMenuX, kMenuBaseY + spacing * float(i - 1)}; }

void CardMakerList::slideIn(float fromY, float seconds, bool backOut) {
    for (int i = 1; i <= count(); ++i) {
        MenuTouchDown* m = menus[i];
        // A slide still under way must not pull the menu back afterwards.
        m->stopAllActions();
        m->setPosition(kMenuX, fromY);
        eng::ActionInterval* move = eng::MoveTo::create(seconds, restingPlace(i));
        m->runAction(backOut ? static_cast<eng::Action*>(eng::EaseBackOut::create(move)) : move);
    }
}

void CardMakerList::showList() {
    setVisible(true);
    setTouchEnabled(true);
}

void CardMakerList::hideList() {
    setVisible(false);
    setTouchEnabled(false);
    // A list shown again later starts from here instead of from where it was last scrolled.
    setContentOffset(eng::Vec2(0, 0));
}
