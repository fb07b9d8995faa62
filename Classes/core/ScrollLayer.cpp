/*
 * Lays the level cards out in a child menu and pages through them by moving the whole layer. init
 * fills items, builds the menu and picks the way in; the touch handlers then take touchState from
 * ready to dragging and back. Page changes go through runPageMove, which updates currentPage at
 * once, while CHage_Tag later works out the global Which_Page from the layer's actual position.
 * update restyles the cards each frame from where they stand.
 */
#include "Classes/core/ScrollLayer.h"

#include "Classes/core/GameState.h"
#include "Classes/core/ZemScrollingMenuNew.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/menu/MenuItem.h"
#include "platform/settings/UserSettings.h"
#include "platform/touch/TouchDispatcher.h"

#include <cstdio>

namespace {
constexpr double kPageMoveSeconds = 0.3;
constexpr float kFlyInFromX = -5700;
constexpr double kFlyInSeconds = 3.0;
constexpr float kFirstVisitLockSeconds = 3.5;
constexpr float kLaterVisitLockSeconds = 0.1;
constexpr int kPageWindows = 20;
} // namespace

ScrollLayer* ScrollLayer::create(eng::RefArray* items, eng::Rect rect) {
    return eng::createWith<ScrollLayer>(items, rect);
}

bool ScrollLayer::init(eng::RefArray* given, eng::Rect rect) {
    if (!Layer::init()) return false;

    currentPage = 1;
    winSize = eng::Director::instance().getWinSize();
    touchRect = rect;
    pageWidth = static_cast<int>(winSize.width);

    if (!given) eng::logError("ScrollLayer::create: no card array; the strip is empty");
    // A filtered copy for the menu: it holds the same cards as items, in the same order, and the
    // given array is left as it is.
    eng::RefPtr<eng::RefArray> cards(eng::RefArray::create());
    const size_t count = given ? given->count() : 0;
    for (size_t i = 0; i < count; ++i) {
        auto* item = given->atAs<eng::MenuItem>(i);
        if (!item) {
            eng::logError("ScrollLayer::create: entry %zu is not a menu item; skipped", i);
            continue;
        }
        // Keeps items[n] inside its fixed array. Accepted cards are counted, so skipped entries
        // take up no place.
        if (itemCount == kMaxItems) {
            eng::logError("ScrollLayer::create: %zu cards given, the strip holds %d; the rest are left out", count,
                          kMaxItems);
            break;
        }
        const int n = itemCount;
        items[n] = item;
        // Multiplying before halving stops rounding from adding up: at width 1023, cards 1 and 2
        // sit at 511 and 1023, not at 511 and 1022.
        const unsigned x = static_cast<unsigned>(n * pageWidth) / 2;
        item->setPosition(static_cast<float>(x), 25);
        item->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        cards->add(item);
        ++itemCount;
    }

    menu = ZemScrollingMenuNew::createWithArray(cards.get());
    if (!menu) return false;
    addChild(menu);

    scheduleUpdate();
    setPositionY(0);

    if (isScrollLayerFirstTime == 0) {
        // setTouchON lifts the lock half a second after the fly-in ends, so a drag does not
        // compete with the running MoveTo.
        touchState = kLocked;
        scheduleOnce(&ScrollLayer::setTouchON, kFirstVisitLockSeconds);
        setPosition(kFlyInFromX * winSize.width / 1024.0f, getPositionY());
        runAction(eng::MoveTo::create(kFlyInSeconds, eng::Vec2(0, getPositionY())));
    } else {
        // touchState is still kNotSetUp here, so drags are refused during this short wait too.
        scheduleOnce(&ScrollLayer::setTouchON, kLaterVisitLockSeconds);
        const int p = Which_Page;
        currentPage = p;
        // Which_Page 3 on a 1024 window opens at -(3 - 1) * 1024 / 2 = -1024.
        setPositionX(static_cast<float>(-(p - 1) * pageWidth / 2));
    }
    return true;
}

void ScrollLayer::setTouchON(float) { touchState = kReady; }

void ScrollLayer::onEnter() {
    Layer::onEnter();
    eng::TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, false);
}

void ScrollLayer::onExit() {
    eng::TouchDispatcher::instance().removeDelegate(this);
    Layer::onExit();
}

eng::Vec2 ScrollLayer::locationInParent(eng::Touch* touch) const {
    const eng::Vec2 world = touch->getLocation();
    // The parent does not move with the strip, so the difference between two locations is the
    // finger's travel. Measured in the layer's own space, it would shrink as the strip followed
    // the finger.
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

bool ScrollLayer::touchBegan(eng::Touch* touch) {
    const eng::Vec2 p = locationInParent(touch);
    if (touchRect.containsPoint(p) && touchState == kReady) touchState = kDragging;
    touchBeganX = static_cast<int>(p.x);
    // Claimed even when no drag starts; touchMoved and touchEnded test touchState themselves.
    return true;
}

void ScrollLayer::touchMoved(eng::Touch* touch) {
    if (islanguageopen || touchState != kDragging) return;
    const eng::Vec2 p = locationInParent(touch);
    const int pageX = (1 - currentPage) * pageWidth / 2;
    // Page 2 on a 1024 window rests at -512, so a finger 100 to the left of its start puts the
    // strip at -612.
    setPosition(static_cast<float>(pageX) + (p.x - static_cast<float>(touchBeganX)), 0);
}

void ScrollLayer::touchEnded(eng::Touch* touch) {
    if (islanguageopen) return;
    if (touchState == kDragging) {
        const int d = static_cast<int>(locationInParent(touch).x) - touchBeganX;
        // On a 1024 window t is 170: d = -170 settles back, d = -171 turns the page.
        const int t = pageWidth / 6;
        if (d < -t && currentPage < itemCount) moveToNextPage();
        else if (d > t && currentPage > 1) moveToPreviousPage();
        else moveToPage(currentPage);
        touchState = kReady;
    }
    eng::log(" %f", getPositionX());
}

void ScrollLayer::runPageMove(int target) {
    // Integer division truncates toward zero, which matches the card spacing: at width 1023 page 2
    // rests at -511 and card 1 sits at 511.
    const float x = static_cast<float>(-(target - 1) * pageWidth / 2);
    runAction(eng::MoveTo::create(kPageMoveSeconds, eng::Vec2(x, 0)));
    // Changed before the slide has run, so a drag begun meanwhile already measures from the target
    // page.
    currentPage = target;
    // Waits as long as the slide takes, because CHage_Tag reads the layer's position and not
    // currentPage.
    runAction(eng::Sequence::create(eng::DelayTime::create(kPageMoveSeconds),
                                    eng::CallFunc::create([this] { CHage_Tag(); })));
}

void ScrollLayer::moveToPage(int page) { runPageMove(page); }

void ScrollLayer::moveToNextPage() {
    eng::AudioEngine::instance().playEffect("play button.mp3");
    runPageMove(currentPage + 1);
}

void ScrollLayer::moveToPreviousPage() {
    eng::AudioEngine::instance().playEffect("play button.mp3");
    runPageMove(currentPage - 1);
}

void ScrollLayer::CHage_Tag() {
    const float x = getPositionX();
    for (int n = 1; n <= kPageWindows; ++n) {
        const float centre = static_cast<float>(-(n - 1) * 512);
        // x = -530 is within 20 of -512 and gives page 2; x = -300 matches no page and Which_Page
        // keeps its value.
        if (x >= centre - 20 && x <= centre + 20) Which_Page = n;
    }
    eng::log("Layer Position POSX*%f,POSY*%f", getPositionX(), getPositionY());
    eng::log("Which Page = %d", Which_Page);
}

void ScrollLayer::update(float) {
    const eng::Size win = eng::Director::instance().getWinSize();
    const float sx = win.width / 1024.0f;
    const float sy = win.height / 768.0f;
    const float full = (sx + sy) / 2;
    char key[32];
    for (int i = 0; i < itemCount; ++i) {
        eng::MenuItem* card = items[i];
        const eng::Vec2 world = convertToWorldSpace(card->getPosition());
        eng::log("POint = %f,%f", world.x, world.y);
        // The card's position is in the menu's space but is converted through the layer, which
        // leaves out the menu's own offset. With the parent at the world origin, the middle card
        // therefore reads 0 and not half the window: layer at -512, card 1 at 512. The test is
        // exact, so between page positions all cards get the small style.
        if (world.x == 0) {
            card->setScale(full);
            // Levels count from 1, so card 0 reads "Level_1_Status".
            std::snprintf(key, sizeof key, "Level_%d_Status", i + 1);
            if (eng::UserSettings::instance().getBool(key)) card->setOpacity(250);
        } else {
            card->setScale(full * 0.8f);
            card->setOpacity(200);
        }
    }
}
