/*
 * Plays an introduction with a falling title, a room that pops up and three walking figures, then
 * leads on to P3_V8_Cake through a button. init() builds the sprites and starts the delays; after
 * that the scene runs by callbacks, as a walk ends in the figure's idle method, and those of the
 * boy and the girl start their repeating blinks. A touch is tried on the frames, then the button,
 * then the table objects, and the first to act ends the search. The back key leaves for
 * QuintalooLevel instead.
 */
#include "Classes/cake/P3_V7_Cake.h"

#include "Classes/cake/CakeNodes.h"
#include "Classes/cake/P3_V8_Cake.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/GameState.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/SpriteEffects.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackIn.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/JumpBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionScene.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <cstdio>
#include <vector>

// Both globals are null until the first init() and are set anew by each later one. The objects are
// children of that layer, so use the pointers only while it is alive.
SettingPanel* Setting = nullptr;
ParticleSetup* Particle_P3_V7 = nullptr;

namespace {

constexpr const char* kTapSound = "v8_sfx_put tap button.mp3";
constexpr const char* kNextSound = "V7_next tap button.mp3";
// Counted from init() and shared by the button's appearance and the particle call, which keeps the
// two in step.
constexpr float kCompleteDelay = 8.0f;

} // namespace

eng::Scene* P3_V7_Cake::scene() {
    eng::Scene* s = eng::Scene::create();
    // When create() fails, the caller still gets a scene, but an empty one.
    if (P3_V7_Cake* layer = create()) s->addChild(layer);
    return s;
}

P3_V7_Cake* P3_V7_Cake::create() { return eng::createWith<P3_V7_Cake>(); }

// Id 2 has no case of its own and takes the default English picture, as does any unknown id.
const char* P3_V7_Cake::titlePicture(int languageId) {
    switch (languageId) {
    case 0: return "P3_V7_Text_chinese.png";
    case 1: return "P3_V7_Text_french.png";
    case 3: return "P3_V7_Text_spanish.png";
    case 4: return "P3_V7_Text_russian.png";
    case 5: return "P3_V7_Text_korian.png";
    case 6: return "P3_V7_Text_japanese.png";
    case 7: return "P3_V7_Text_dutch.png";
    case 8: return "P3_V7_Text_arabic.png";
    case 9: return "P3_V7_Text_hindi.png";
    default: return "P3_V7_Text_Englisg.png";
    }
}

// A number without a recording gives null, which Vocal() takes as nothing to play.
const char* P3_V7_Cake::vocalFile(int number) {
    switch (number) {
    case 1: return "ph3_let's make a cake.mp3";
    case 2: return "ph3_i am exited to prepare the cake.mp3";
    default: return nullptr;
    }
}

bool P3_V7_Cake::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P3_V7_Cake");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);

    Setting = SettingPanel::create();
    addChild(Setting, 1000);
    Particle_P3_V7 = ParticleSetup::create();
    addChild(Particle_P3_V7, 999);

    // The English picture gives the frame; the language's picture is shown
    // in it, so every title lays out the same.
    title = CakeNodes::sprite(this, "P3_V7_Text_Englisg.png", {520, 1200}, CakeNodes::kBottomCentre, 20);
    title->setTexture(eng::TextureCache::instance().addImage(titlePicture(LanguageID)));
    // The title waits 3 s above the window and falls from 1200 to 600 in 2 s, so it rests 5 s
    // after the start. The easing carries it a little past 600 before it settles.
    title->runAction(eng::Sequence::create(
        {eng::DelayTime::create(3),
         eng::EaseBackOut::create(eng::MoveTo::create(2, CakeNodes::at(520, 600)))}));

    background = CakeNodes::sprite(this, "P3_V7_bg-ipad.png", {512, 384}, CakeNodes::kCentre, 1);
    // The frames are fixed by their top centre, so swing() turns them about the upper edge. Their
    // vertical scale of 0 keeps them unseen until Entry_Effects().
    frameDad = CakeNodes::sprite(this, "P3_V7_frame-dad.png", {481, 735}, CakeNodes::kTopCentre, 1, 1, 0);
    frameMom = CakeNodes::sprite(this, "P3_V7_frame-mom.png", {645, 697}, CakeNodes::kTopCentre, 1, 1, 0);

    // One row holds all that differs between the figures. `member` is the address of the field
    // that receives the skeleton, and `arrived` is the method called at the end of the walk.
    struct Walker {
        eng::SkeletonAnimation** member;
        const char* json;
        const char* atlas;
        const char* walk;
        float mirror;
        float timeScale;
        float delay;
        eng::Vec2 from, to;
        void (P3_V7_Cake::*arrived)();
    };
    const Walker walkers[] = {
        {&mom, "mummy.json", "mummy.atlas", "walk", 1, 1.0f, 0, {-500, 100}, {233, 100}, &P3_V7_Cake::Mom_Idle},
        {&boy, "Boy-1-Run.json", "Boy-1-Run.atlas", "slow_walk_happy", -1, 0.8f, 1, {1300, 159}, {625, 159},
         &P3_V7_Cake::Boy_1_Idle},
        {&girl, "Girl-1_Run View.json", "Girl-1_Run View.atlas", "slow_walk_happy", -1, 1.0f, 1, {1300, 146},
         {885, 146}, &P3_V7_Cake::Girl_1_Idle},
    };
    for (const Walker& w : walkers) {
        eng::SkeletonAnimation* c = eng::SkeletonAnimation::createWithFile(w.json, w.atlas, 1);
        *w.member = c;
        // The walk loops, since the clip has to last for the whole 3 s move; the arrival method
        // replaces it.
        c->setAnimation(0, w.walk, true);
        // A mirror of -1 flips the figure, as is done for the two that enter from the right (x
        // 1300).
        c->setScale(w.mirror * f.X, f.Y);
        c->setTimeScale(w.timeScale);
        c->setPosition(CakeNodes::at(w.from));
        addChild(c, 1);
        // Copied out of the row because the callback runs seconds later, when the local table no
        // longer exists.
        const auto arrived = w.arrived;
        std::vector<eng::Action*> steps;
        // Without a delay the mother arrives after 3 s; the boy and the girl start 1 s later and
        // arrive after 4 s.
        if (w.delay > 0) steps.push_back(eng::DelayTime::create(w.delay));
        steps.push_back(eng::MoveTo::create(3, CakeNodes::at(w.to)));
        steps.push_back(eng::CallFunc::create([this, arrived] { (this->*arrived)(); }));
        c->runAction(eng::Sequence::create(steps));
    }

    Create_Table();

    // At scale 0 the button is invisible and its box has no area to tap until Complete_On() makes
    // it grow.
    completeButton = CakeNodes::sprite(this, "Common_complete.png", {847, 693}, CakeNodes::kCentre, 1000, 0, 0);
    completeButton->setTag(kCompleteTag);
    scheduleOnce(&P3_V7_Cake::Complete_On, kCompleteDelay);
    Particle_P3_V7->ResetParticle(true, eng::Vec2(512, 800), kCompleteDelay);

    vocalAfter(1, 2);
    vocalAfter(2, 5);
    setTouchEnabled(true);
    return true;
}

// The table and its objects start flat, with the objects one z above the table. Entry_Effects()
// follows 0.3 s later and needs all these sprites, as well as the two frames from init().
void P3_V7_Cake::Create_Table() {
    table = CakeNodes::sprite(this, "P3_V7_table.png", {316, -90}, CakeNodes::kBottomCentre, 2, 1, 0);
    static const eng::Vec2 places[kTableObjectCount] = {{242, 215}, {356, 198}, {492, 191}, {87, 176},
                                                        {286, 144}, {171, 166}, {429, 151}};
    for (int i = 0; i < kTableObjectCount; ++i) {
        char file[32];
        // File numbers start at 1 and the array at 0, so tableObjects[0] shows the picture ending
        // in 1.
        std::snprintf(file, sizeof file, "P3_V7_Table_Obj_%d.png", i + 1);
        tableObjects[i] = CakeNodes::sprite(this, file, places[i], CakeNodes::kBottomCentre, 3, 1, 0);
    }
    scheduleOnce(&P3_V7_Cake::Entry_Effects, 0.3f);
}

void P3_V7_Cake::Entry_Effects(float) {
    SpriteEffects::BouncingJelly_Square(table, 0.1f, 0.1f);
    // The last argument grows by 0.2 per object, from 0.3 for the first to 1.5 for the seventh;
    // the frames carry on with 1.7 and 1.9, so a change in the number of objects affects those two
    // figures as well.
    for (int i = 0; i < kTableObjectCount; ++i) SpriteEffects::BouncingJelly_Square(tableObjects[i], 0.1f, 0.3f + 0.2f * i);
    SpriteEffects::BouncingJelly_Square(frameDad, 0.1f, 1.7f);
    SpriteEffects::BouncingJelly_Square(frameMom, 0.1f, 1.9f);
}

void P3_V7_Cake::Mom_Idle() {
    // Clearing the track drops the looping walk, so the idle begins at once instead of queueing
    // behind it.
    mom->clearTrack(0);
    mom->addAnimation(0, "idle_front", true);
    mom->setTimeScale(0.5f);
}

void P3_V7_Cake::Boy_1_Idle() {
    boy->clearTrack(0);
    boy->addEmptyAnimation(0, 0);
    boy->addAnimation(0, "Idle", true);
    boy->setTimeScale(0.8f);
    // Starts with the arrival, so the first blink comes 2.5 s after the boy has stopped walking.
    schedule(&P3_V7_Cake::Boy_1_EyeBlink, 2.5f);
}

void P3_V7_Cake::Girl_1_Idle() {
    // The walk stays current: the idle follows once its cycle is through.
    girl->setToSetupPose();
    girl->addEmptyAnimation(0, 0);
    girl->addAnimation(0, "Idle_happy", true);
    girl->setTimeScale(0.8f);
    schedule(&P3_V7_Cake::Girl_1_EyeBlink, 3.0f);
}

// The blink takes over track 0 from whatever is on it and plays once; the next tick of the
// schedule clears the track and starts it again.
void P3_V7_Cake::Boy_1_EyeBlink(float) {
    boy->clearTrack(0);
    boy->addAnimation(0, "Idle_Eyeblink", false);
}

void P3_V7_Cake::Girl_1_EyeBlink(float) {
    girl->clearTrack(0);
    girl->addAnimation(0, "Idle_Eyeblink", false);
}

void P3_V7_Cake::Complete_On(float) {
    const WindowFactors f = WindowFactors::current();
    // The first ScaleTo doubles as the entrance: the button grows from 0 to 1.1 times its size in
    // 0.2 s, then swings between that and its normal size for ever.
    completeButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.2, 1.1f * f.avg()), eng::ScaleTo::create(0.2, f.avg())})));
}

void P3_V7_Cake::Vocal(int number) {
    if (const char* file = vocalFile(number)) eng::AudioEngine::instance().playEffect(file);
}

void P3_V7_Cake::vocalAfter(int number, float delay) {
    // The wait is an action on the layer, so stopping the layer's actions would also silence lines
    // not yet spoken.
    runAction(CakeNodes::after(delay, [this, number] { Vocal(number); }));
}

void P3_V7_Cake::Navigate(float) {
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1.0, P3_V8_Cake::scene()));
}

// Numbers count from 1 as in the file names; anything outside the range gives null, so the array
// is not read past its ends.
eng::Sprite* P3_V7_Cake::tableObject(int number) const {
    if (number < 1 || number > kTableObjectCount) return nullptr;
    return tableObjects[number - 1];
}

void P3_V7_Cake::recordTouch(const eng::TouchSet& touches) {
    // Takes the first touch without a check, so callers must have turned away an empty set.
    touchPoint = convertToNodeSpace(touches.front()->getLocation());
}

// Swings to 10, to -10 and back to 0 degrees in 0.8 s. The middle part covers 20 degrees and gets
// twice the time. While it runs the frame has an action, which makes touchesBegan() pass over it.
void P3_V7_Cake::swing(eng::Sprite* frame) {
    eng::AudioEngine::instance().playEffect(kTapSound);
    frame->runAction(eng::Sequence::create({eng::EaseBackOut::create(eng::RotateTo::create(0.2, 10)),
                                            eng::EaseBackOut::create(eng::RotateTo::create(0.4, -10)),
                                            eng::EaseBackIn::create(eng::RotateTo::create(0.2, 0))}));
}

void P3_V7_Cake::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouch(touches);
    const WindowFactors f = WindowFactors::current();
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    // A frame that is still moving does not swallow the tap: the search goes on to the button and
    // the objects.
    for (eng::Sprite* frame : {frameDad, frameMom}) {
        if (frame->boundingBox().containsPoint(touchPoint) && frame->numberOfRunningActions() == 0) {
            swing(frame);
            return;
        }
    }

    if (completeButton->boundingBox().containsPoint(touchPoint)) {
        audio.playEffect(kNextSound);
        // The flourish takes 1 s in all: 0.2 s to grow, three beats of 0.2 s and 0.2 s to vanish.
        // Navigate() is due after the first 0.2 s, so the change of scene begins while it is still
        // playing.
        completeButton->runAction(eng::Sequence::create(
            {eng::ScaleTo::create(0.2, 1.1f * f.avg()),
             eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(0.1, 1.15f * f.avg()),
                                                        eng::ScaleTo::create(0.1, 1.1f * f.avg())}),
                                 3),
             eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 0))}));
        // A pending request keeps its time, so repeated taps navigate once.
        scheduleOnce(&P3_V7_Cake::Navigate, 0.2f);
        return;
    }

    // Where boxes overlap, the lower index wins unless that object is still hopping; then a later
    // one under the finger can answer.
    for (eng::Sprite* object : tableObjects) {
        if (!object->boundingBox().containsPoint(touchPoint) || object->numberOfRunningActions() != 0) continue;
        audio.playEffect(kTapSound);
        // A jump with no displacement lands where it began, so repeated taps do not shift the
        // object. The three hops last 1.5 s and the last brings the angle back to 0.
        auto hop = [&f](float degrees) {
            return eng::Spawn::create({eng::JumpBy::create(0.5, eng::Vec2(0, 0), 10 * f.Y, 1),
                                       eng::RotateTo::create(0.5, degrees)});
        };
        object->runAction(eng::Sequence::create({hop(-10), hop(10), hop(0)}));
        return;
    }
}

void P3_V7_Cake::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouch(touches);
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void P3_V7_Cake::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouch(touches);
}

// Effects are stopped first, or a spoken line could carry on into the next scene. It arrives here
// because init() enabled the keypad.
void P3_V7_Cake::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
