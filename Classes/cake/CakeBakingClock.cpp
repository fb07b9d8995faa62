/*
 * Builds the baking clock's layer and switches it between parked and showing. init makes the face,
 * the hands and the menu item; Clock_Action then moves the layer to the origin, starts the tick
 * and turns hand 3, and Clock_Action_Done stops the tick through the sound id kept in between.
 * Each Clock_Action therefore needs its Clock_Action_Done before the next one.
 */
#include "Classes/cake/CakeBakingClock.h"

#include "Classes/cake/CakeNodes.h"
#include "Classes/core/WindowFactors.h"
#include "platform/actions/RotateBy.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Random.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Sprite.h"

#include <cstdio>

CakeBakingClock* CakeBakingClock::create() { return eng::createWith<CakeBakingClock>(); }

bool CakeBakingClock::init() {
    if (!Layer::init()) return false;
    using N = CakeNodes;
    const WindowFactors f = WindowFactors::current();
    setPosition(N::kParked);

    clockItem = eng::MenuItemImage::create("P3_V8_Clock_bg-ipad.png", "P3_V8_Clock_bg-ipad.png",
                                           [this](eng::Ref* sender) { Clock_Bg_Action(sender); });
    clockItem->setScale(f.X, f.Y);
    clockMenu = eng::Menu::create({clockItem});
    clockMenu->setPosition(N::at(512, 384));
    addChild(clockMenu, 1);

    clockFace = N::sprite(this, "P3_V8_Clock_clock.png", {512, 384}, N::kCentre, 2);
    for (int i = 0; i < kHandCount; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "P3_V8_Clock_part_%d.png", i + 1);
        clockHands[i] = N::sprite(this, file, {512, 384}, {0.5f, 0.85f}, 3);
        const float r = static_cast<float>(eng::arc4random()) / 4294967295.0f;
        // Angles run from 1 to 360: r = 0 gives 1 and r = 0.5 gives 180.5.
        clockHands[i]->setRotation(1 + 359 * r);
    }
    clockHands[0]->setAnchorPoint({0.5f, 0.95f});
    // Hand 1 at z 5 and hand 2 at z 4 lie over hand 3, which keeps the 3 it was built with.
    reorderChild(clockHands[0], 5);
    clockHands[0]->setPosition(N::at(508, 359));
    reorderChild(clockHands[1], 4);
    clockHands[1]->setPosition(N::at(512, 354));
    clockHands[2]->setAnchorPoint({0.5f, 0.8f});
    clockHands[2]->setRotation(-180);
    clockHands[2]->setPosition(N::at(512, 364));
    return true;
}

void CakeBakingClock::Clock_Action() {
    clockSoundId = eng::AudioEngine::instance().playEffect("v8_sfx_Time clock.mp3", true);
    stopAllActions();
    setPosition(0, 0);
    eng::Sprite* turning = clockHands[2];
    turning->stopAllActions();
    // Set back to -180 so that a turn cut short leaves no offset: RotateBy adds 360 to whatever
    // angle it finds.
    turning->setRotation(-180);
    turning->runAction(eng::RotateBy::create(3, 360));
}

void CakeBakingClock::Clock_Action_Done() {
    eng::AudioEngine::instance().stopEffect(clockSoundId);
    CakeNodes::park(this);
}

void CakeBakingClock::Clock_Bg_Action(eng::Ref*) {}

// The position is the only record of the state, so moving the layer elsewhere changes the answer.
bool CakeBakingClock::isShowing() const { return getPosition() == eng::Vec2(0, 0); }

eng::Sprite* CakeBakingClock::hand(int number) const {
    if (number < 1 || number > kHandCount) return nullptr;
    return clockHands[number - 1];
}
