/*
 * Walks eight skeleton characters in from a table of specs and turns taps on them into four
 * recorded picks. init() clears the global round state, builds the frames, button and banner, then
 * starts the walk-ins, which end in arrive() and go on with blinkAgain(). A tap runs from
 * touchesBegan() to pick(), which fills the frame numbered nextSlot and stores the character
 * number in check_which_char. P5_V15_gift reads those numbers when it builds its circle.
 */
#include "Classes/passtheparcel/P5_V14_chooescharcter.h"

#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/passtheparcel/P5_V15_gift.h"
#include "Classes/passtheparcel/ParcelSceneSupport.h"
#include "Classes/passtheparcel/PassTheParcelState.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackInOut.h"
#include "platform/actions/JumpTo.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

SettingPanel* Setting17 = nullptr;

namespace {

using Self = P5_V14_chooescharcter;
using Callback = void (Self::*)(float);

// Points are in design units and are scaled with WindowFactors when used; delay and repeatInterval
// are seconds. Only arrive() starts the repeat callback, so a walking child does not blink.
struct ChildSpec {
    const char* json;
    const char* atlas;
    eng::Vec2 start;
    eng::Vec2 target;
    float delay;
    const char* arrivalAnimation;
    Callback repeat;
    // Counted from the child's own arrival, so equal intervals need not coincide: entries 3 and 4
    // both use 4 s, but arrive at 7.5 s and 9 s and so blink 1.5 s out of step.
    float repeatInterval;
};

// By character number - 1, which is also the order they walk in.
const ChildSpec kChildren[Self::kChildCount] = {
    {"Boy-1-Run.json", "Boy-1-Run.atlas", {-100, 395}, {191, 395}, 0, "Idle", &Self::Char_Boy_1_EyeBlink1, 5.0f},
    {"Girl-1_Run View.json", "Girl-1_Run View.atlas", {-250, 458}, {439, 458}, 1.5f, "Idle_happy_Eyeblink",
     &Self::Char_Girl_1_EyeBlink1, 6.0f},
    {"Boy_2_Run.json", "Boy_2_Run.atlas", {-250, 452}, {680, 452}, 3, "Idle", &Self::Char_Boy_2_EyeBlink1, 5.5f},
    {"Girl-2-running.json", "Girl-2-running.atlas", {-250, 244}, {780, 244}, 4.5f, "Idle_happy_Eyeblink",
     &Self::Char_Girl_2_EyeBlink1, 4.0f},
    {"Boy-3-Run view.json", "Boy-3-Run view.atlas", {-250, 94}, {680, 94}, 6, "Idle_happy_Eyeblink",
     &Self::Char_Boy_3_EyeBlink1, 4.0f},
    {"Girl_3_running.json", "Girl_3_running.atlas", {-250, 74}, {495, 74}, 7.5f, "Idle_happy_Eyeblink",
     &Self::Char_Girl_3_EyeBlink1, 6.5f},
    {"Boy-4.json", "Boy-4.atlas", {-250, 67}, {270, 67}, 9, "Idle_happy_Eyeblink", &Self::Char_Boy_4_EyeBlink1, 4.5f},
    {"Girl-4_running.json", "Girl-4_running.atlas", {-250, 224}, {100, 224}, 10.5f, "Idle_happy_Eyeblink",
     &Self::Char_Girl_4_EyeBlink1, 4.8f},
};

// Must keep the order of kChildren: set_Characters() pairs the two by index, and a swapped entry
// would put the wrong child into its idle.
const Callback kArrivals[Self::kChildCount] = {
    &Self::Char_Boy_1_EyeBlink, &Self::Char_Girl_1_EyeBlink, &Self::Char_Boy_2_EyeBlink, &Self::Char_Girl_2_EyeBlink,
    &Self::Char_Boy_3_EyeBlink, &Self::Char_Girl_3_EyeBlink, &Self::Char_Boy_4_EyeBlink, &Self::Char_Girl_4_EyeBlink,
};

constexpr eng::Vec2 kSlotPositions[Self::kSlotCount] = {{930, 650}, {930, 500}, {930, 335}, {930, 175}};

} // namespace

eng::Scene* P5_V14_chooescharcter::scene() {
    eng::Scene* s = eng::Scene::create();
    if (P5_V14_chooescharcter* layer = create()) s->addChild(layer);
    return s;
}

P5_V14_chooescharcter* P5_V14_chooescharcter::create() { return eng::createWith<P5_V14_chooescharcter>(); }

const char* P5_V14_chooescharcter::bannerFor(int languageId) {
    static constexpr const char* kBanners[] = {
        "P5_V14_choose_char_Chinese.png", "P5_V14_choose_char_French.png",   "P5_V14_choose_char_German.png",
        "P5_V14_choose_char_Spanish.png", "P5_V14_choose_char_Russian.png",  "P5_V14_choose_char_Korian.png",
        "P5_V14_choose_char_Japanese.png", "P5_V14_choose_char_Dutch.png",   "P5_V14_choose_char_Arabic.png",
        "P5_V14_choose_char_Hindi.png",
    };
    if (languageId >= 0 && languageId < 10) return kBanners[languageId];
    return "P5_V14_choose_char_English.png";
}

eng::Vec2 P5_V14_chooescharcter::targetOf(int index) { return kChildren[index].target; }

bool P5_V14_chooescharcter::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P5_V14_chooescharcter");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    Setting17 = SettingPanel::create();
    addChild(Setting17, 1000);
    // The portraits' frames take the right edge, so the gear goes to the left.
    Setting17->setPosition(-870 * f.X, 0);

    // A new play: the picks and the layer count start over; the parcel's spot
    // carries over from the last play.
    only_once_vocal = 0;
    // Cleared so that P5_V15_gift decodes the new picks; left at 1, it would take the raw numbers
    // 1 to 8 for child numbers.
    only_once_check_char = 0;
    check_gift = 1;
    std::fill(std::begin(check_which_char), std::end(check_which_char), 0);
    // The decoding step only ever sets these flags to 1, so girls from the last play would remain
    // without this reset.
    std::fill(std::begin(check_girl), std::end(check_girl), 0);

    setKeypadEnabled(true);
    setTouchEnabled(false);
    nextSlot = 1;
    background = eng::Sprite::create("P5_V14_choose_char_bg-ipad.png");
    background->setPosition(f.at(512, 384));
    background->setScale(f.X, f.Y);
    addChild(background, 1);

    create_playarea();
    set_Characters();

    vocalStep = 1;
    // A pick made between 11.5 s and 13.5 s cancels this pending prompt, because pick()
    // unschedules vocal_main() and queues a praise line in its place.
    scheduleOnce(&P5_V14_chooescharcter::vocal_main, 13.5f);
    scheduleOnce(&P5_V14_chooescharcter::settouch, 11.5f);
    return true;
}

void P5_V14_chooescharcter::create_playarea() {
    const WindowFactors f = WindowFactors::current();
    for (int k = 0; k < kSlotCount; ++k) {
        slots[k] = eng::Sprite::create("P5_V14_choose_char_character-blank.png");
        slots[k]->setScale(f.X, f.Y);
        slots[k]->setPosition(f.at(kSlotPositions[k]));
        addChild(slots[k], 1);
    }

    completeButton = eng::Sprite::create("Common_complete.png");
    completeButton->setScale(f.avg());
    // Starts above the design area and stays there until the fourth pick moves it down to y 700.
    completeButton->setPosition(f.at(178, 900));
    addChild(completeButton, 1000, kCompleteButtonTag);

    banner = eng::Sprite::create(bannerFor(LanguageID));
    banner->setPosition(f.at(418, 900));
    banner->setScale(f.X, f.Y);
    addChild(banner, 20);
    // The delay matches the spoken prompt and also the moment the last child stops: 10.5 s of
    // waiting plus 3 s of walking.
    banner->runAction(eng::Sequence::create(
        {eng::DelayTime::create(13.5), eng::EaseBackInOut::create(eng::MoveTo::create(1, f.at(418, 380)))}));
}

void P5_V14_chooescharcter::set_Characters() {
    const WindowFactors f = WindowFactors::current();
    for (int i = 0; i < kChildCount; ++i) {
        const ChildSpec& spec = kChildren[i];
        starts[i] = spec.start;
        targets[i] = spec.target;
        eng::SkeletonAnimation* c = eng::SkeletonAnimation::createWithFile(spec.json, spec.atlas, 1);
        c->setAnimation(0, "fast walk_Happy", true);
        c->setScale(0.6f * f.X, 0.6f * f.Y);
        c->setSlotsToSetupPose();
        c->setTimeScale(1);
        c->setPosition(f.at(starts[i]));
        c->setTag(i);
        // Drawing order only: child 3 is in front at 9 and child 0 next at 8, yet taps are still
        // tested in index order.
        addChild(c, i == 0 ? 8 : (i == 3 ? 9 : 7));
        kids[i] = c;
        const Callback arrival = kArrivals[i];
        c->runAction(eng::Sequence::create({eng::DelayTime::create(spec.delay),
                                            eng::MoveTo::create(i == 0 ? 2 : 3, f.at(targets[i])),
                                            eng::CallFunc::create([this, arrival] { (this->*arrival)(0); })}));
    }
}

// Runs at the end of a child's walk: queues the looping idle on track 0 and starts the child's
// repeating blink. A child picked in mid-walk does not get here, since pick() drops the sequence
// that ends in this call.
void P5_V14_chooescharcter::arrive(int index) {
    eng::SkeletonAnimation* c = kids[index];
    // The first child goes straight into its idle; the others finish the
    // step they are in.
    if (index == 0) c->clearTracks();
    c->addEmptyAnimation(0, 0, 0);
    c->addAnimation(0, kChildren[index].arrivalAnimation, true, 0);
    c->setTimeScale(1);
    schedule(kChildren[index].repeat, kChildren[index].repeatInterval);
}

// Plays a single blink and then a looping idle that lasts until the next call. The tracks are
// cleared first because that idle is still current from the call before, and the new blink would
// otherwise queue behind it.
void P5_V14_chooescharcter::blinkAgain(int index) {
    eng::SkeletonAnimation* c = kids[index];
    c->clearTracks();
    c->addEmptyAnimation(0, 0, 0);
    c->addAnimation(0, "Idle_Eyeblink", false, 0);
    c->addAnimation(0, "Idle", true, 0);
}

// These callbacks are members that take only a float, so the child index is fixed by having one
// method per child.
void P5_V14_chooescharcter::Char_Boy_1_EyeBlink(float) { arrive(0); }
void P5_V14_chooescharcter::Char_Girl_1_EyeBlink(float) { arrive(1); }
void P5_V14_chooescharcter::Char_Boy_2_EyeBlink(float) { arrive(2); }
void P5_V14_chooescharcter::Char_Girl_2_EyeBlink(float) { arrive(3); }
void P5_V14_chooescharcter::Char_Boy_3_EyeBlink(float) { arrive(4); }
void P5_V14_chooescharcter::Char_Girl_3_EyeBlink(float) { arrive(5); }
void P5_V14_chooescharcter::Char_Boy_4_EyeBlink(float) { arrive(6); }
void P5_V14_chooescharcter::Char_Girl_4_EyeBlink(float) { arrive(7); }
void P5_V14_chooescharcter::Char_Boy_1_EyeBlink1(float) { blinkAgain(0); }
void P5_V14_chooescharcter::Char_Girl_1_EyeBlink1(float) { blinkAgain(1); }
void P5_V14_chooescharcter::Char_Boy_2_EyeBlink1(float) { blinkAgain(2); }
void P5_V14_chooescharcter::Char_Girl_2_EyeBlink1(float) { blinkAgain(3); }
void P5_V14_chooescharcter::Char_Boy_3_EyeBlink1(float) { blinkAgain(4); }
void P5_V14_chooescharcter::Char_Girl_3_EyeBlink1(float) { blinkAgain(5); }
void P5_V14_chooescharcter::Char_Boy_4_EyeBlink1(float) { blinkAgain(6); }
void P5_V14_chooescharcter::Char_Girl_4_EyeBlink1(float) { blinkAgain(7); }

// Speaks the line for vocalStep: 1 is the prompt and 2 to 5 are praise, so step 3 plays entry 2,
// "very nice.mp3". The step is advanced afterwards, but pick() sets it anew before each line it
// queues.
void P5_V14_chooescharcter::vocal_main(float) {
    static constexpr const char* kLines[] = {"choose your favorite character.mp3", "very good.mp3", "very nice.mp3",
                                             "you doing wonderful.mp3", "lovely.mp3"};
    if (vocalStep < 1 || vocalStep > 5) return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(kLines[vocalStep - 1]);
    ++vocalStep;
}

void P5_V14_chooescharcter::settouch(float) { setTouchEnabled(true); }

// The caller must make sure that nextSlot is 1 to 4, since it indexes slots and check_which_char
// unchecked here.
void P5_V14_chooescharcter::pick(int index) {
    const WindowFactors f = WindowFactors::current();
    const int k = nextSlot;
    const int character = index + 1;

    particles = eng::ParticleSystem::create("ForestGreen_Star_Explosion_Particle.plist");
    particles->setScale(f.X, f.Y);
    particles->setPosition(slots[k - 1]->getPosition());
    addChild(particles, 10);

    eng::AudioEngine::instance().playEffect("charactor tap.mp3");
    // The first pick earns one of the four praise lines at random, the others
    // always the first of them.
    vocalStep = k == 1 ? static_cast<int>(eng::arc4random() & 3) + 2 : 2;
    // Picks less than 0.5 s apart push the praise back, so only the last of them is answered.
    unschedule(&P5_V14_chooescharcter::vocal_main);
    scheduleOnce(&P5_V14_chooescharcter::vocal_main, 0.5f);

    char file[64];
    std::snprintf(file, sizeof file, "P5_V14_choose_char_character%d.png", character);
    parcel::showPicture(slots[k - 1], file);
    eng::log("i=====%d", character);
    // Odd numbers are boys and even ones girls, following kChildren: index 5 is stored as 6,
    // Girl_3. P5_V15_gift relies on this when it splits the number.
    check_which_char[k] = character;

    eng::SkeletonAnimation* c = kids[index];
    c->setTag(index + kPickedTag);
    // Ends a walk still in progress, which would otherwise move the child at the same time as the
    // hop.
    c->stopAllActions();
    c->runAction(eng::JumpTo::create(0.5, c->getPosition(), 50 * f.Y, 1));
    // Becomes 5 after the last frame, which is how touchesBegan() knows to take no more picks.
    nextSlot = k + 1;

    if (k == kSlotCount) {
        // Touch stays off for the same 1 s that the button takes to come down.
        setTouchEnabled(false);
        scheduleOnce(&P5_V14_chooescharcter::settouch, 1);
        completeButton->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(1, f.at(174, 700))));
        completeButton->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleTo::create(0.2, 0.9f * f.avg()), eng::ScaleTo::create(0.2, f.avg())})));
    }
}

// Tests the children in index order and the completion button last. A new pick breaks out of the
// loop, while a hit on a picked child ends the whole handler, so the button is not tested on that
// tap.
void P5_V14_chooescharcter::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = parcel::designPoint(touches);

    for (int i = 0; i < kChildCount; ++i) {
        eng::SkeletonAnimation* c = kids[i];
        if (!c->boundingBox().containsPoint(touchPoint)) continue;
        if (c->getTag() == i + kPickedTag) return;
        if (nextSlot >= 1 && nextSlot <= kSlotCount) {
            pick(i);
            break;
        }
        // All four frames are full: the tap passes over the children.
    }

    if (completeButton->boundingBox().containsPoint(touchPoint)) {
        eng::AudioEngine::instance().playEffect("other button.mp3");
        eng::Director::instance().replaceScene(P5_V15_gift::scene());
    }
}

void P5_V14_chooescharcter::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = parcel::designPoint(touches);
}

void P5_V14_chooescharcter::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = parcel::designPoint(touches);
    parcel::logTouchPoint(touchPoint);
}

// Voice lines belong to the shared audio engine rather than to this scene, so without the stop one
// could run on over the level map.
void P5_V14_chooescharcter::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
