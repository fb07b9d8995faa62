/*
 * Fills a room from two constant tables, one of props and one of seated children, and then leaves
 * it to timers and taps. init builds the helpers, background, props, stools, children, title and
 * button, in that order, and later callbacks use the stored pointers without a null check, so a
 * node has to exist before its timer can fire. Input opens along BG_Objects, Entry_Effects and
 * Touch_On; the button comes alive through Complete_ON, and its tap schedules Navigate. Table rows
 * are found by enum value, so a table and its enum have to change together.
 */
#include "Classes/musicalchairs/P4_V11_MusicalChair.h"

#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/SpriteEffects.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/musicalchairs/P4_V12_MusicalChair.h"
#include "Classes/musicalchairs/PartyRoomActions.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackIn.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionScene.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <iterator>

// init sets both pointers afresh for each new layer and adds the objects as its children, so they
// are good only as long as that layer is.
SettingPanel* Setting4 = nullptr;
ParticleSetup* particle_P4_V11 = nullptr;

namespace {

using PRA = PartyRoomActions;
using Props = P4_V11_MusicalChair::Prop;

// The pointer to member lets one loop create a sprite and store it in its named field, and lets
// Entry_Effects and prop() reach the same field later.
struct PropRow {
    eng::Sprite* P4_V11_MusicalChair::*member;
    const char* file;
    eng::Vec2 anchor;
    eng::Vec2 position;
    int z;
    // Counted from Entry_Effects, which runs 0.2 s after the props are built: the first row's 0.1
    // pops at 0.3 s, the last row's 1.6 at 1.8 s.
    float popDelay;
};

} // namespace

// The member table lives in the class's scope so it may name the private members.
struct P4_V11_MusicalChairTables {
    // Rows follow the Prop enum, because prop() uses the enum value as the index. An anchor y of 1
    // places a picture by its top edge and 0 by its bottom edge. The z values stay at 1 to 3,
    // below the stools and children, which start at 4.
    static constexpr PropRow kProps[] = {
        {&P4_V11_MusicalChair::frameDad, "P3_V7_frame-dad.png", {0.5f, 1}, {639, 728}, 1, 0.1f},
        {&P4_V11_MusicalChair::frameMom, "P3_V7_frame-mom.png", {0.5f, 1}, {576, 590}, 1, 0.2f},
        {&P4_V11_MusicalChair::sideFrame, "P4_V11_side-frame.png", {0.5f, 1}, {29, 698}, 1, 0.3f},
        {&P4_V11_MusicalChair::beg, "P4_V11_beg.png", {0.5f, 0.7f}, {477, 635}, 1, 0.5f},
        {&P4_V11_MusicalChair::cap1, "P4_V11_cap01.png", {0.5f, 1}, {746, 615}, 2, 0.6f},
        {&P4_V11_MusicalChair::cap2, "P4_V11_cap02.png", {0.5f, 1}, {796, 615}, 2, 0.7f},
        {&P4_V11_MusicalChair::cap3, "P4_V11_cap03.png", {0.5f, 1}, {839, 616}, 2, 0.8f},
        {&P4_V11_MusicalChair::bag, "P4_V11_bag.png", {0.5f, 0}, {841, 647}, 1, 0.9f},
        {&P4_V11_MusicalChair::toy, "P4_V11_toy.png", {0, 0}, {884, 646}, 1, 1.0f},
        {&P4_V11_MusicalChair::sofa, "P4_V11_sofa.png", {0.5f, 0.5f}, {488, 318}, 1, 1.1f},
        {&P4_V11_MusicalChair::lamp, "P4-V10_lamp.png", {0.5f, 0}, {718, 285}, 3, 1.2f},
        {&P4_V11_MusicalChair::toysTable, "P4_V11_toys-table.png", {0.5f, 0}, {879, 302}, 1, 1.3f},
        {&P4_V11_MusicalChair::football, "P4_V11_football.png", {0.5f, 0.5f}, {784, 285}, 1, 1.4f},
        {&P4_V11_MusicalChair::radioTable, "P4_V12_table.png", {0.5f, 0}, {151, 214}, 1, 1.5f},
        {&P4_V11_MusicalChair::radio, "P4_V12_radio.png", {0.5f, 0}, {161, 360}, 1, 1.6f},
    };
    // Catches a missing or surplus row, but not two rows in the wrong order; that would make
    // prop() return the wrong sprite.
    static_assert(std::size(kProps) == static_cast<size_t>(Props::Count));

    // Holds what differs between the children; scale, time scale and the starting animation are
    // the same for all and are set in set_Characters.
    struct KidRow {
        eng::SkeletonAnimation* P4_V11_MusicalChair::*member;
        const char* json;
        const char* atlas;
        eng::Vec2 position;
        int z;
        void (P4_V11_MusicalChair::*blink)(float);
        float blinkEvery;
    };
    // In the order of the Kid enum; the stool each one sits on is where its position puts it.
    static constexpr KidRow kKids[] = {
        {&P4_V11_MusicalChair::boy1, "Boy-1-Run.json", "Boy-1-Run.atlas", {363, 227}, 5,
         &P4_V11_MusicalChair::Char_Boy_1_EyeBlink, 2.5f},
        {&P4_V11_MusicalChair::boy2, "Boy_2_Run.json", "Boy_2_Run.atlas", {861, 132}, 7,
         &P4_V11_MusicalChair::Char_Boy_2_EyeBlink, 3.0f},
        {&P4_V11_MusicalChair::boy3, "Boy-3-Run view.json", "Boy-3-Run view.atlas", {454, 63}, 7,
         &P4_V11_MusicalChair::Char_Boy_3_EyeBlink, 3.5f},
        {&P4_V11_MusicalChair::boy4, "Boy-4.json", "Boy-4.atlas", {703, 210}, 5,
         &P4_V11_MusicalChair::Char_Boy_4_EyeBlink, 3.2f},
        {&P4_V11_MusicalChair::girl1, "Girl-1_Run View.json", "Girl-1_Run View.atlas", {646, 60}, 7,
         &P4_V11_MusicalChair::Char_Girl_1_EyeBlink, 2.1f},
        {&P4_V11_MusicalChair::girl2, "Girl-2-running.json", "Girl-2-running.atlas", {226, 156}, 5,
         &P4_V11_MusicalChair::Char_Girl_2_EyeBlink, 2.8f},
        {&P4_V11_MusicalChair::girl3, "Girl_3_running.json", "Girl_3_running.atlas", {535, 219}, 5,
         &P4_V11_MusicalChair::Char_Girl_3_EyeBlink, 3.1f},
        {&P4_V11_MusicalChair::girl4, "Girl-4_running.json", "Girl-4_running.atlas", {272, 74}, 7,
         &P4_V11_MusicalChair::Char_Girl_4_EyeBlink, 3.5f},
    };
    // Only the count is checked here. The order matters too, since kid() indexes the table with
    // the enum value.
    static_assert(std::size(kKids) == static_cast<size_t>(P4_V11_MusicalChair::Kid::Count));

    // The order runs from the left across the back to the right and then back along the front.
    // set_Characters relies on it: indexes 0 to 3 are the back stools. It is not the order of the
    // children; stool 0 at (215, 164), for example, carries girl2 at (226, 156).
    static constexpr eng::Vec2 kStools[P4_V11_MusicalChair::kStoolCount] = {
        {215, 164}, {354, 226}, {527, 222}, {694, 203}, {853, 137}, {640, 65}, {449, 61}, {265, 68}};
};

using Tables = P4_V11_MusicalChairTables;

// When create gives null, the caller still gets a scene, only without the layer.
eng::Scene* P4_V11_MusicalChair::scene() {
    eng::Scene* s = eng::Scene::create();
    if (P4_V11_MusicalChair* layer = create()) s->addChild(layer);
    return s;
}

P4_V11_MusicalChair* P4_V11_MusicalChair::create() { return eng::createWith<P4_V11_MusicalChair>(); }

// Returns string literals, so the pointer stays valid without a copy. Id 5 gives the picture from
// its own case, while 2, a negative id or 10 all reach the default.
const char* P4_V11_MusicalChair::titlePictureFor(int languageId) {
    switch (languageId) {
    case 0: return "P3_V11_text_chinese.png";
    case 1: return "P3_V11_text_french.png";
    case 3: return "P3_V11_text_spanish.png";
    case 4: return "P3_V11_text_russian.png";
    case 5: return "P3_V11_text_korian.png";
    case 6: return "P3_V11_text_japanese.png";
    case 7: return "P3_V11_text_dutch.png";
    case 8: return "P3_V11_text_arabic.png";
    case 9: return "P3_V11_text_hindi.png";
    default: return "P3_V11_text_English.png"; // German has no picture of its own
    }
}

bool P4_V11_MusicalChair::init() {
    // Nothing has been created at this point, so a failed base init leaves no half-built room.
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P4_V11_MusicalChair");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);

    particle_P4_V11 = ParticleSetup::create();
    addChild(particle_P4_V11, 999);
    Setting4 = SettingPanel::create();
    addChild(Setting4, 1000);

    // The background shares z 1 with many props, so it has to be added before BG_Objects; added
    // later, it would be drawn over them.
    background = eng::Sprite::create("P4_V11_bg-ipad.png");
    background->setPosition(PRA::at(512, 384));
    background->setScale(f.X, f.Y);
    addChild(background, 1);

    BG_Objects();
    set_Characters();

    // The English picture gives the frame; the language's picture only
    // replaces the texture, so every title keeps one layout.
    title = eng::Sprite::create("P3_V11_text_English.png");
    title->setScale(f.X, f.Y);
    title->setAnchorPoint(eng::Vec2(0.5f, 0));
    title->setPosition(PRA::at(520, 1200));
    addChild(title, 20);
    title->setTexture(eng::TextureCache::instance().addImage(titlePictureFor(LanguageID)));
    // The title waits 2 s and moves for 2 s, and because a running action blocks taps, it reacts
    // to none before 4 s.
    title->runAction(eng::Sequence::create(
        {eng::DelayTime::create(2), eng::EaseBackOut::create(eng::MoveTo::create(2, PRA::at(520, 589)))}));

    completeButton = eng::Sprite::create("Common_complete.png");
    completeButton->setScale(0);
    completeButton->setPosition(PRA::at(850, 697));
    addChild(completeButton, 1000, 5556);

    // The last argument is the delay in seconds. It matches the 8 s wait before Complete_ON on the
    // next statement, so change both to keep burst and pulse together.
    particle_P4_V11->ResetParticle(true, eng::Vec2(512, 800), 8);
    // The action runs on the layer itself, so the captured this is still alive whenever the
    // callback fires.
    runAction(eng::Sequence::create({eng::DelayTime::create(8), eng::CallFunc::create([this] { Complete_ON(); })}));
    scheduleOnce(&P4_V11_MusicalChair::First_Sound, 5);
    setTouchEnabled(false);
    return true;
}

void P4_V11_MusicalChair::BG_Objects() {
    for (const PropRow& row : Tables::kProps)
        this->*row.member = PRA::flatProp(this, row.file, row.anchor, row.position.x, row.position.y, row.z);
    // Entry_Effects reads every prop field, which the loop above has filled by then.
    scheduleOnce(&P4_V11_MusicalChair::Entry_Effects, 0.2f);
}

void P4_V11_MusicalChair::set_Characters() {
    const WindowFactors f = WindowFactors::current();
    for (int i = 0; i < kStoolCount; ++i) {
        eng::Sprite* s = eng::Sprite::create("P4_V11_table.png");
        s->setScale(f.X, f.Y);
        s->setAnchorPoint(eng::Vec2(0.5f, 0));
        s->setPosition(PRA::at(Tables::kStools[i]));
        // Stools and children interleave by depth: back stools 4, back children 5, front stools 6,
        // front children 7. A child is thus drawn over its own stool, and the front row over the
        // back one.
        addChild(s, i <= 3 ? 4 : 6);
        stools[i] = s;
    }

    papa = eng::SkeletonAnimation::createWithFile("papa.json", "papa.atlas", 1);
    papa->setAnimation(0, "idle ani", true);
    papa->setSlotsToSetupPose();
    papa->setScale(f.X, f.Y);
    papa->setTimeScale(0.6f);
    papa->setPosition(PRA::at(92, 153));
    addChild(papa, 5);
    for (const Tables::KidRow& row : Tables::kKids) {
        eng::SkeletonAnimation* c = eng::SkeletonAnimation::createWithFile(row.json, row.atlas, 1);
        // The animation name is a lookup key in the skeleton data, so its spelling has to stay as
        // it is, here and in seatedBlink.
        c->setAnimation(0, "seting_look", true);
        c->setSlotsToSetupPose();
        c->setScale(0.6f * f.X, 0.6f * f.Y);
        c->setTimeScale(1.0f);
        c->setPosition(PRA::at(row.position));
        addChild(c, row.z);
        this->*row.member = c;
    }

    // The blink timers start only after all nodes are stored, since the callbacks use them
    // directly. The children's intervals run from 2.1 to 3.5 s, which spreads the blinks; boy3 and
    // girl4 share 3.5 s and blink in step.
    schedule(&P4_V11_MusicalChair::Char_Papa_EyeBlink, 2.0f);
    for (const Tables::KidRow& row : Tables::kKids) schedule(row.blink, row.blinkEvery);
}

// ---------------------------------------------------------------- timeline

void P4_V11_MusicalChair::Entry_Effects(float) {
    for (const PropRow& row : Tables::kProps)
        SpriteEffects::BouncingJelly_Square(this->*row.member, 0.1f, row.popDelay);
    // 1.6 s equals the longest popDelay, the radio's, so touch comes on as the last prop starts to
    // pop, at 0.2 + 1.6 = 1.8 s. A later row in kProps would need a larger value here to keep
    // that.
    scheduleOnce(&P4_V11_MusicalChair::Touch_On, 1.6f);
}

void P4_V11_MusicalChair::Touch_On(float) { setTouchEnabled(true); }

void P4_V11_MusicalChair::First_Sound(float) {
    eng::AudioEngine::instance().playEffect("v11_let's play musical chair.mp3");
}

void P4_V11_MusicalChair::Complete_ON() {
    const WindowFactors f = WindowFactors::current();
    // Both axes take the single factor avg(), where the room's pictures use X and Y separately, so
    // the button keeps its proportions on any window shape.
    completeButton->runAction(PRA::pulse(1.1f * f.avg(), 1.1f * f.avg(), f.avg(), f.avg(), 0.2f));
}

void P4_V11_MusicalChair::Navigate(float) {
    // The next scene is built at this moment, not when the button is tapped.
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1, P4_V12_MusicalChair::scene()));
}

// ---------------------------------------------------------------- blinks

void P4_V11_MusicalChair::Char_Papa_EyeBlink(float) {
    // An odd random number picks the blinking clip, an even one the other. The clip is queued on
    // track 0 rather than set, so the idle loop is not cut off midway; the looping idle queued
    // after it takes over when the clip has played once.
    papa->addAnimation(0, eng::arc4random() % 2 == 1 ? "idle ani with blink happy" : "idle ani with happy", false, 0);
    papa->addAnimation(0, "idle ani", true, 0);
}

// Queues three entries on track 0: an empty animation with no mix time, which drops the old pose
// without a fade, one blink, and the seated loop again. Without the last entry the child would
// stay in the blink's final pose.
void P4_V11_MusicalChair::seatedBlink(eng::SkeletonAnimation* child) {
    child->addEmptyAnimation(0, 0, 0);
    child->addAnimation(0, "seting_look_eyeblink", false, 0);
    child->addAnimation(0, "seting_look", true, 0);
    child->setTimeScale(1.0f);
}

// A timer callback receives only the elapsed time and cannot tell which child it is for, so each
// child has its own small function, named in its kKids row.
void P4_V11_MusicalChair::Char_Boy_1_EyeBlink(float) { seatedBlink(boy1); }
void P4_V11_MusicalChair::Char_Boy_2_EyeBlink(float) { seatedBlink(boy2); }
void P4_V11_MusicalChair::Char_Boy_3_EyeBlink(float) { seatedBlink(boy3); }
void P4_V11_MusicalChair::Char_Boy_4_EyeBlink(float) { seatedBlink(boy4); }
void P4_V11_MusicalChair::Char_Girl_1_EyeBlink(float) { seatedBlink(girl1); }
void P4_V11_MusicalChair::Char_Girl_2_EyeBlink(float) { seatedBlink(girl2); }
void P4_V11_MusicalChair::Char_Girl_3_EyeBlink(float) { seatedBlink(girl3); }
void P4_V11_MusicalChair::Char_Girl_4_EyeBlink(float) { seatedBlink(girl4); }

// ---------------------------------------------------------------- accessors

eng::Sprite* P4_V11_MusicalChair::prop(Prop p) const {
    // A negative value turns into a huge size_t, so the one comparison below rejects it as well as
    // Count. Prop::Beg is 3 and picks kProps[3], the beg field.
    const auto i = static_cast<size_t>(p);
    return i < std::size(Tables::kProps) ? this->*Tables::kProps[i].member : nullptr;
}

eng::SkeletonAnimation* P4_V11_MusicalChair::kid(Kid k) const {
    // Works like prop(): Kid::Girl1 is 4 and picks kKids[4], while Count gives null.
    const auto i = static_cast<size_t>(k);
    return i < std::size(Tables::kKids) ? this->*Tables::kKids[i].member : nullptr;
}

// ---------------------------------------------------------------- touches

bool P4_V11_MusicalChair::propsReact(eng::Vec2 p) {
    // Where boxes overlap, the order of the tests decides who gets the tap. The side frame, the
    // toys table and the radio table are not tested and never react. Reactions that move a node
    // take its current position as the place to return to, which holds only because a node in
    // motion is passed over; otherwise repeated taps would shift it for good.
    const WindowFactors f = WindowFactors::current();
    auto jelly = [](eng::Sprite* s) { SpriteEffects::BouncingJelly_Square(s, 0.1f, 0); };
    // With f.Y at 1, a cap resting at y 615 rises to 635, shakes three times between 5 and -5
    // degrees and drops back to 615, in 0.1 + 0.6 + 0.1 + 0.1 = 0.9 s. The turn to 0 is needed
    // because the shake ends at -5.
    auto hop = [&](eng::Sprite* cap) {
        const eng::Vec2 at = cap->getPosition();
        cap->runAction(eng::Sequence::create({
            eng::MoveTo::create(0.1, eng::Vec2(at.x, at.y + 20 * f.Y)),
            eng::Repeat::create(eng::Sequence::create({eng::RotateTo::create(0.1, 5), eng::RotateTo::create(0.1, -5)}),
                                3),
            eng::RotateTo::create(0.1, 0),
            eng::MoveTo::create(0.1, at),
        }));
    };

    if (PRA::idleHit(lamp, p)) {
        lamp->stopAllActions();
        // Makes the swing start from upright, whatever angle was left.
        lamp->setRotation(0);
        lamp->runAction(PRA::lampSwing());
    } else if (PRA::idleHit(frameDad, p)) {
        frameDad->runAction(PRA::frameWobble());
    } else if (PRA::idleHit(frameMom, p)) {
        frameMom->runAction(PRA::frameWobble());
    } else if (PRA::idleHit(sofa, p)) {
        jelly(sofa);
    } else if (PRA::idleHit(radio, p)) {
        jelly(radio);
    } else if (PRA::idleHit(beg, p)) {
        jelly(beg);
    } else if (PRA::idleHit(cap1, p)) {
        hop(cap1);
    } else if (PRA::idleHit(cap2, p)) {
        hop(cap2);
    } else if (PRA::idleHit(cap3, p)) {
        hop(cap3);
    } else if (PRA::idleHit(football, p)) {
        football->runAction(PRA::ballBounce());
    } else if (PRA::idleHit(bag, p)) {
        jelly(bag);
    } else if (PRA::idleHit(toy, p)) {
        // The toy leans and slides 20 units (times f.X) to the right in 0.5 s, both at once, and
        // takes another 0.5 s to return to this saved spot.
        const eng::Vec2 at = toy->getPosition();
        toy->runAction(eng::Sequence::create({
            eng::Spawn::create({eng::RotateTo::create(0.5, -10),
                                eng::MoveTo::create(0.5, eng::Vec2(at.x + 20 * f.X, at.y))}),
            eng::Spawn::create({eng::RotateTo::create(0.5, 0), eng::MoveTo::create(0.5, at)}),
        }));
    } else if (PRA::idleHit(title, p)) {
        // With f.Y at 1 the title dips from y 589 to 569 and springs back, 1.5 s in all.
        const eng::Vec2 at = title->getPosition();
        title->runAction(eng::Sequence::create({
            eng::EaseBackIn::create(eng::MoveTo::create(0.5, eng::Vec2(at.x, at.y - 20 * f.Y))),
            eng::EaseBackOut::create(eng::MoveTo::create(1, at)),
        }));
    } else {
        return false;
    }
    return true;
}

void P4_V11_MusicalChair::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = PRA::designPoint(touches);
    propsReact(touchPoint);

    // Only the box is tested, not whether an action is running: the pulse is an action, so the
    // idle test used for the props would refuse the button. The pop takes 0.2 + 3 * 0.2 + 0.2 = 1
    // s and so ends a second before Navigate.
    if (completeButton->boundingBox().containsPoint(touchPoint)) {
        const WindowFactors f = WindowFactors::current();
        eng::AudioEngine::instance().playEffect("V7_next tap button.mp3");
        // The pop plays over the pulse, which is left running.
        completeButton->runAction(eng::Sequence::create({
            eng::ScaleTo::create(0.2, 1.1f * f.avg()),
            eng::Repeat::create(eng::Sequence::create({eng::ScaleTo::create(0.1, 1.15f * f.avg()),
                                                       eng::ScaleTo::create(0.1, 1.1f * f.avg())}),
                                3),
            eng::EaseBackOut::create(eng::ScaleTo::create(0.2, 0)),
        }));
        // A delay of 0 fires the burst at once, unlike the 8 s one set up in init.
        particle_P4_V11->ResetParticle(true, eng::Vec2(512, 800), 0);
        // Pending already after an earlier tap: the first tap's time is kept.
        scheduleOnce(&P4_V11_MusicalChair::Navigate, 2);
    }
}

void P4_V11_MusicalChair::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = PRA::designPoint(touches);
    // A drag only records and logs the point; props and button react to the start of a touch
    // alone.
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void P4_V11_MusicalChair::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = PRA::designPoint(touches);
}

void P4_V11_MusicalChair::keyBackClicked() {
    // Cuts off a voice or tap sound that would otherwise play on over the level map. The change
    // itself has no fade, unlike Navigate.
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
