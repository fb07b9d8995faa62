/*
 * Builds a timed, mostly self-running scene: init creates the sprites flat or off screen, and
 * scheduled callbacks then pop them up, change the characters' animations and bring in the title
 * and completion button. Touches go through designPoint into touchPoint and are tested against
 * bounding boxes, while a node's running actions double as its busy flag. The step counters and
 * voiceIndex carry state from init to the callbacks. The methods that create sprites must run
 * before Entry_Effects, which reads the members they fill. Control leaves through redirect or the
 * back key, and both replace the scene.
 */
#include "Classes/partybags/P2_V5_making_party_bags.h"

#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/SpriteEffects.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/partybags/P2_V6_making_chooes_bag.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackIn.h"
#include "platform/actions/EaseBackInOut.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/JumpBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <cstdio>
#include <iterator>
#include <vector>

// Set by each init to the panel it has just created, which the layer then holds as a child.
SettingPanel* Setting13 = nullptr;

namespace {

constexpr const char* kClick = "other button.mp3";
// titlePictureFor returns this very pointer as its fallback, and Create_PlayArea compares
// addresses, not text, to decide whether to swap the picture. Returning a separate copy of the
// same text could defeat that test.
constexpr const char* kEnglishTitle = "P2_V5_images_Making-Party-Bags.png";
constexpr float kJellyStep = 0.1f;
// Keep this below the 2.1 s at which the idle animations take over; with a longer walk the
// characters would glide to their targets in an idle pose.
constexpr float kWalkSeconds = 2.0f;
constexpr const char* kSeparator = "============================================";

// Entry i belongs to picture i + 1, so {364, 287} places object01. Keep one entry per object when
// kTableObjectCount changes.
const eng::Vec2 kTableObjectPlaces[P2_V5_making_party_bags::kTableObjectCount] = {
    {364, 287}, {266, 260}, {389, 210}, {497, 234}, {451, 197}, {567, 229}, {270, 217}, {637, 228}};

// Shows another picture on the sprite. Only the texture changes: the sprite
// keeps its frame (texture rectangle and content size), as in every other
// level, so the new picture is read through the old one's rectangle; the
// pictures swapped here are made to one size.
void showPicture(eng::Sprite* sprite, const char* file) {
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(file);
    sprite->setTexture(texture);
}

} // namespace

eng::Scene* P2_V5_making_party_bags::scene() {
    eng::Scene* s = eng::Scene::create();
    // If the layer cannot be created, the caller still gets a scene, only without content.
    if (P2_V5_making_party_bags* layer = create()) s->addChild(layer);
    return s;
}

P2_V5_making_party_bags* P2_V5_making_party_bags::create() { return eng::createWith<P2_V5_making_party_bags>(); }

bool P2_V5_making_party_bags::init() {
    if (!Layer::init()) return false;

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P2_V5_making_party_bags");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);

    Setting13 = SettingPanel::create();
    addChild(Setting13, 1000);

    setKeypadEnabled(true);
    setTouchEnabled(false);
    // Both counters must be set before the first callback: change_animation_mummy reads its table
    // at mummyIdleStep - 1, so a 0 would index before the first entry.
    childrenIdleStep = 1;
    mummyIdleStep = 1;

    background = eng::Sprite::create("P2_V5_images_bg-ipad.png");
    background->setPosition(512, 384);
    addChild(background, 1);

    // The order matters: Create_PlayArea and BG_Objects fill the sprite pointers that
    // Entry_Effects hands to the jelly effect, and these are null until then.
    Create_PlayArea();
    BG_Objects();
    Entry_Effects();
    set_Characters();

    schedule(&P2_V5_making_party_bags::change_animation_mummy, 2.1f, eng::Scheduler::kRepeatForever, 2.1f);
    // The girl's period is 2.5 s and the boy's 3 s, with equal delays, so their blinks coincide
    // only every 15 s instead of running in step.
    schedule(&P2_V5_making_party_bags::Char_Boy_1_EyeBlink, 2.5f, eng::Scheduler::kRepeatForever, 2.0f);
    schedule(&P2_V5_making_party_bags::Char_Boy_2_EyeBlink, 3.0f, eng::Scheduler::kRepeatForever, 2.0f);
    scheduleOnce(&P2_V5_making_party_bags::set_text, 6.0f);

    // vocal_main speaks only if this is still 1 when it fires.
    voiceIndex = 1;
    scheduleOnce(&P2_V5_making_party_bags::vocal_main, 4.0f);
    return true;
}

void P2_V5_making_party_bags::Create_PlayArea() {
    partyTable = eng::Sprite::create("P2_V5_images_table_table.png");
    partyTable->setPosition(436, 133);
    partyTable->setScale(1, 0);
    addChild(partyTable, 12);

    for (int i = 0; i < kTableObjectCount; ++i) {
        char file[48];
        // The 0 is a fixed part of the pattern, so i = 7 gives object08, but a tenth object would
        // ask for object010.
        std::snprintf(file, sizeof file, "P2_V5_images_table_object0%d.png", i + 1);
        eng::Sprite* object = eng::Sprite::create(file);
        object->setPosition(kTableObjectPlaces[i]);
        object->setScale(1, 0);
        addChild(object, 12);
        tableObjects[i] = object;
    }

    title = eng::Sprite::create(kEnglishTitle);
    title->setPosition(512, 900);
    addChild(title, 20);
    const char* localTitle = titlePictureFor(LanguageID);
    if (localTitle != kEnglishTitle) showPicture(title, localTitle);

    completeButton = eng::Sprite::create("Common_complete.png");
    completeButton->setPosition(825, -200);
    addChild(completeButton, 1000);
}

// The id is the index into kLocal, so the order of the list is part of the contract: 0 is Chinese,
// 2 German, 9 Hindi. Negative ids and 10 or more fall back to the English picture.
const char* P2_V5_making_party_bags::titlePictureFor(int languageId) {
    static const char* const kLocal[] = {
        "P2_V5_images_chinese.png", "P2_V5_images_french.png",   "P2_V5_images_german.png",
        "P2_V5_images_spanish.png", "P2_V5_images_russian.png",  "P2_V5_images_korian.png",
        "P2_V5_images_japanese.png", "P2_V5_images_dutch.png",   "P2_V5_images_arabic.png",
        "P2_V5_images_hindi.png"};
    if (languageId < 0 || languageId >= static_cast<int>(std::size(kLocal))) return kEnglishTitle;
    return kLocal[languageId];
}

void P2_V5_making_party_bags::BG_Objects() {
    // Each row carries the address of a member, so one loop can create the sprite and store it.
    // With anchor Y 0 a piece grows upward from its base, and a picture frame later swings about
    // its bottom centre; with 0.5 it grows from its middle.
    const struct {
        eng::Sprite** member;
        const char* file;
        eng::Vec2 position;
        float anchorY;
        int z;
    } furniture[] = {
        {&sofa, "P2_V5_images_sofa.png", {419, 265}, 0.5f, 1},
        {&lamp, "P2_V5_images_lamp.png", {756, 197}, 0, 3},
        {&tv, "P2_V5_images_tv.png", {56, 67}, 0, 11},
        {&teddy, "P2_V5_images_teddy.png", {941, 499}, 0.5f, 1},
        {&sideTable, "P2_V5_images_table.png", {881, 178}, 0, 1},
        {&pictureFrame1, "P2_V5_images_frame01.png", {887, 624}, 0, 1},
        {&pictureFrame2, "P2_V5_images_frame02.png", {757, 554}, 0, 1},
        {&pictureFrame3, "P2_V5_images_frame03.png", {599, 541}, 0, 1},
    };
    for (const auto& f : furniture) {
        eng::Sprite* s = eng::Sprite::create(f.file);
        s->setAnchorPoint(eng::Vec2(0.5f, f.anchorY));
        s->setPosition(f.position);
        s->setScale(1, 0);
        addChild(s, f.z);
        *f.member = s;
    }
    // The later of the two pop-in runs; init makes the earlier one by a direct call.
    scheduleOnce(&P2_V5_making_party_bags::Entry_Effects, 0.2f);
}

// Delays count from this call. The party table starts at 0.8 s and its objects at 1.5 s, so they
// do not appear before the table has begun to rise.
void P2_V5_making_party_bags::Entry_Effects(float) {
    const struct {
        eng::Sprite* sprite;
        float delay;
    } popIns[] = {{sofa, 0.1f},          {lamp, 0.2f},          {tv, 0.3f},           {teddy, 0.4f},
                  {sideTable, 0.5f},     {pictureFrame1, 0.6f}, {pictureFrame2, 0.6f}, {pictureFrame3, 0.6f},
                  {partyTable, 0.8f}};
    for (const auto& p : popIns) SpriteEffects::BouncingJelly_Square(p.sprite, kJellyStep, p.delay);
    for (eng::Sprite* object : tableObjects) SpriteEffects::BouncingJelly_Square(object, kJellyStep, 1.5f);
    scheduleOnce(&P2_V5_making_party_bags::Touch_On, 1.5f);
}

void P2_V5_making_party_bags::set_Characters() {
    walkTargets[0] = eng::Vec2(774, 181);
    walkTargets[1] = eng::Vec2(931, 160);
    walkTargets[2] = eng::Vec2(300, 175);

    const struct {
        eng::SkeletonAnimation** member;
        const char* json;
        const char* atlas;
        eng::Vec2 target;
    } children[] = {{&girl, "Girl_3.json", "Girl_3.atlas", walkTargets[0]},
                    {&boy, "Boy_2_Gift.json", "Boy_2_Gift.atlas", walkTargets[1]}};
    for (const auto& c : children) {
        eng::SkeletonAnimation* child = eng::SkeletonAnimation::createWithFile(c.json, c.atlas, 1);
        child->setAnimation(0, "slow_walk_happy", true);
        // The negative X scale mirrors the children, who enter from the right. Both walk for the
        // same time, so the girl, with 526 units to cover in X against the boy's 369, moves
        // faster.
        child->setScale(-0.8f, 0.8f);
        child->setTimeScale(0.5f);
        child->setPosition(1300, 160);
        addChild(child, 7);
        child->runAction(eng::MoveTo::create(kWalkSeconds, c.target));
        *c.member = child;
    }

    mummy = eng::SkeletonAnimation::createWithFile("mummy.json", "mummy.atlas", 1);
    mummy->setAnimation(0, "walk", true);
    mummy->setScale(0.9f);
    // Mummy comes from the left, so her scale stays positive; she covers 550 units to X 300.
    mummy->setPosition(-250, 175);
    addChild(mummy, 10);
    mummy->runAction(eng::MoveTo::create(kWalkSeconds, walkTargets[2]));

    scheduleOnce(&P2_V5_making_party_bags::change_animation, 2.1f);
}

void P2_V5_making_party_bags::Touch_On(float) { setTouchEnabled(true); }

void P2_V5_making_party_bags::change_animation(float) {
    // The walk loops, so it is cleared first and the queued idle starts on an empty track.
    for (eng::SkeletonAnimation* child : {girl, boy}) child->clearTrack(0);
    const char* next = childrenIdleStep == 1 ? "Idle_happy" : "Idle_Eyeblink";
    childrenIdleStep = childrenIdleStep == 1 ? 2 : 1;
    for (eng::SkeletonAnimation* child : {girl, boy}) child->addAnimation(0, next, true, 0);
}

// Plays the table row for the current step, then advances it: 1, 2, 3, 4 and back to 1. The
// modulus must match the number of rows.
void P2_V5_making_party_bags::change_animation_mummy(float) {
    static const struct {
        const char* animation;
        bool loop;
    } kCycle[] = {{"idle", true}, {"idle_happy", true}, {"idle_happy_eyeblink", false}, {"idle_happy", true}};
    const auto& step = kCycle[mummyIdleStep - 1];
    mummy->clearTrack(0);
    mummy->addAnimation(0, step.animation, step.loop, 0);
    mummyIdleStep = mummyIdleStep % 4 + 1;
}

// Queues a single blink followed by the looping happy idle, so the child does not stay on the
// blink's last frame until the next call.
void P2_V5_making_party_bags::blink(eng::SkeletonAnimation* child) {
    child->addEmptyAnimation(0, 0, 0);
    child->addAnimation(0, "Idle_happy_eyeblink", false, 0);
    child->addAnimation(0, "Idle_happy", true, 0);
    child->setTimeScale(0.5f);
}

// Acts on the girl, despite the name.
void P2_V5_making_party_bags::Char_Boy_1_EyeBlink(float) { blink(girl); }

void P2_V5_making_party_bags::Char_Boy_2_EyeBlink(float) { blink(boy); }

void P2_V5_making_party_bags::vocal_main(float) {
    if (voiceIndex != 1) return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Silences effects still sounding, so the voice line is heard alone.
    audio.stopAllEffects();
    audio.playEffect("let's make the party bags.mp3");
}

void P2_V5_making_party_bags::set_text(float) {
    setTouchEnabled(true);

    // The slide and the pulse are separate actions running side by side, because a RepeatForever
    // never finishes and so cannot be followed by another step. The slide waits 1 s and takes 0.5
    // s; the pulse swings between 0.9 and 1.0 every 0.4 s.
    completeButton->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.0), eng::EaseBackInOut::create(eng::MoveTo::create(0.5, eng::Vec2(840, 695)))}));
    completeButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.2, 0.9f), eng::ScaleTo::create(0.2, 1.0f)})));

    completeParticle = eng::ParticleSystem::create("Complete_Particle.plist");
    completeParticle->setScale(1);
    completeParticle->setPosition(512, 750);
    addChild(completeParticle, 20);
    eng::AudioEngine::instance().playEffect("Particle.mp3");

    title->stopAllActions();
    // Drops the title from Y 900, above the screen, to 650.
    title->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(1.0, eng::Vec2(512, 650))));
}

void P2_V5_making_party_bags::redirect(float) {
    eng::Director::instance().replaceScene(P2_V6_making_chooes_bag::scene());
}

// Numbers outside 1 to 3 give null.
eng::Sprite* P2_V5_making_party_bags::frame(int i) const {
    eng::Sprite* const frames[] = {pictureFrame1, pictureFrame2, pictureFrame3};
    return i >= 1 && i <= 3 ? frames[i - 1] : nullptr;
}

// Reads the first touch only. The set must not be empty, which each touch handler checks before
// calling.
eng::Vec2 P2_V5_making_party_bags::designPoint(const eng::TouchSet& touches) const {
    return eng::Director::instance().convertToGL(touches.front()->getLocationInView());
}

void P2_V5_making_party_bags::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    // Every object under the finger hops, not only the top one.
    for (eng::Sprite* object : tableObjects) {
        // A busy object is skipped, not queued, and the loop goes on to the others.
        if (!object->boundingBox().containsPoint(touchPoint) || object->numberOfRunningActions() != 0) continue;
        audio.playEffect(kClick);
        std::vector<eng::Action*> hops;
        // Three steps of 0.5 s make a 1.5 s reaction. Each jump has no net shift and the last
        // angle is 0, so the object ends where it began and upright.
        for (float angle : {-10.0f, 10.0f, 0.0f})
            hops.push_back(eng::Spawn::create(
                {eng::JumpBy::create(0.5, eng::Vec2(0, 0), 10, 1), eng::RotateTo::create(0.5, angle)}));
        object->runAction(eng::Sequence::create(hops));
    }

    // No idle test here: the button's endless pulse counts as a running action, so such a test
    // would reject every tap. The return keeps the tap from the tv and the frames, though table
    // objects under it have already hopped.
    if (completeButton->boundingBox().containsPoint(touchPoint)) {
        audio.playEffect(kClick);
        // A pending redirect keeps its time, so quick repeated taps leave once.
        scheduleOnce(&P2_V5_making_party_bags::redirect, 1.0f);
        return;
    }

    if (tv->boundingBox().containsPoint(touchPoint) && tv->numberOfRunningActions() == 0) {
        audio.playEffect(kClick);
        SpriteEffects::BouncingJelly_Square(tv, kJellyStep, 0);
        return;
    }

    // The order sets the priority where frames overlap: 2, then 1, then 3. A busy frame passes the
    // tap on to the next one, and the break lets only one frame swing per tap.
    for (eng::Sprite* f : {pictureFrame2, pictureFrame1, pictureFrame3}) {
        if (!f->boundingBox().containsPoint(touchPoint) || f->numberOfRunningActions() != 0) continue;
        audio.playEffect(kClick);
        f->runAction(eng::Sequence::create({eng::EaseBackOut::create(eng::RotateTo::create(0.2, 10)),
                                            eng::EaseBackOut::create(eng::RotateTo::create(0.4, -10)),
                                            eng::EaseBackIn::create(eng::RotateTo::create(0.2, 0))}));
        break;
    }
}

void P2_V5_making_party_bags::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
}

void P2_V5_making_party_bags::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
    eng::log("%s", kSeparator);
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
    eng::log("%s", kSeparator);
}

void P2_V5_making_party_bags::keyBackClicked() {
    // Stops the effects first, so a voice line does not carry on over the level map.
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
