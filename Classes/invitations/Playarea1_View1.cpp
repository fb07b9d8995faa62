/*
 * Sets up an animated opening scene and then lets touches play with it. init creates the whole
 * picture and starts its actions, whose shared delays make the card and button arrive as the walk
 * ends. The end of one walk calls Change_Mamma_Animation, which then alternates with EyeAnimation
 * by each scheduling the other. Touches are turned into one stored point that is tested against
 * the boxes of the completion button and of the tagged props.
 */
#include "Classes/invitations/Playarea1_View1.h"

#include "Classes/core/CreateHelpers.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/core/GameState.h"
#include "Classes/invitations/Playarea1_View2.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <cstdio>

SettingPanel* Setting9 = nullptr;
ParticleSetup* Particle_P1_V1 = nullptr;

namespace {

constexpr float kWalkSeconds = 3.0f;
constexpr float kArrivalDelay = 3.0f;
constexpr float kTimerSeconds = 2.0f;

} // namespace

eng::Scene* Playarea1_View1::scene() {
    eng::Scene* s = eng::Scene::create();
    if (Playarea1_View1* layer = create()) s->addChild(layer);
    return s;
}

Playarea1_View1* Playarea1_View1::create() { return eng::createWith<Playarea1_View1>(); }

// The tag matters as much as the member: the pop-in loop, the tap test and prop() all find the
// sprite by its tag.
eng::Sprite* Playarea1_View1::createProp(const char* file, float x, float y, int tag) {
    eng::Sprite* s = createSprite(this, file, x, y);
    s->setTag(tag);
    return s;
}

bool Playarea1_View1::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("Playarea1_View1");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);

    // Each init overwrites the two globals, which then point at children of this layer and must
    // not be used after the layer is gone. Their z of 1000 and 999 keeps them above the rest of
    // the scene.
    Setting9 = SettingPanel::create();
    addChild(Setting9, 1000);
    Particle_P1_V1 = ParticleSetup::create();
    addChild(Particle_P1_V1, 999);
    setKeypadEnabled(true);
    setTouchEnabled(true);

    background = eng::Sprite::create("P1_V1_bg-ipad.png");
    background->setPosition(512 * f.X, 384 * f.Y);
    background->setScale(f.X, f.Y);
    addChild(background, 0);
    eng::ParticleSystem* sparkles = eng::ParticleSystem::create("sparklesBackgroundAlways.plist");
    sparkles->setPosition(512 * f.X, 384 * f.Y);
    sparkles->setScale(f.X, f.Y);
    addChild(sparkles, 0);
    // The loop runs over the addresses of the two members, so comparing with &leftCurtain picks
    // the picture. At z 10 the curtains are drawn over the walkers, which are added at 0.
    for (eng::Sprite** curtain : {&leftCurtain, &rightCurtain}) {
        *curtain = eng::Sprite::create(curtain == &leftCurtain ? "P1_V1_L-curtain.png" : "P1_V1_R-curtain.png");
        (*curtain)->setPosition(512 * f.X, 384 * f.Y);
        (*curtain)->setScale(f.X, f.Y);
        addChild(*curtain, 10);
    }

    // The family walks in; only the mummy's arrival starts the idle timers.
    struct Walker {
        // The address of the member to fill, which also lets the loop below recognise the mummy.
        eng::SkeletonAnimation** member;
        const char* json;
        const char* atlas;
        const char* walk;
        // A negative scaleX mirrors the skeleton; the boy and the girl, who come in from the
        // right, use it.
        float scaleX, scaleY;
        eng::Vec2 from, to;
        float timeScale;
    };
    const Walker walkers[] = {
        {&mummy, "mummy.json", "mummy.atlas", "walk", f.avg(), f.avg(), {-200, 100}, {360, 100}, 0.9f},
        {&boy, "Boy_2_Run.json", "Boy_2_Run.atlas", "slow_walk_happy", -f.X, f.Y, {1300, 100}, {690, 100}, 1.0f},
        {&girl, "Girl-2-running.json", "Girl-2-running.atlas", "slow_walk_happy", -f.X, f.Y, {1400, 100},
         {800, 75}, 1.0f},
    };
    for (const Walker& w : walkers) {
        eng::SkeletonAnimation* c = eng::SkeletonAnimation::createWithFile(w.json, w.atlas, 1);
        *w.member = c;
        c->setScale(w.scaleX, w.scaleY);
        c->setPosition(w.from.x * f.X, w.from.y * f.Y);
        c->setAnimation(0, w.walk, true);
        c->setTimeScale(w.timeScale);
        addChild(c, 0);
        // Every walk takes the same 3 s whatever its length: 560 units for the mummy and 610 for
        // the boy. That is why one callback, on the mummy, can switch all three to their idle
        // animation.
        eng::ActionInterval* walk = eng::MoveTo::create(kWalkSeconds, eng::Vec2(w.to.x * f.X, w.to.y * f.Y));
        if (w.member == &mummy)
            c->runAction(eng::Sequence::create({walk, eng::CallFunc::create([this] { Change_Mamma_Animation(); })}));
        else
            c->runAction(walk);
    }

    tableShadow = createSprite(this, "P1_V1_table-sadow.png", 397, 96);
    table = createSprite(this, "P1_V1_table.png", 388, 161);
    paper2 = createProp("P1_V1_paper02.png", 441, 216, 1);
    paper3 = createProp("P1_V1_paper03.png", 278, 208, 2);
    paper1 = createProp("P1_V1_paper01.png", 348, 209, 3);
    bluePencil = createProp("P1_V1_blue-pencil.png", 397, 162, 4);
    brownPencil = createProp("P1_V1_brown-pencil.png", 226, 240, 5);
    colourBrush = createProp("P1_V1_color-brush.png", 544, 247, 6);
    glue = createProp("P1_V1_glue.png", 545, 187, 7);
    scissors = createProp("P1_V1_scissors.png", 200, 195, 8);

    for (eng::Sprite* s : {table, tableShadow}) {
        s->setScale(0);
        s->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.3, f.X, f.Y)));
    }
    // Relies on the createProp calls above having given out every tag in this range, because the
    // node is used as soon as it is found.
    for (int tag = kFirstPropTag; tag <= kLastPropTag; ++tag) {
        eng::Node* p = getChildByTag(tag);
        p->setScale(0);
        // Maps the 32-bit random number onto 0 to 1. With r at 0.5 the prop waits 0.3 + 0.15 =
        // 0.45 s, then grows for 0.3 s.
        const float r = static_cast<float>(eng::arc4random()) / 4294967295.0f;
        eng::Action* popIn = eng::Sequence::create(
            {eng::DelayTime::create(0.3f + 0.3f * r), eng::EaseBackOut::create(eng::ScaleTo::create(0.3, f.X, f.Y))});
        popIn->setTag(kPopInActionTag);
        p->runAction(popIn);
    }

    char cardFile[40];
    std::snprintf(cardFile, sizeof cardFile, "P1_V1_Invitation_%d.png", LanguageID);
    invitationCard = createSprite(this, cardFile, 522, 640);
    // Starts 500 units above its place, at 1140 in a design about 768 high, and drops back to 640
    // once the walk is over.
    invitationCard->setPositionY(invitationCard->getPositionY() + 500 * f.Y);
    invitationCard->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kArrivalDelay),
         eng::EaseBackOut::create(eng::MoveTo::create(0.5, eng::Vec2(522 * f.X, 640 * f.Y)))}));

    completeButton = createSprite(this, "Playarea_Complete_Button.png", 836, 700);
    // Starts at 836 + 700 = 1536, to the right of the 1024-wide design, until its slide begins.
    completeButton->setPositionX(completeButton->getPositionX() + 700 * f.X);
    completeButton->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kArrivalDelay),
         eng::EaseBackOut::create(eng::MoveTo::create(0.5, eng::Vec2(836 * f.X, 700 * f.Y)))}));
    // Runs alongside the slide above: one action changes the position and the other the scale, so
    // they do not disturb each other. One pulse takes 0.4 s.
    completeButton->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(0.2, f.avg() * 0.9f), eng::ScaleTo::create(0.2, f.avg())})));
    // Lifts the button above the curtains, which are at z 10.
    reorderChild(completeButton, 100);

    Particle_P1_V1->ResetParticle(true, eng::Vec2(512, 768), kArrivalDelay);

    if (eng::arc4random() % 2 == 1)
        audio.playEffect("it's a birthday let's prepare an invitation card.mp3");
    else
        audio.playEffect("it's a party let's prepare some invitation card.mp3");
    return true;
}

void Playarea1_View1::Change_Mamma_Animation(float) {
    const struct {
        eng::SkeletonAnimation* who;
        const char* idle;
    } family[] = {{mummy, "idle_front"}, {boy, "Idle"}, {girl, "Idle"}};
    for (const auto& m : family) {
        // Emptying the track first drops whatever is on it, the walk on the first call and a
        // queued blink on later ones, before the idle loop starts afresh at half speed.
        m.who->clearTrack(0);
        m.who->setAnimation(0, m.idle, true);
        m.who->setTimeScale(0.5f);
    }
    // EyeAnimation schedules this method in turn, so idle and blink keep alternating in a 4 s
    // cycle. Dropping either call would end it.
    scheduleOnce(&Playarea1_View1::EyeAnimation, kTimerSeconds);
}

void Playarea1_View1::EyeAnimation(float) {
    // One family member blinks per turn. The blink is queued on track 0 behind the idle loop and
    // does not repeat.
    switch (eng::arc4random() % 3) {
    case 0:
        mummy->addAnimation(0, "idle_front_happy_eyeblink", false, 0);
        mummy->setTimeScale(0.5f);
        break;
    case 1:
        boy->addAnimation(0, "Idle_Eyeblink", false, 0);
        boy->setTimeScale(0.5f);
        break;
    default:
        girl->addAnimation(0, "Idle_Eyeblink", false, 0);
        girl->setTimeScale(0.5f);
        break;
    }
    scheduleOnce(&Playarea1_View1::Change_Mamma_Animation, kTimerSeconds);
}

eng::Sprite* Playarea1_View1::prop(int tag) const {
    // The range check comes first because other children carry tags outside it, and the cast below
    // relies on finding a sprite.
    if (tag < kFirstPropTag || tag > kLastPropTag) return nullptr;
    return static_cast<eng::Sprite*>(getChildByTag(tag));
}

// Uses the first touch of the set, so callers must rule out an empty set first.
eng::Vec2 Playarea1_View1::designPoint(const eng::TouchSet& touches) const {
    return eng::Director::instance().convertToGL(touches.front()->getLocationInView());
}

void Playarea1_View1::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    if (completeButton->boundingBox().containsPoint(touchPoint)) {
        audio.stopAllEffects();
        audio.playEffect("next tap button.mp3");
        eng::Director::instance().replaceScene(Playarea1_View2::scene());
    }

    for (int tag = kFirstPropTag; tag <= kLastPropTag; ++tag) {
        eng::Node* p = getChildByTag(tag);
        if (!p || !p->boundingBox().containsPoint(touchPoint)) continue;
        audio.playEffect("face tap.mp3");
        // Only the wobble restarts: stopping the pop-in too would leave a prop
        // tapped while it grows at a partial size for good.
        p->stopActionByTag(kWobbleActionTag);
        // A restart may catch the prop tilted. The wobble turns to absolute angles, so it is set
        // upright first and then swings to -5, 5 and back to 0.
        p->setRotation(0);
        eng::Action* wobble = eng::Sequence::create(
            {eng::RotateTo::create(0.2, -5), eng::RotateTo::create(0.2, 5), eng::RotateTo::create(0.2, 0)});
        wobble->setTag(kWobbleActionTag);
        p->runAction(wobble);
        // One prop answers per touch. Where boxes overlap the lowest tag wins, so the papers (1 to
        // 3) come before the pencils (4 and 5).
        break;
    }
}

void Playarea1_View1::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
}

void Playarea1_View1::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void Playarea1_View1::keyBackClicked() {
    // Keeps a voice line that is still playing from running on into the level map.
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
