/*
 * Plays the postman scene as a fixed chain: put the bag down, open it, open the post box, move the
 * cards, close the bag and give it back. There is no step counter. The step is read from the
 * nodes: the opacity of bag and boxBundle marks what is being carried, while visibility and exact
 * x positions tell what has been done. touchesBegan starts a step, touchesMoved carries and
 * completes it, and letGo undoes a carry that fell short. PostManGoToHome then locks the scene,
 * saves the progress and brings up the button to the level map.
 */
#include "Classes/invitations/Playarea1_View4.h"

#include "Classes/core/CreateHelpers.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Show.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionScene.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "platform/skeleton/SkeletonAnimation.h"

// Like the particle helper below, set anew by each init to a child of the new layer, and of use
// only while that layer is alive.
SettingPanel* Setting12 = nullptr;
ParticleSetup* Particle_P1_V4 = nullptr;

namespace {

// Turns a corner and a size in design units into screen units. With factors of 2, area(481, 240,
// 10, 10) starts at (962, 480) and is 20 wide and 20 high.
eng::Rect area(float x, float y, float w, float h) {
    const WindowFactors f = WindowFactors::current();
    return eng::Rect(x * f.X, y * f.Y, w * f.X, h * f.Y);
}

// The post box's door, where a tap opens it and the cards are picked up.
bool onPostBox(eng::Vec2 p, float top) { return p.x > 368 && p.x < 504 && p.y > 344 && p.y < top; }

// One picture for three sprites: the cards in the post box, under the finger and in the bag.
// Showing one and hiding another makes them seem to move.
constexpr const char* kBundle = "P1_V3_post-box05.png";
constexpr const char* kDoorClosed = "P1_V3_post-box03.png";
constexpr const char* kDoorOpen = "P1_V3_post-box07.png";
constexpr const char* kBagTap = "post tap.mp3";

// Where the bag stands: by the postman, on the ground, and open (hidden).
constexpr float kBagByPostmanX = 816, kBagByPostmanY = 281;
// The x values of the bag are compared exactly in touchesBegan, so the bag has to be placed with
// these constants and not with numbers close to them.
constexpr float kBagOnGroundX = 564, kBagOnGroundY = 273;
// One unit beside kBagOnGroundX, too little to notice but enough to tell a bag that has been
// opened from one that has not. With equal values, the closed bag full of cards would be opened
// again instead of picked up.
constexpr float kBagOpenX = 565;
// The hand's x while it taps the post box and the open bag.
constexpr float kHandOnPostBoxX = 440, kHandOnBagX = 529;

} // namespace

// Gives back an empty scene, not null, if the layer cannot be created.
eng::Scene* Playarea1_View4::scene() {
    eng::Scene* s = eng::Scene::create();
    if (Playarea1_View4* layer = create()) s->addChild(layer);
    return s;
}

Playarea1_View4* Playarea1_View4::create() { return eng::createWith<Playarea1_View4>(); }

// Lays out all the stages at once, with the later ones hidden or off screen, so the touch handlers
// only have to move, show and hide nodes that already exist.
bool Playarea1_View4::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("Playarea1_View4");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    Setting12 = SettingPanel::create();
    addChild(Setting12, 1000);
    setKeypadEnabled(true);
    setTouchEnabled(true);
    Particle_P1_V4 = ParticleSetup::create();
    addChild(Particle_P1_V4, 999);

    background = eng::Sprite::create("P1_V4_images_bg-ipad.png");
    background->setPosition(f.at(512, 384));
    background->setScale(f.X, f.Y);
    addChild(background, 0);
    PostboxGarden::plant(this, scenery);

    postBoxParts[0] = createSprite(this, "P1_V3_post-box01.png", 408, 448, 0);
    postBoxParts[1] = createSprite(this, "P1_V3_post-box02.png", 408, 448, 0);
    postBoxParts[2] = createSprite(this, "P1_V3_post-box04.png", 408, 448, 0);
    // Put in between parts 04 and 06, and hidden until the door opens. Its opacity later tells
    // whether the cards are in the child's hand.
    boxBundle = createSprite(this, kBundle, 408, 448, 0);
    postBox = createSprite(this, "P1_V3_post-box06.png", 408, 448, 0);
    postBoxDoor = createSprite(this, kDoorClosed, 408, 448, 0);
    boxBundle->setVisible(false);

    // Waits far off screen at z 8, which is above all the layers of the open bag.
    draggedBundle = createSprite(this, kBundle, 4455508, 448, 8);
    draggedBundle->setScale(f.avg() * 0.75f);
    draggedBundle->setVisible(false);
    // The same scale and anchor as bagBundle, so the distance between their positions compares
    // like with like, and the cards do not jump in size when one replaces the other.
    draggedBundle->setAnchorPoint(eng::Vec2(0.6f, 0.15f));

    struct Walker {
        eng::SkeletonAnimation** member;
        const char* json;
        const char* atlas;
        const char* walk;
        eng::Vec2 from, to;
    };
    // The postman comes in from the right and has the longest way, 800 units, yet all three walks
    // take 3 seconds. The girl's arrival therefore stands for everyone's.
    const Walker walkers[] = {
        {&girl, "Girl-1_Run View.json", "Girl-1_Run View.atlas", "slow_walk_happy", {-500, 280}, {250, 280}},
        {&boy, "Boy_2_Run.json", "Boy_2_Run.atlas", "slow_walk_happy", {-500, 210}, {120, 210}},
        {&postman, "postman single.json", "postman single.atlas", "left_walk", {1500, 210}, {700, 210}},
    };
    for (const Walker& w : walkers) {
        eng::SkeletonAnimation* c = eng::SkeletonAnimation::createWithFile(w.json, w.atlas, 1);
        *w.member = c;
        c->setAnimation(0, w.walk, true);
        c->setScale(f.X, f.Y);
        c->setTimeScale(1);
        c->setPosition(f.at(w.from.x, w.from.y));
        addChild(c, 0);
        eng::ActionInterval* walk = eng::MoveTo::create(3, f.at(w.to.x, w.to.y));
        if (w.member == &girl)
            c->runAction(eng::Sequence::create({walk, eng::CallFunc::create([this] { Change_Mamma_Animation(); })}));
        else
            c->runAction(walk);
    }

    // Its x position is also read as state by touchesBegan, so moving the hand can open or close a
    // step.
    hintHand = createSprite(this, "Common_Indication_Hand.png", 512, 400, 55);
    hintHand->setVisible(false);

    // The bag waits off screen until the postman has brought it.
    bagShadow = createSprite(this, "P1_V3_bag-sadow.png", 7815665, 224, 0);
    // While the bag is this far out, none of the bag tests in touchesBegan can match, so touches
    // during the walk change nothing.
    bag = createSprite(this, "P1_V3_bag-close.png", 7815665, 224, 0);
    // The open bag is made of layers at z 3, 4 and 5, and the cards lie at 4: in front of openBag1
    // and behind openBag3, so they look as if they were inside.
    openBag3 = createSprite(this, "P1_V3_open-bag03.png", 564, 310, 5);
    openBag1 = createSprite(this, "P1_V3_open-bag01.png", 563, 310, 3);
    openBag2 = createSprite(this, "P1_V3_open-bag02.png", 565, 308, 4);
    // Its position is the drop target for the cards even while it is hidden.
    bagBundle = createSprite(this, kBundle, 562, 243, 4);
    bagBundle->setScale(f.avg() * 0.75f);
    bagBundle->setAnchorPoint(eng::Vec2(0.6f, 0.15f));
    for (eng::Sprite* s : {openBag1, openBag2, openBag3, bagBundle}) s->setVisible(false);

    audio.stopAllEffects();
    audio.playEffect("aww here comes the post man.mp3");

    completeItem = eng::MenuItemImage::create("Common_complete.png", "Common_complete.png",
                                              [this](eng::Ref* sender) { RightAction(sender); });
    // At scale 0 the button cannot be seen; the pulse started in PostManGoToHome makes it grow.
    completeItem->setScale(0);
    completeMenu = eng::Menu::create({completeItem});
    completeMenu->setPosition(f.at(847, 693));
    addChild(completeMenu, 1000);
    return true;
}

// ---------------------------------------------------------------- characters

void Playarea1_View4::Change_Mamma_Animation(float) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect("put the bag on the ground .mp3");
    boy->setAnimation(0, "Idle", true);
    girl->setAnimation(0, "Idle", true);
    postman->setAnimation(0, "idle_happy", true);
    for (eng::SkeletonAnimation* c : {boy, girl, postman}) c->setTimeScale(0.5f);
    // This exact x is what makes the bag ready to be picked up in touchesBegan.
    bag->setPosition(WindowFactors::current().at(kBagByPostmanX, kBagByPostmanY));
    showHint(Hint::PutBagDown);
    schedule(&Playarea1_View4::EyeBlink, 2);
}

// One of the three blinks at each tick, with equal odds. The clip is queued once and not looped.
void Playarea1_View4::EyeBlink(float) {
    switch (eng::arc4random() % 3) {
    case 0:
        boy->addAnimation(0, "Idle_Eyeblink", false, 0);
        break;
    case 1:
        girl->addAnimation(0, "Idle_Eyeblink", false, 0);
        break;
    default:
        postman->addAnimation(0, "idle_happy_eyeblink", false, 0);
        break;
    }
}

// Called with 1 when the bag is put down and with 2 when the cards are in it. With 1 the postman's
// clip waits behind the current one, otherwise it replaces it. A coin toss decides which child
// moves faster, at 0.8 against 0.5.
void Playarea1_View4::cheer(int which) {
    boy->setAnimation(0, "Idle_happy", false);
    girl->setAnimation(0, "Idle_happy", false);
    const bool boyFaster = eng::arc4random() % 2 == 0;
    boy->setTimeScale(boyFaster ? 0.8f : 0.5f);
    girl->setTimeScale(boyFaster ? 0.5f : 0.8f);
    if (which == 1)
        postman->addAnimation(0, "idle_happy", false, 0);
    else
        postman->setAnimation(0, "idle_happy", false);
    postman->setTimeScale(0.5f);
}

void Playarea1_View4::PostManGoToHome(float) {
    const WindowFactors f = WindowFactors::current();
    // Set first, since from here on touches must no longer start, carry or undo anything.
    done = true;
    Particle_P1_V4->ResetParticle(true, eng::Vec2(512, 768), 2);
    eng::UserSettings& settings = eng::UserSettings::instance();
    settings.setBool("Level_3_Status", true);
    // Flushed at once, so the progress does not depend on how the scene is left afterwards.
    settings.flush();

    postman->setAnimation(0, "left_walk", true);
    // The clip shows a walk to the left; the negative x scale mirrors it, so he faces the right
    // edge he is heading for.
    postman->setScale(-f.X, f.Y);
    postman->setTimeScale(1);
    postman->runAction(eng::MoveTo::create(3, f.at(1500, 210)));
    bag->setVisible(false);
    bagShadow->setVisible(false);
    // A tap in the last half second may have restarted a hint; with the bag
    // gone it would point at nothing.
    stopHint();
    // The first step grows the button from 0 to 1.1 times its normal scale; after that it swings
    // between 1.1 and 1.0.
    completeItem->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.2, f.avg() * 1.1f), eng::ScaleTo::create(0.2, f.avg())})));
}

// The pulse is stopped so that the button rests during the short wait before the fade.
void Playarea1_View4::RightAction(eng::Ref*) {
    eng::AudioEngine::instance().playEffect("V7_next tap button.mp3");
    completeItem->stopAllActions();
    // One way out: a second tap during the wait would start a second fade
    // and enter the level map twice.
    completeItem->setEnabled(false);
    // Runs on the layer and not on the button, whose actions have just been stopped. The callback
    // needs no object, as navigate2 is static.
    runAction(eng::Sequence::create({eng::DelayTime::create(0.2), eng::CallFunc::create([] { navigate2(); })}));
}

void Playarea1_View4::navigate2() {
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1, QuintalooLevel::scene()));
}

// ---------------------------------------------------------------- hints

void Playarea1_View4::stopHint() {
    // The running actions have to go as well, or a delayed Show would bring the hand back half a
    // second later. The position is left alone, and touchesBegan may still read it.
    hintHand->setVisible(false);
    hintHand->stopAllActions();
}

// Also moves the game on, because touchesBegan checks the hand's x. A tapping hint puts the hand
// in place immediately, so its step is open before the hand is seen. A sliding hint leaves the
// hand at its old place for the first 0.5 seconds.
void Playarea1_View4::showHint(Hint which) {
    const WindowFactors f = WindowFactors::current();
    stopHint();

    // Points are already in screen units; the turns are in degrees.
    struct Path {
        eng::Vec2 from, to;
        float turnFrom, turnTo;
    };
    // Uses two actions side by side, one for the way and one for the turn. Both have the same
    // delay and a one-second cycle, so they stay in step.
    auto slide = [&](Path p) {
        hintHand->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.5), eng::Show::create(),
             eng::RepeatForever::create(
                 eng::Sequence::create({eng::Place::create(p.from), eng::MoveTo::create(1, p.to)}))}));
        hintHand->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.5),
             eng::RepeatForever::create(eng::Sequence::create(
                 {eng::RotateTo::create(0, p.turnFrom), eng::RotateTo::create(1, p.turnTo)}))}));
    };
    // Pulses between 0.9 and full size, a tenth of a second each way. Width and height are scaled
    // by their own factors, so the hand keeps its fit to the screen.
    auto tap = [&](eng::Vec2 where) {
        hintHand->setPosition(where);
        hintHand->setRotation(90);
        hintHand->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.5), eng::Show::create(),
             eng::RepeatForever::create(eng::Sequence::create(
                 {eng::ScaleTo::create(0.1, 0.9f * f.X, 0.9f * f.Y), eng::ScaleTo::create(0.1, f.X, f.Y)}))}));
    };
    switch (which) {
    case Hint::PutBagDown:
        slide({f.at(801, 290), f.at(577, 175), 90, -5});
        break;
    case Hint::OpenBag:
        tap(f.at(519, 208));
        break;
    case Hint::OpenPostBox:
        // Takes its x from the constant because touchesBegan compares against it; the hint on the
        // closed bag uses a plain number, as nothing checks that one.
        tap(f.at(kHandOnPostBoxX, 406));
        break;
    case Hint::MoveCards:
        slide({f.at(417, 375), f.at(530, 224), -5, 100});
        break;
    case Hint::CloseBag:
        // This x is what allows the bag to be closed, so it has to come from the same constant as
        // the test in touchesBegan.
        tap(f.at(kHandOnBagX, 321));
        break;
    case Hint::GiveBagBack:
        slide({f.at(569, 235), f.at(812, 317), -5, 90});
        break;
    }
}

// ---------------------------------------------------------------- touches

eng::Vec2 Playarea1_View4::designPoint(const eng::TouchSet& touches) const {
    return eng::Director::instance().convertToGL(touches.front()->getLocationInView());
}

// Goes through the steps and returns after the first match, so one press does one thing. The tests
// lean on this order: the last branch takes for granted that the earlier bag positions have been
// dealt with.
void Playarea1_View4::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
    if (done) return;
    const WindowFactors f = WindowFactors::current();
    const eng::Vec2 p = touchPoint;
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    // Pick up the bag by the postman.
    if (bag->getPositionX() == kBagByPostmanX * f.X && bag->boundingBox().containsPoint(p) && bag->isVisible()) {
        audio.playEffect(kBagTap);
        // The opacity serves as the mark for carrying: touchesMoved and letGo look at it to know
        // what the finger holds and where it should go.
        bag->setOpacity(kCarriedToPostBox);
        stopHint();
        return;
    }
    // Open the bag on the ground.
    if (bag->getPositionX() == kBagOnGroundX * f.X && bag->isVisible() && bag->boundingBox().containsPoint(p)) {
        audio.stopAllEffects();
        audio.playEffect("open the post box.mp3");
        audio.playEffect("postman bag open.mp3");
        // Moves the hidden bag from 564 to 565, so this branch will not match again when the bag
        // comes back closed.
        bag->setPositionX(kBagOpenX * f.X);
        bag->setVisible(false);
        for (eng::Sprite* s : {openBag1, openBag2, openBag3}) s->setVisible(true);
        showHint(Hint::OpenPostBox);
        return;
    }
    // Open the post box, once the hand points at it. It opens once: the hand
    // stays at the box for the half second before the next hint moves it,
    // and a tap on the cards then must pick them up, not open the box again.
    const bool boxClosed =
        !boxBundle->isVisible() && boxBundle->getOpacity() == kAtRest && !bagBundle->isVisible();
    // Takes an open bag and the hand at the post box, which the OpenPostBox hint puts there
    // straight away. The door area runs from y 344 to 568; for picking up the cards it ends at
    // 483.
    if (!bag->isVisible() && openBag1->isVisible() && hintHand->getPositionX() == kHandOnPostBoxX * f.X &&
        boxClosed && onPostBox(p, 568)) {
        audio.stopAllEffects();
        audio.playEffect("he will collect all the invitation card and deliver them.mp3");
        audio.playEffect("post box open.mp3");
        postBoxDoor->setTexture(eng::TextureCache::instance().addImage(kDoorOpen));
        // Showing the cards also makes boxClosed false, so the next tap falls through to the
        // branch that takes them out.
        boxBundle->setVisible(true);
        showHint(Hint::MoveCards);
        return;
    }
    // Take the cards out of the box.
    if (boxBundle->boundingBox().containsPoint(p) && boxBundle->isVisible() && onPostBox(p, 483)) {
        stopHint();
        boxBundle->setOpacity(kCardsCarried);
        // The cards leave the box now, but draggedBundle is shown only at the first movement of
        // the finger.
        boxBundle->setVisible(false);
        audio.playEffect("cover pick.mp3");
        return;
    }
    // Close the bag with the cards in it, or pick the closed bag up.
    if (bagBundle->isVisible() && hintHand->getPositionX() == kHandOnBagX * f.X &&
        openBag1->boundingBox().containsPoint(p)) {
        audio.stopAllEffects();
        audio.playEffect("give him the bag back .mp3");
        audio.playEffect("postman bag close.mp3");
        // With bagBundle hidden this branch cannot match twice, even though the hand keeps its x
        // for another half second.
        for (eng::Sprite* s : {openBag1, openBag2, openBag3, bagBundle}) s->setVisible(false);
        bag->setVisible(true);
        showHint(Hint::GiveBagBack);
    } else if (bag->isVisible() && bag->getOpacity() == kAtRest && !bagBundle->isVisible() &&
               !boxBundle->isVisible() && bag->boundingBox().containsPoint(p)) {
        // Only a resting bag: a second finger on the bag being carried to the
        // post box would otherwise send it straight back to the postman.
        audio.playEffect(kBagTap);
        // A resting bag at 816 or 564 was caught further up, so the one that gets here stands at
        // 565, closed and with the cards inside.
        bag->setOpacity(kCarriedToPostman);
        stopHint();
    }
}

// Each block belongs to one carrying mark. On reaching the target it clears the mark, so later
// moves of the same finger no longer drag anything.
void Playarea1_View4::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
    if (done) return;
    const WindowFactors f = WindowFactors::current();
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    if (bag->getOpacity() == kCarriedToPostBox) {
        bag->setPosition(touchPoint);
        // It is enough that the edge of the bag touches this small area; the bag then snaps to its
        // proper place at (564, 273).
        if (bag->boundingBox().intersectsRect(area(481, 240, 10, 10))) {
            audio.stopAllEffects();
            audio.playEffect("open the bag .mp3");
            bag->setOpacity(kAtRest);
            // The x set here is the one that lets the next tap open the bag.
            bag->setPosition(f.at(kBagOnGroundX, kBagOnGroundY));
            bagShadow->setPosition(f.at(564, 222));
            Particle_P1_V4->ResetParticle(false, bag->getPosition(), 0);
            showHint(Hint::OpenBag);
            cheer(1);
        }
    }

    if (boxBundle->getOpacity() == kCardsCarried) {
        draggedBundle->setPosition(touchPoint);
        draggedBundle->setVisible(true);
        // The cards count as dropped within 50 units of their place in the bag. With a factor of
        // 1, a finger at (592, 283) is 30 and 40 units away from (562, 243), which is exactly 50
        // and still accepted.
        if (draggedBundle->getPosition().distance(bagBundle->getPosition()) <= 50 * f.avg()) {
            audio.stopAllEffects();
            audio.playEffect("now close the bag .mp3");
            audio.playEffect("cover put in bag.mp3");
            postBoxDoor->setTexture(eng::TextureCache::instance().addImage(kDoorClosed));
            boxBundle->setOpacity(kAtRest);
            boxBundle->setVisible(false);
            // Marks that the cards are in the bag. While they show there, boxClosed stays false
            // and the post box cannot be opened again.
            bagBundle->setVisible(true);
            Particle_P1_V4->ResetParticle(false, bagBundle->getPosition(), 0);
            draggedBundle->setVisible(false);
            draggedBundle->setPosition(564654, 564564);
            bag->setPosition(f.at(kBagOpenX, kBagOnGroundY));
            showHint(Hint::CloseBag);
            cheer(2);
        }
    }

    if (bag->getOpacity() == kCarriedToPostman) {
        bag->setPosition(touchPoint);
        if (bag->boundingBox().intersectsRect(area(810, 311, 20, 20))) {
            audio.playEffect("post box close.mp3");
            bag->setOpacity(kAtRest);
            stopHint();
            bag->setPosition(f.at(kBagByPostmanX, kBagByPostmanY));
            Particle_P1_V4->ResetParticle(false, bag->getPosition(), 0);
            // Leaves half a second for the particles and the bag in its place before the postman
            // sets off; done is still false until then.
            scheduleOnce(&Playarea1_View4::PostManGoToHome, 0.5f);
        }
    }
}

// Puts back whatever a mark says is being carried and repeats the hint for that step. A carry that
// reached its target has cleared its mark, so nothing is undone in that case.
void Playarea1_View4::letGo() {
    const WindowFactors f = WindowFactors::current();
    if (bag->getOpacity() == kCarriedToPostBox) {
        bag->setOpacity(kAtRest);
        bag->setPosition(f.at(kBagByPostmanX, kBagByPostmanY));
        showHint(Hint::PutBagDown);
    }
    if (boxBundle->getOpacity() == kCardsCarried) {
        boxBundle->setOpacity(kAtRest);
        // The cards lie in the open box again, and the door stays open, so they can be taken out
        // without another tap on it.
        boxBundle->setVisible(true);
        draggedBundle->setPosition(5464, 464);
        showHint(Hint::MoveCards);
    }
    if (bag->getOpacity() == kCarriedToPostman) {
        bag->setOpacity(kAtRest);
        // Back at 565, where the last branch of touchesBegan can pick the bag up once more.
        bag->setPosition(f.at(kBagOpenX, kBagOnGroundY));
        showHint(Hint::GiveBagBack);
    }
}

void Playarea1_View4::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
    // The postman is leaving or has left, so there is nothing to put back and no hint to show.
    if (done) {
        stopHint();
        return;
    }
    letGo();
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void Playarea1_View4::touchesCancelled(const eng::TouchSet& touches) {
    // A finger the system took away puts back what it carried, like a lift.
    if (touches.empty()) return;
    if (done) {
        stopHint();
        return;
    }
    letGo();
}

// Progress is written in PostManGoToHome, so leaving before that does not mark the level as
// finished.
void Playarea1_View4::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}

// Numbered from 1 to 3 like the pictures; any other number gives null.
eng::Sprite* Playarea1_View4::openBagSprite(int i) const {
    switch (i) {
    case 1:
        return openBag1;
    case 2:
        return openBag2;
    case 3:
        return openBag3;
    default:
        return nullptr;
    }
}
