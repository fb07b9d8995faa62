/*
 * Lets the child take one layer off the parcel in two taps, then hands the next layer number back
 * to the passing scene. Set-up prepares everything the opening needs: the scraps hidden, and the
 * next parcel or the toy at scale 0. Touches move `openState` from 0 (breathing) to 1 (still) to 2
 * (opened). The step to 2 starts all the opening animations at once, each timed by its own delays,
 * along with the timer for `change_view`. That method alone raises the shared `check_gift`, so
 * leaving by the back key does not count the layer as removed.
 */
#include "Classes/passtheparcel/P5_V15_gift_open.h"

#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/passtheparcel/P5_V15_gift.h"
#include "Classes/passtheparcel/ParcelSceneSupport.h"
#include "Classes/passtheparcel/PassTheParcelState.h"
#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackInOut.h"
#include "platform/actions/Hide.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Show.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/scene/Sprite.h"

#include <cstdio>

SettingPanel* Setting18 = nullptr;

namespace {

// One scrap of wrapping: `format` takes the layer number, and both points are design units, put
// through the window factors when used.
struct ScrapSpec {
    const char* format;
    eng::Vec2 start;
    eng::Vec2 landing;
};

// The scraps start 88 apart across the parcel and land at one height, y 113: the first goes right
// (600 to 895), the second drops almost straight (512 to 536), the third goes left (424 to 104).
constexpr ScrapSpec kScraps[P5_V15_gift_open::kScrapCount] = {
    {"P5_V15_parcel%d_part01.png", {600, 400}, {895, 113}},
    {"P5_V15_parcel%d_part02.png", {512, 400}, {536, 113}},
    {"P5_V15_parcel%d_part03.png", {424, 400}, {104, 113}},
};

// Also the moment the second tear frame shows, so `open` uses it as the delay for hiding the
// shadow and showing the scraps.
constexpr float kFrameSeconds = 0.25f;

// Adds a sprite whose file name carries a number, the layer or the toy, at full window scale.
// Callers that need it unseen hide it or set its scale to 0 afterwards.
eng::Sprite* layerSprite(eng::Node* parent, const char* format, int layer, eng::Vec2 at) {
    const WindowFactors f = WindowFactors::current();
    char file[48];
    std::snprintf(file, sizeof file, format, layer);
    eng::Sprite* s = eng::Sprite::create(file);
    s->setScale(f.X, f.Y);
    s->setPosition(f.at(at));
    parent->addChild(s, 7);
    return s;
}

} // namespace

eng::Scene* P5_V15_gift_open::scene() {
    eng::Scene* s = eng::Scene::create();
    if (P5_V15_gift_open* l = create()) s->addChild(l);
    return s;
}

P5_V15_gift_open* P5_V15_gift_open::create() { return eng::createWith<P5_V15_gift_open>(); }

bool P5_V15_gift_open::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();
    // A copy for the life of this scene: the tear frames in `open` are named from it, while
    // `change_view` raises only the global.
    layer = check_gift;

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P5_V15_gift_open");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    Setting18 = SettingPanel::create();
    addChild(Setting18, 1000);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect("tap to open the gift.mp3");
    setKeypadEnabled(true);
    setTouchEnabled(true);

    background = eng::Sprite::create("P5_V13_bg-ipad.png");
    background->setPosition(f.at(512, 384));
    background->setScale(f.X, f.Y);
    addChild(background, 1);

    BG_Objects();

    shadow = layerSprite(this, "P5_V15_parcel%d_sadow.png", layer, {512, 180});
    parcel = layerSprite(this, "P5_V15_parcel%d_ani01.png", layer, {512, 300});
    for (int i = 0; i < kScrapCount; ++i) {
        scraps[i] = layerSprite(this, kScraps[i].format, layer, kScraps[i].start);
        scraps[i]->setVisible(false);
    }
    // One breath takes 2 s, down to 0.8 and back. Both sprites use the same times, so the shadow
    // keeps pace with the parcel.
    for (eng::Sprite* s : {parcel, shadow})
        s->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(1, 0.8f * f.X, 0.8f * f.Y), eng::ScaleTo::create(1, f.X, f.Y)})));

    // The remainder is taken while the number is unsigned, so it cannot be negative: 0 to 12
    // becomes 1 to 13. It must be drawn before the toy's file name is built below.
    check_toy_random = static_cast<int>(eng::arc4random() % kToyCount) + 1;

    // Exactly one of `toy` and the `nextParcel`/`nextShadow` pair is created; `open` tests `toy`
    // to know which to grow.
    if (layer == kLastLayer) {
        toy = layerSprite(this, "P5_V15_gift%d.png", check_toy_random, {512, 300});
        toy->setScale(0);
    } else {
        nextShadow = layerSprite(this, "P5_V15_parcel%d_sadow.png", layer + 1, {512, 180});
        nextShadow->setScale(0);
        nextParcel = layerSprite(this, "P5_V15_parcel%d_ani01.png", layer + 1, {512, 300});
        nextParcel->setScale(0);
    }
    return true;
}

void P5_V15_gift_open::BG_Objects() {
    scenery.build(this);
    scheduleOnce(&P5_V15_gift_open::Entry_Effects, 0.2f);
    Entry_Effects();
}

void P5_V15_gift_open::Entry_Effects(float) {
    scenery.popUp();
    scheduleOnce(&P5_V15_gift_open::Touch_On, 2);
}

void P5_V15_gift_open::Touch_On(float) { setTouchEnabled(true); }

void P5_V15_gift_open::open() {
    const WindowFactors f = WindowFactors::current();
    eng::AudioEngine::instance().playEffect("parcel open.mp3");

    eng::Animation* tear = eng::Animation::create();
    for (int frame = 1; frame <= 5; ++frame) {
        char file[48];
        std::snprintf(file, sizeof file, "P5_V15_parcel%d_ani0%d.png", layer, frame);
        tear->addSpriteFrameWithFileName(file);
    }
    tear->setDelayPerUnit(kFrameSeconds);
    parcel->runAction(eng::Animate::create(tear));
    shadow->runAction(eng::Sequence::create({eng::DelayTime::create(kFrameSeconds), eng::Hide::create()}));

    // Each scrap appears at 0.25 s, flies for 1 s, rests for 0.2 s and is then put far off screen
    // at 1.45 s, before the scene changes.
    for (int i = 0; i < kScrapCount; ++i) {
        scraps[i]->stopAllActions();
        scraps[i]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kFrameSeconds), eng::Show::create(),
             eng::EaseBackInOut::create(eng::MoveTo::create(1, f.at(kScraps[i].landing))),
             eng::DelayTime::create(0.2), eng::Place::create(f.at(10000, 10000))}));
    }

    // The toy waits for all five tear frames (5 x 0.25 = 1.25 s) and is full size at 1.75 s, just
    // ahead of the change at 2 s. A new frame time means a new delay here. The next parcel starts
    // earlier and is full size at 1 s.
    if (toy) {
        toy->runAction(eng::Sequence::create({eng::DelayTime::create(1.25), eng::ScaleTo::create(0.5, f.X, f.Y)}));
    } else {
        for (eng::Sprite* s : {nextParcel, nextShadow})
            s->runAction(eng::Sequence::create({eng::DelayTime::create(0.5), eng::ScaleTo::create(0.5, f.X, f.Y)}));
    }
    scheduleOnce(&P5_V15_gift_open::change_view, 2);
}

void P5_V15_gift_open::change_view(float) {
    // Raised before the passing scene is built, since that scene chooses by this number: 7 becomes
    // 8, which brings the final.
    ++check_gift;
    eng::Director::instance().replaceScene(P5_V15_gift::scene());
}

void P5_V15_gift_open::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = parcel::designPoint(touches);
    if (!parcel->boundingBox().containsPoint(touchPoint)) return;

    const WindowFactors f = WindowFactors::current();
    switch (openState) {
    case 0:
        eng::AudioEngine::instance().playEffect("other button.mp3");
        // The tap can catch the breathing at any scale from 0.8 to 1, so the full size is restored
        // before the tearing starts.
        for (eng::Sprite* s : {parcel, shadow}) {
            s->stopAllActions();
            s->setScale(f.X, f.Y);
        }
        openState = 1;
        break;
    case 1:
        open();
        openState = 2;
        break;
    // Taps after the opening do nothing, so the timer is set once and the layer is counted once.
    default:
        break;
    }
}

void P5_V15_gift_open::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = parcel::designPoint(touches);
}

void P5_V15_gift_open::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = parcel::designPoint(touches);
    parcel::logTouchPoint(touchPoint);
}

void P5_V15_gift_open::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
