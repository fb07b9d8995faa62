/*
 * Plays a living-room scene in which eight children and then both parents walk in, and offers a
 * button to the next scene at the end. Set-up creates the props without height, starts the walks
 * and sets the timers; `Entry_Effects` then springs the props up. Each walk ends by calling that
 * character's idle method, and two timers later take turns making the characters blink. The start
 * times depend on each other: the last walk ends at 14 s, blinking begins at 15 s and the button
 * arrives at 16 s. Touches rock a picture frame or, once the button is there, leave the scene.
 */
#include "Classes/piggy/P6_V16_Piggy.h"

#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/SpriteEffects.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/piggy/P6_V17_Piggy.h"
#include "Classes/piggy/PiggyCast.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackIn.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/EaseBounceOut.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <vector>

SettingPanel* Setting6 = nullptr;
ParticleSetup* Particle_P6_V16 = nullptr;

namespace {

constexpr const char* kTapSound = "Ph17_charactor put tap.mp3";
// Far outside any window, so the button needs no flag to refuse early taps: its box cannot contain
// a touch until `next_button_effect` moves it.
constexpr float kParked = 100000;
constexpr float kBlinkInterval = 0.5f;
// At 0.5 s apart this lasts about 5000 s, or some 83 minutes.
constexpr unsigned kBlinkRepeats = 10000;
// Later than the last arrival at 14 s, so that no blink is put on a character that is still
// walking. The girls' start is half an interval later, so the two timers alternate: 15, 15.25,
// 15.5, 15.75 s.
constexpr float kBoyBlinkStart = 15.0f;
constexpr float kGirlBlinkStart = 15.25f;
constexpr float kButtonTime = 16.0f;

} // namespace

eng::Scene* P6_V16_Piggy::scene() {
    eng::Scene* s = eng::Scene::create();
    if (P6_V16_Piggy* layer = create()) s->addChild(layer);
    return s;
}

P6_V16_Piggy* P6_V16_Piggy::create() { return eng::createWith<P6_V16_Piggy>(); }

// The id is an index into the table, so the order of the pictures is fixed by the language ids and
// the bound of 9 by the table's ten entries. Id 3 gives the Spanish title; -1 or 10 gives the
// default picture.
const char* P6_V16_Piggy::titlePicture(int languageId) {
    static const char* const kTitles[] = {
        "P6_V16_chinese.png", "P6_V16_french.png",   "P6_V16_german.png", "P6_V16_spanish.png",
        "P6_V16_russian.png", "P6_V16_korian.png",   "P6_V16_japanese.png", "P6_V16_dutch.png",
        "P6_V16_arabic.png",  "P6_V16_hindi.png",
    };
    if (languageId < 0 || languageId > 9) return "P6_V16_coin.png";
    return kTitles[languageId];
}

bool P6_V16_Piggy::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P6_V16_Piggy");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    Setting6 = SettingPanel::create();
    addChild(Setting6, 1000);
    Particle_P6_V16 = ParticleSetup::create();
    addChild(Particle_P6_V16, 999);

    background = eng::Sprite::create("P6_V16_bg-ipad.png");
    background->setPosition(f.at(512, 384));
    background->setScale(f.X, f.Y);
    addChild(background, 1);

    // The frames hang from their top edge: they unfold downwards on entry, and `rock` swings them
    // about that point.
    const eng::Vec2 topCentre(0.5f, 1.0f);
    frameDad = flatProp(this, "P6_V16_frame-ded.png", {265, 675}, 1, topCentre);
    frameMom = flatProp(this, "P6_V16_frame-mom.png", {805, 675}, 1, topCentre);
    frameOther = flatProp(this, "P6_V16_frame-other.png", {1000, 685}, 1, topCentre);

    BG_Objects();
    createCast();

    // Both counters start at 1 because the blink methods take 1 to 4 as children and anything else
    // as the parent.
    boyBlinkIndex = 1;
    schedule(&P6_V16_Piggy::char_Boy_Eye_Blink, kBlinkInterval, kBlinkRepeats, kBoyBlinkStart);
    girlBlinkIndex = 1;
    schedule(&P6_V16_Piggy::char_Girl_Eye_Blink, kBlinkInterval, kBlinkRepeats, kGirlBlinkStart);

    scheduleOnce(&P6_V16_Piggy::Entry_Effects, 0.2f);
    setTouchEnabled(true);
    return true;
}

// Adds a prop at full width but zero height, so it is unseen until `Entry_Effects` gives it
// height. The anchor decides which edge stays put as it grows: the bottom for furniture, the top
// for frames. A new prop made here also needs an entry in that method's list.
eng::Sprite* P6_V16_Piggy::flatProp(eng::Node* parent, const char* file, eng::Vec2 at, int z, eng::Vec2 anchor) {
    const WindowFactors f = WindowFactors::current();
    eng::Sprite* s = eng::Sprite::create(file);
    s->setAnchorPoint(anchor);
    s->setPosition(at.x * f.X, at.y * f.Y);
    s->setScale(f.X, 0);
    parent->addChild(s, z);
    return s;
}

void P6_V16_Piggy::BG_Objects() {
    const WindowFactors f = WindowFactors::current();
    const eng::Vec2 bottomCentre(0.5f, 0.0f);

    lamp = flatProp(this, "P6_V16_lamp.png", {930, 275}, 2, bottomCentre);
    // In the lamp's own space, so no window factors.
    lampLight = eng::Sprite::create("P6_V16_lamp-on.png");
    lampLight->setAnchorPoint(bottomCentre);
    lampLight->setPosition(71.5f, 0);
    lampLight->setScale(f.X, 0);
    lamp->addChild(lampLight, -1);

    table = flatProp(this, "P6_V16_table.png", {545, 105}, 6, bottomCentre);
    tv = flatProp(this, "P6_V16_tv.png", {95, 250}, 2, bottomCentre);
    sofa = flatProp(this, "P6_V16_sofa.png", {690, 195}, 1, bottomCentre);

    piggyBank = flatProp(this, "P6_V16_piggy.png", {540, 200}, 7, bottomCentre);
    piggyShadow = eng::Sprite::create("P6_V16_sadow-piggy.png");
    // In the piggy bank's own space, like the lamp's light, so the position takes no window
    // factors.
    piggyShadow->setPosition(200, 20);
    piggyShadow->setScale(f.X, 0);
    piggyBank->addChild(piggyShadow, -1);

    // Waits above the top of the 768-high design space, then drops in from 15 s to 16 s, landing
    // as the button appears.
    title = eng::Sprite::create(titlePicture(LanguageID));
    title->setPosition(f.at(512, 850));
    title->setScale(f.X, f.Y);
    addChild(title, 1000);
    title->runAction(eng::Sequence::create(
        {eng::DelayTime::create(15), eng::EaseBounceOut::create(eng::MoveTo::create(1, f.at(512, 675)))}));

    completeButton = eng::Sprite::create("Common_complete.png");
    completeButton->setPosition(kParked, kParked);
    addChild(completeButton, 1000, kCompleteButtonTag);
    scheduleOnce(&P6_V16_Piggy::next_button_effect, kButtonTime);
}

void P6_V16_Piggy::createCast() {
    const WindowFactors f = WindowFactors::current();
    // One walk: which field holds the character, when it starts, how long it takes, where it ends,
    // and the method to call on arrival.
    struct Walker {
        eng::SkeletonAnimation* P6_V16_Piggy::*member;
        float delay, seconds;
        eng::Vec2 end;
        void (P6_V16_Piggy::*arrive)();
    };
    struct ChildWalk {
        PiggyCast::Child child;
        Walker walk;
    };
    // Children start 1.5 s apart and walk for 3 s, so after the first start two are usually on the
    // move: girl1 walks from 1.5 to 4.5 s, boy2 from 3 to 6 s. The last one arrives at 13.5 s.
    const ChildWalk children[] = {
        {PiggyCast::Boy1, {&P6_V16_Piggy::boy1, 0, 3, {390, 240}, &P6_V16_Piggy::Char1_Boy_idle}},
        {PiggyCast::Girl1, {&P6_V16_Piggy::girl1, 1.5f, 3, {720, 70}, &P6_V16_Piggy::Char1_Girl_idle}},
        {PiggyCast::Boy2, {&P6_V16_Piggy::boy2, 3, 3, {845, 110}, &P6_V16_Piggy::Char2_Boy_idle}},
        {PiggyCast::Girl2, {&P6_V16_Piggy::girl2, 4.5f, 3, {230, 180}, &P6_V16_Piggy::Char2_Girl_idle}},
        {PiggyCast::Boy3, {&P6_V16_Piggy::boy3, 6, 3, {377, 70}, &P6_V16_Piggy::Char3_Boy_idle}},
        {PiggyCast::Girl3, {&P6_V16_Piggy::girl3, 7.5f, 3, {600, 260}, &P6_V16_Piggy::Char3_Girl_idle}},
        {PiggyCast::Boy4, {&P6_V16_Piggy::boy4, 9, 3, {770, 240}, &P6_V16_Piggy::Char4_Boy_idle}},
        {PiggyCast::Girl4, {&P6_V16_Piggy::girl4, 10.5f, 3, {215, 80}, &P6_V16_Piggy::Char4_Girl_idle}},
    };
    std::vector<Walker> walks;
    for (const ChildWalk& c : children) {
        eng::SkeletonAnimation* kid = PiggyCast::createChild(c.child);
        // Stores the skeleton in the field named by the table. The loop that starts the walks
        // reads the same field, so it must be filled first.
        this->*c.walk.member = kid;
        addChild(kid, PiggyCast::zOrder(c.child));
        walks.push_back(c.walk);
    }

    // The parents start together at 12 s from beyond opposite sides of the 1024-wide design space
    // and arrive at 14 s, after all the children.
    mummy = PiggyCast::createCharacter("mummy", -0.7f, 0.7f, "walk", {1200, 160});
    addChild(mummy, 6);
    walks.push_back({&P6_V16_Piggy::mummy, 12, 2, {940, 160}, &P6_V16_Piggy::char_mom_idle});
    papa = PiggyCast::createCharacter("papa", 1.0f, 1.0f, "walk", {-150, 150});
    addChild(papa, 6);
    walks.push_back({&P6_V16_Piggy::papa, 12, 2, {80, 150}, &P6_V16_Piggy::char_papa_idle});

    for (const Walker& w : walks) {
        // Copied because the callback runs seconds after this method has returned, when `walks`
        // and the reference `w` no longer exist.
        auto arrive = w.arrive;
        (this->*w.member)
            ->runAction(eng::Sequence::create({eng::DelayTime::create(w.delay),
                                               eng::MoveTo::create(w.seconds, eng::Vec2(w.end.x * f.X, w.end.y * f.Y)),
                                               eng::CallFunc::create([this, arrive] { (this->*arrive)(); })}));
    }
}

void P6_V16_Piggy::Entry_Effects(float) {
    // Holds all ten props that start without height, including the lamp's light and the bank's
    // shadow, which are children with a flat scale of their own. Delays count from this call,
    // which comes 0.2 s after set-up: the lamp starts at 0.6 s and its light at 0.7 s.
    const struct {
        eng::Sprite* prop;
        float delay;
    } pops[] = {{frameDad, 0.1f}, {frameMom, 0.2f},    {frameOther, 0.2f}, {lamp, 0.4f},        {lampLight, 0.5f},
                {table, 0.2f},    {tv, 0.9f},          {sofa, 1.1f},       {piggyBank, 0.3f},   {piggyShadow, 0.3f}};
    for (const auto& p : pops) SpriteEffects::BouncingJelly_Square(p.prop, 0.1f, p.delay);
}

void P6_V16_Piggy::next_button_effect(float) {
    const WindowFactors f = WindowFactors::current();
    Particle_P6_V16->ResetParticle(true, f.at(512, 800), 0);
    // From here on the button can be tapped; it then pulses between full size and 1.1 times that,
    // 0.4 s a beat, until the scene ends.
    completeButton->setPosition(f.at(852, 698));
    completeButton->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(0.2, 1.1f * f.X, 1.1f * f.Y), eng::ScaleTo::create(0.2, f.X, f.Y)})));
}

// boy1 alone among the children uses "Idle" instead of "Idle_happy". The blink methods pass the
// same idle names, so a change here needs the matching change there.
void P6_V16_Piggy::Char1_Boy_idle() { PiggyCast::queueIdle(boy1, "Idle"); }
void P6_V16_Piggy::Char1_Girl_idle() { PiggyCast::queueIdle(girl1, "Idle_happy"); }
void P6_V16_Piggy::Char2_Boy_idle() { PiggyCast::queueIdle(boy2, "Idle_happy"); }
void P6_V16_Piggy::Char2_Girl_idle() { PiggyCast::queueIdle(girl2, "Idle_happy"); }
void P6_V16_Piggy::Char3_Boy_idle() { PiggyCast::queueIdle(boy3, "Idle_happy"); }
void P6_V16_Piggy::Char3_Girl_idle() { PiggyCast::queueIdle(girl3, "Idle_happy"); }
void P6_V16_Piggy::Char4_Boy_idle() { PiggyCast::queueIdle(boy4, "Idle_happy"); }
void P6_V16_Piggy::Char4_Girl_idle() { PiggyCast::queueIdle(girl4, "Idle_happy"); }

void P6_V16_Piggy::char_mom_idle() {
    // Clearing the track leaves the walk's last pose on the bones; the idle
    // starts from the setup pose instead.
    mummy->clearTrack(0);
    mummy->setToSetupPose();
    PiggyCast::queueIdle(mummy, "idle_happy");
}

// Sets up the looping idle directly instead of through `queueIdle`, so the playback speed is set
// here as well. The idle's name must match the one passed in `char_Boy_Eye_Blink`.
void P6_V16_Piggy::char_papa_idle() {
    papa->addEmptyAnimation(0, 0, 0);
    papa->setToSetupPose();
    papa->addAnimation(0, "idle ani with happy", true, 0);
    papa->setTimeScale(PiggyCast::kPlaybackSpeed);
}

// Each tick makes one character blink, in the order boy1 to boy4 and then papa, so each has a turn
// every 5 x 0.5 = 2.5 s.
void P6_V16_Piggy::char_Boy_Eye_Blink(float) {
    switch (boyBlinkIndex) {
    case 1:
        PiggyCast::queueBlink(boy1, "Idle_Eyeblink", "Idle");
        break;
    case 2:
        PiggyCast::queueBlink(boy2, "Idle_happy_Eyeblink", "Idle_happy");
        break;
    case 3:
        PiggyCast::queueBlink(boy3, "Idle_happy_Eyeblink", "Idle_happy");
        break;
    case 4:
        PiggyCast::queueBlink(boy4, "Idle_happy_Eyeblink", "Idle_happy");
        break;
    default:
        PiggyCast::queueBlink(papa, "idle ani with blink happy", "idle ani with happy");
        // The increment after the switch turns this 0 into 1, so boy1 is next.
        boyBlinkIndex = 0;
        break;
    }
    ++boyBlinkIndex;
}

// Works like the boys' round, with the mother taking the fifth turn.
void P6_V16_Piggy::char_Girl_Eye_Blink(float) {
    switch (girlBlinkIndex) {
    case 1:
        PiggyCast::queueBlink(girl1, "Idle_happy_Eyeblink", "Idle_happy");
        break;
    case 2:
        PiggyCast::queueBlink(girl2, "Idle_happy_Eyeblink", "Idle_happy");
        break;
    case 3:
        PiggyCast::queueBlink(girl3, "Idle_happy_Eyeblink", "Idle_happy");
        break;
    case 4:
        PiggyCast::queueBlink(girl4, "Idle_happy_Eyeblink", "Idle_happy");
        break;
    default:
        // Only the mother's track is cleared before her blink is queued. The second name passed is
        // "idle_front", not the "idle_happy" she gets on arrival.
        mummy->clearTrack(0);
        PiggyCast::queueBlink(mummy, "idle_eyeblink", "idle_front");
        girlBlinkIndex = 0;
        break;
    }
    ++girlBlinkIndex;
}

// Counts from 1; a number outside 1 to 4, such as 0 or 5, gives null.
eng::SkeletonAnimation* P6_V16_Piggy::boy(int n) const {
    eng::SkeletonAnimation* const boys[] = {boy1, boy2, boy3, boy4};
    return n >= 1 && n <= 4 ? boys[n - 1] : nullptr;
}

eng::SkeletonAnimation* P6_V16_Piggy::girl(int n) const {
    eng::SkeletonAnimation* const girls[] = {girl1, girl2, girl3, girl4};
    return n >= 1 && n <= 4 ? girls[n - 1] : nullptr;
}

// Gives the first touch in the layer's own space, the space in which its children's bounding boxes
// are measured. The set must not be empty, so each handler checks that first.
eng::Vec2 P6_V16_Piggy::layerPoint(const eng::TouchSet& touches) const {
    return convertToNodeSpace(touches.front()->getLocation());
}

// Starts a 0.8 s swing and returns true only if `touchPoint` is on the frame and no action is
// running on it. That test keeps a second tap from stacking another swing; such a tap returns
// false and goes on to the caller's next check. The last turn goes back to 0, so the frame ends
// straight.
bool P6_V16_Piggy::rock(eng::Sprite* frame) {
    if (!frame->boundingBox().containsPoint(touchPoint) || frame->numberOfRunningActions() != 0) return false;
    eng::AudioEngine::instance().playEffect(kTapSound);
    frame->runAction(eng::Sequence::create({eng::EaseBackOut::create(eng::RotateTo::create(0.2, 10)),
                                            eng::EaseBackOut::create(eng::RotateTo::create(0.4, -10)),
                                            eng::EaseBackIn::create(eng::RotateTo::create(0.2, 0))}));
    return true;
}

void P6_V16_Piggy::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = layerPoint(touches);
    // Stops at the first frame that starts to swing, so a tap rocks at most one frame and does not
    // also press the button. `touchPoint` must be set before this, since `rock` reads it.
    if (rock(frameDad) || rock(frameMom) || rock(frameOther)) return;
    if (completeButton->boundingBox().containsPoint(touchPoint)) {
        eng::AudioEngine::instance().playEffect(kTapSound);
        eng::log("done");
        eng::Director::instance().replaceScene(P6_V17_Piggy::scene());
    }
}

void P6_V16_Piggy::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = layerPoint(touches);
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void P6_V16_Piggy::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = layerPoint(touches);
    eng::log("final  ===> ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void P6_V16_Piggy::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
