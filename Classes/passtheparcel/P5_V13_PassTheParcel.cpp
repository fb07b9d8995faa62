/*
 * Plays the parcel scene from timers and touches. Timers step two counters, mummyState for the
 * mummy's walk and vocalStep for the voice lines, while touches work on dragging. A touch on the
 * mummy puts the parcel in hand, a move that brings it to the circle ends the drag and sends her
 * back, and last_set_ani then brings in the title and the completion button. The walk lengths,
 * timer delays and touch lock are separate numbers that have to agree, so change them together.
 */
#include "Classes/passtheparcel/P5_V13_PassTheParcel.h"

#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/passtheparcel/P5_V14_chooescharcter.h"
#include "Classes/passtheparcel/ParcelSceneSupport.h"
#include "platform/actions/BezierTo.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackInOut.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/director/Director.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <cmath>

// Set anew by each init. The panel is a child of the layer, so the pointer is good only while that
// layer lives.
SettingPanel* Setting16 = nullptr;

namespace {

// blinkInterval is in seconds. The intervals differ so that the circle doesn't blink in step,
// except for children 2 and 7, which share 3.5.
struct ChildSpec {
    const char* json;
    const char* atlas;
    float blinkInterval;
};

constexpr ChildSpec kChildren[P5_V13_PassTheParcel::kChildCount] = {
    {"Boy-1-Run.json", "Boy-1-Run.atlas", 2.5f},
    {"Girl-1_Run View.json", "Girl-1_Run View.atlas", 3.0f},
    {"Boy_2_Run.json", "Boy_2_Run.atlas", 3.5f},
    {"Girl-2-running.json", "Girl-2-running.atlas", 3.2f},
    {"Boy-3-Run view.json", "Boy-3-Run view.atlas", 2.1f},
    {"Girl_3_running.json", "Girl_3_running.atlas", 2.8f},
    {"Boy-4.json", "Boy-4.atlas", 3.1f},
    {"Girl-4_running.json", "Girl-4_running.atlas", 3.5f},
};

// Design units, in the same order as kChildren. Seats 0, 1, 2 and 7, with y from 234 to 239, form
// the back row.
constexpr eng::Vec2 kSeats[P5_V13_PassTheParcel::kChildCount] = {
    {360, 236}, {630, 239}, {790, 234}, {790, 108}, {561, 91}, {316, 71}, {134, 102}, {152, 236},
};

constexpr const char* kBlinkAnimation = "seting_look2_Eyeblink";
// Serves as the end of her walk in, the place where a touch is refused and the goal of her walk
// back.
constexpr eng::Vec2 kMummyDoor{926, 205};
constexpr eng::Vec2 kMummyMiddle{587, 205};
// How near the door the mummy counts as standing there (she then keeps the
// parcel to herself).
constexpr float kDoorTolerance = 10;

} // namespace

eng::Scene* P5_V13_PassTheParcel::scene() {
    eng::Scene* s = eng::Scene::create();
    // With no layer the caller still gets a scene, though an empty one.
    if (P5_V13_PassTheParcel* layer = create()) s->addChild(layer);
    return s;
}

P5_V13_PassTheParcel* P5_V13_PassTheParcel::create() { return eng::createWith<P5_V13_PassTheParcel>(); }

const char* P5_V13_PassTheParcel::titleFor(int languageId) {
    static constexpr const char* kTitles[] = {
        "P5_V13_text_chinese.png", "P5_V13_text_french.png",   "P5_V13_text_german.png", "P5_V13_text_spanish.png",
        "P5_V13_text_russian.png", "P5_V13_text_korian.png",   "P5_V13_text_japanese.png",
        "P5_V13_text_dutch.png",   "P5_V13_text_arabic.png",   "P5_V13_text_hindi.png",
    };
    // The id is the table index, so 3 gives the Spanish picture, while -1 and 10 take the
    // fallback. The bound has to grow with the table.
    if (languageId >= 0 && languageId < 10) return kTitles[languageId];
    return "P5_V13_text_pass-the-parcel.png";
}

bool P5_V13_PassTheParcel::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P5_V13_PassTheParcel");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    Setting16 = SettingPanel::create();
    addChild(Setting16, 1000);
    setKeypadEnabled(true);
    setTouchEnabled(false);

    background = eng::Sprite::create("P5_V13_bg-ipad.png");
    background->setPosition(f.at(512, 384));
    background->setScale(f.X, f.Y);
    addChild(background, 1);

    BG_Objects();
    Entry_Effects();
    set_Characters();

    parcel = eng::Sprite::create("P5_V13_mom-gift-box.png");
    parcel->setScale(f.X, f.Y);
    // Far off screen until touchesBegan brings it under the finger; up to then the box is seen
    // through the mummy's own animations.
    parcel->setPosition(f.at(51200, 384));
    addChild(parcel, 1);

    completeButton = eng::Sprite::create("Common_complete.png");
    completeButton->setScale(f.X, f.Y);
    // Waits beyond the right edge, where no tap can reach it, until last_set_ani moves it in.
    completeButton->setPosition(f.at(1200, 180));
    addChild(completeButton, 10, kCompleteButtonTag);

    title = eng::Sprite::create("P5_V13_text_pass-the-parcel.png");
    title->setScale(f.X, f.Y);
    title->setPosition(f.at(512, 900));
    addChild(title, 10);
    // The member named parcel doesn't get in the way here, because a name before :: is looked up
    // among namespaces and types, not variables.
    parcel::showPicture(title, titleFor(LanguageID));

    vocalStep = 1;
    // Every 3 s with 3 repeats after a 1 s delay makes four calls, at 1, 4, 7 and 10 s. They go
    // through steps 1, 2, 3 and 5, so the fourth is the prompt that shows the hand.
    schedule(&P5_V13_PassTheParcel::vocal_main, 3, 3, 1);

    hand = eng::Sprite::create("Common_Indication_Hand.png");
    hand->setScale(f.X, f.Y);
    hand->setRotation(110);
    hand->setPosition(f.at(571, 358));
    addChild(hand, 15);
    hand->setVisible(false);
    // The pulse touches only the scale, so it can run beside the position loop that
    // change_mummy_ani adds later.
    hand->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.5, 0.8f * f.X, 0.8f * f.Y), eng::ScaleTo::create(0.5, f.X, f.Y)})));
    return true;
}

void P5_V13_PassTheParcel::BG_Objects() { scenery.build(this); }

void P5_V13_PassTheParcel::Entry_Effects() {
    scenery.popUp();
    // One second after the prompt at 10 s, so the child hears what to do before touches count.
    scheduleOnce(&P5_V13_PassTheParcel::Touch_On, 11);
}

void P5_V13_PassTheParcel::set_Characters() {
    const WindowFactors f = WindowFactors::current();
    for (int k = 0; k < kChildCount; ++k) {
        seats[k] = kSeats[k];
        eng::SkeletonAnimation* c = eng::SkeletonAnimation::createWithFile(kChildren[k].json, kChildren[k].atlas, 1);
        c->setAnimation(0, kBlinkAnimation, false);
        // Children 1 to 4 face the other way round the circle.
        const bool mirrored = k >= 1 && k <= 4;
        c->setScale((mirrored ? -0.6f : 0.6f) * f.X, 0.6f * f.Y);
        c->setTimeScale(1);
        c->setPosition(f.at(seats[k]));
        addChild(c, 7);
        kids[k] = c;
    }
    // The back row at 5 and the front row at 7 leave 6 for the mummy and the dragged parcel, which
    // pass between the two rows.
    for (int k : {0, 1, 2, 7}) reorderChild(kids[k], 5); // the back row

    mummy = eng::SkeletonAnimation::createWithFile("mummy.json", "mummy.atlas", 1);
    mummy->setAnimation(0, "walk_with_gift_box", true);
    mummy->setScale(-0.7f * f.X, 0.7f * f.Y);
    mummy->setSlotsToSetupPose();
    mummy->setTimeScale(0.5f);
    mummy->setPosition(f.at(1200, 205));
    addChild(mummy, 6);
    mummy->runAction(eng::MoveTo::create(2, f.at(kMummyDoor)));
    mummyState = 1;
    // Three calls, at 2, 4 and 6 s, take mummyState from 1 to 4. Each walk also lasts 2 s, so a
    // call comes just as she arrives; a new walk length needs a new interval here.
    schedule(&P5_V13_PassTheParcel::change_mummy_ani, 2, 2, 2);

    schedule(&P5_V13_PassTheParcel::Char_Boy_1_EyeBlink, kChildren[0].blinkInterval);
    schedule(&P5_V13_PassTheParcel::Char_Boy_2_EyeBlink, kChildren[1].blinkInterval);
    schedule(&P5_V13_PassTheParcel::Char_Boy_3_EyeBlink, kChildren[2].blinkInterval);
    schedule(&P5_V13_PassTheParcel::Char_Boy_4_EyeBlink, kChildren[3].blinkInterval);
    schedule(&P5_V13_PassTheParcel::Char_Girl_1_EyeBlink, kChildren[4].blinkInterval);
    schedule(&P5_V13_PassTheParcel::Char_Girl_2_EyeBlink, kChildren[5].blinkInterval);
    schedule(&P5_V13_PassTheParcel::Char_Girl_3_EyeBlink, kChildren[6].blinkInterval);
    schedule(&P5_V13_PassTheParcel::Char_Girl_4_EyeBlink, kChildren[7].blinkInterval);
}

void P5_V13_PassTheParcel::restartMummy(const char* animation) {
    mummy->clearTracks();
    mummy->setTimeScale(0.5f);
    mummy->setAnimation(0, animation, true);
}

void P5_V13_PassTheParcel::change_mummy_ani(float) {
    const WindowFactors f = WindowFactors::current();
    switch (mummyState) {
    case 1:
        restartMummy("stand_with_box");
        mummyState = 2;
        break;
    case 2:
        mummy->runAction(eng::MoveTo::create(2, f.at(kMummyMiddle)));
        restartMummy("walk_with_gift_box");
        mummyState = 3;
        break;
    case 3:
        hand->setPosition(f.at(541, 358));
        // The curve runs from beside the mummy to (411, 242), the corner of the drop zone, and so
        // shows the drag to make. Place then jumps back to the start without a visible return.
        hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::BezierTo::create(0.9, f.at(541, 358), f.at(465, 326), f.at(411, 242)),
             eng::DelayTime::create(0.1), eng::Place::create(f.at(541, 358))})));
        restartMummy("stand_with_box");
        mummyState = 4;
        break;
    default:
        break;
    }
}

void P5_V13_PassTheParcel::vocal_main(float) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Stopping the effects first keeps two voice lines from overlapping, and also cuts any tap
    // sound still playing.
    auto say = [&audio](const char* line) {
        audio.stopAllEffects();
        audio.playEffect(line);
    };
    switch (vocalStep) {
    case 1:
        say("let's play another game.mp3");
        vocalStep = 2;
        break;
    case 2:
        say("that's my favorite passing the parsal.mp3");
        vocalStep = 3;
        break;
    case 3:
        say("every 1 will love this game.mp3");
        // Skips 4, which is the praise line that last_set_ani asks for once the parcel is
        // delivered.
        vocalStep = 5;
        break;
    case 4:
        say("lovely.mp3");
        break;
    case 5:
        hand->setVisible(true);
        say("take the parcel .mp3");
        break;
    default:
        break;
    }
}

void P5_V13_PassTheParcel::Touch_On(float) { setTouchEnabled(true); }

// The blink doesn't loop, so each timer call queues one more, with an empty entry in between to
// part it from the last.
void P5_V13_PassTheParcel::blink(int k) {
    kids[k]->addEmptyAnimation(0, 0, 0);
    kids[k]->addAnimation(0, kBlinkAnimation, false, 0);
    kids[k]->setTimeScale(1);
}

// A timer callback gets nothing but the elapsed time, so each child needs its own method to carry
// the index. Go by that index and not the name: Char_Boy_2_EyeBlink blinks child 1, which is
// loaded from a Girl-1 file.
void P5_V13_PassTheParcel::Char_Boy_1_EyeBlink(float) { blink(0); }
void P5_V13_PassTheParcel::Char_Boy_2_EyeBlink(float) { blink(1); }
void P5_V13_PassTheParcel::Char_Boy_3_EyeBlink(float) { blink(2); }
void P5_V13_PassTheParcel::Char_Boy_4_EyeBlink(float) { blink(3); }
void P5_V13_PassTheParcel::Char_Girl_1_EyeBlink(float) { blink(4); }
void P5_V13_PassTheParcel::Char_Girl_2_EyeBlink(float) { blink(5); }
void P5_V13_PassTheParcel::Char_Girl_3_EyeBlink(float) { blink(6); }
void P5_V13_PassTheParcel::Char_Girl_4_EyeBlink(float) { blink(7); }

void P5_V13_PassTheParcel::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = parcel::designPoint(touches);
    const WindowFactors f = WindowFactors::current();

    // The mummy is tested before the button and the props, so a touch on her box goes no further,
    // even when she refuses it at the door.
    if (mummy->boundingBox().containsPoint(touchPoint)) {
        const eng::Vec2 door = f.at(kMummyDoor);
        const eng::Vec2 at = mummy->getPosition();
        // Both axes have to be near. With window factors of 1, standing at x 920 is 6 away and
        // refuses, while x 587 is 339 away and gives up the parcel. This also stops it being taken
        // again after the delivery, when she is back at the door.
        if (std::fabs(at.x - door.x) <= kDoorTolerance && std::fabs(at.y - door.y) <= kDoorTolerance) return;
        eng::AudioEngine::instance().playEffect("charactor put tap.mp3");
        dragging = 1;
        parcel->setPosition(touchPoint);
        reorderChild(parcel, 6);
        // Clears what the box-carrying animation left on the skeleton before the new one starts.
        mummy->setToSetupPose();
        mummy->setAnimation(0, "idle_happy", true);
        return;
    }
    if (completeButton->boundingBox().containsPoint(touchPoint)) {
        eng::AudioEngine::instance().playEffect("other button.mp3");
        eng::Director::instance().replaceScene(P5_V14_chooescharcter::scene());
        return;
    }
    scenery.tap(touchPoint, LivingRoomScenery::introOrder());
}

void P5_V13_PassTheParcel::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = parcel::designPoint(touches);
    if (dragging != 1) return;
    const WindowFactors f = WindowFactors::current();
    parcel->setPosition(touchPoint);
    hand->setVisible(false);

    const eng::Rect zone(kDropZone.origin.x * f.X, kDropZone.origin.y * f.Y, kDropZone.size.width * f.X,
                         kDropZone.size.height * f.Y);
    // The parcel's box counts, not the finger. With factors of 1 the zone spans x 411 to 431, so a
    // parcel 100 wide and centred at x 475 reaches from 425 and already overlaps, given a matching
    // height.
    if (!parcel->boundingBox().intersectsRect(zone)) return;
    parcel->stopAllActions();
    parcel->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(0.1, f.at(404, 243))));
    // Touch stays off for the 2 s of her walk back, the same delay after which last_set_ani runs.
    setTouchEnabled(false);
    scheduleOnce(&P5_V13_PassTheParcel::Touch_On, 2);
    mummy->setToSetupPose();
    mummy->setAnimation(0, "walk", true);
    // A positive x scale turns her towards the door; last_set_ani flips her back to face the room.
    mummy->setScaleX(0.7f * f.X);
    mummy->runAction(eng::MoveTo::create(2, f.at(kMummyDoor)));
    scheduleOnce(&P5_V13_PassTheParcel::last_set_ani, 2);
    dragging = 0;
}

void P5_V13_PassTheParcel::last_set_ani(float) {
    const WindowFactors f = WindowFactors::current();
    vocalStep = 4;
    // The step is set and the old timer dropped before vocal_main is scheduled again, so its next
    // call is the single praise line, 0.5 s from now.
    unschedule(&P5_V13_PassTheParcel::vocal_main);
    scheduleOnce(&P5_V13_PassTheParcel::vocal_main, 0.5f);

    particles = eng::ParticleSystem::create("Complete_Particle.plist");
    particles->setScale(f.X, f.Y);
    particles->setPosition(f.at(512, 750));
    addChild(particles, 20);

    title->stopAllActions();
    title->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(1, f.at(512, 590))));

    setTouchEnabled(false);
    // Slightly longer than the title's 1 s drop, so touches return once it has landed.
    scheduleOnce(&P5_V13_PassTheParcel::Touch_On, 1.1f);

    mummy->setScaleX(-0.7f * f.X);
    mummy->setToSetupPose();
    mummy->setAnimation(0, "idle_front_eyeblink", true);

    completeButton->stopAllActions();
    completeButton->runAction(eng::Sequence::create(
        {eng::DelayTime::create(2), eng::EaseBackInOut::create(eng::MoveTo::create(0.5, f.at(840, 691)))}));
    // A separate action because an endless one can't be a step in a sequence. The pulse starts at
    // once, while the move beside it waits 2 s and then takes 0.5 s.
    completeButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.2, 0.9f * f.avg()), eng::ScaleTo::create(0.2, f.avg())})));
}

void P5_V13_PassTheParcel::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = parcel::designPoint(touches);
    parcel::logTouchPoint(touchPoint);
}

// Works during the touch lock too, since keys are enabled separately. The effects are stopped so
// that a voice line doesn't run on into the level map.
void P5_V13_PassTheParcel::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
