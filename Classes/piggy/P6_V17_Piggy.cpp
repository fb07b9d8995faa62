/*
 * Builds both stages of the scene up front in one layer and lets two counters decide what a tap
 * means. init lays the selection layer over the main view and starts the timed actions; the touch
 * handlers then do the work. pickCount moves the selection from picking to its button, and phase,
 * set by MainViewOn, opens the bank and the coins. A held coin is described by dragKind and
 * dragIndex, which pickUpCoin sets, touchesMoved reads and giveCoin or dropCoin ends. giveCoin
 * updates the counters and then asks Check_LevelDone whether the scene is finished.
 */
#include "Classes/piggy/P6_V17_Piggy.h"

#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/SpriteEffects.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/CallFuncND.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackIn.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/Hide.h"
#include "platform/actions/JumpBy.h"
#include "platform/actions/JumpTo.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionScene.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <cstdint>
#include <cstdio>

// Each init points these two globals at the new scene's helpers, and pickChild, giveCoin and
// Check_LevelDone use the particle one without a null check, so init must have run first.
SettingPanel* Setting7 = nullptr;
ParticleSetup* particle_Piggy = nullptr;

namespace {

// A coordinate far outside the design area of about 1024 by 768. Nodes placed here leave both the
// picture and the reach of the bounding-box touch tests, without being removed from their parent.
constexpr float kParked = 100000;
constexpr float kBlinkInterval = 0.5f;
// At half a second per call, 10000 repeats last about 5000 seconds, roughly 83 minutes.
constexpr unsigned kBlinkRepeats = 10000;
constexpr float kTouchOnTime = 12.0f;
constexpr float kPraiseGate = 2.0f;
// The dragged coin rides this far above the finger, so the child sees it.
constexpr float kCoinLift = 80;

constexpr const char* kTapChild = "Ph17_charactor put tap.mp3";
constexpr const char* kTapButton = "Ph17_tap button.mp3";

struct PortraitRow {
    eng::Vec2 portrait;
    const char* panel;
    eng::Vec2 panelAt;
};
// Portraits 0 and 1 stand on the left, 2 and 3 on the right. The panel picture shows which coin a
// portrait takes, so it must agree with kGoldPortraits and kSilverPortraits below.
constexpr PortraitRow kPortraits[4] = {
    {{78, 590}, "P6_V17_silver-coin-panel.png", {87, 500}},
    {{78, 336}, "P6_V17_gold-coim-panel.png", {83, 247}},
    {{946, 590}, "P6_V17_gold-coim-panel.png", {942, 500}},
    {{946, 336}, "P6_V17_silver-coin-panel.png", {943, 244}},
};
// Which portraits take a coin kind, in the order they are offered it.
constexpr int kGoldPortraits[2] = {1, 2};
constexpr int kSilverPortraits[2] = {0, 3};

// Entry i is the resting place of the picture numbered i + 1, so the order must follow the file
// numbers.
constexpr eng::Vec2 kBankParts[P6_V17_Piggy::kBankPartCount] = {
    {272, 482}, {253, 397}, {299, 344}, {444, 451}, {612, 450}, {728, 399}, {441, 355}, {448, 283},
    {598, 380}, {711, 295}, {549, 281}, {641, 273}, {698, 188}, {477, 192}, {654, 185},
};

// A draw scaled into [0, 1], in single precision.
float unitDraw() { return static_cast<float>(eng::arc4random()) / 4294967296.0f; }

// Swings to 10 degrees, across to -10 and back to 0 in 0.8 seconds. The angles are absolute, so
// the frame ends upright whatever angle it started from.
eng::Action* rockAction() {
    return eng::Sequence::create({eng::EaseBackOut::create(eng::RotateTo::create(0.2, 10)),
                                  eng::EaseBackOut::create(eng::RotateTo::create(0.4, -10)),
                                  eng::EaseBackIn::create(eng::RotateTo::create(0.2, 0))});
}

// Scales to the peak and back to the window's normal scale without end, each way taking half
// seconds. A node that starts at scale 0 grows into view during the first half, which is how both
// completion buttons appear. stopAllActions is needed to end it.
eng::Action* pulse(double half, float peak) {
    const WindowFactors f = WindowFactors::current();
    return eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(half, peak * f.X, peak * f.Y), eng::ScaleTo::create(half, f.X, f.Y)}));
}

// The number travels in the pointer value itself and Vocal casts it back; it must never be
// dereferenced.
void* vocalData(intptr_t which) { return reinterpret_cast<void*>(which); }

} // namespace

// If the layer cannot be created the result is an empty scene rather than null.
eng::Scene* P6_V17_Piggy::scene() {
    eng::Scene* s = eng::Scene::create();
    if (P6_V17_Piggy* layer = create()) s->addChild(layer);
    return s;
}

P6_V17_Piggy* P6_V17_Piggy::create() { return eng::createWith<P6_V17_Piggy>(); }

const char* P6_V17_Piggy::titlePicture(int languageId) {
    static const char* const kTitles[] = {
        "P6_V17_Chinese.png", "P6_V17_French.png",   "P6_V17_German.png", "P6_V17_Spanish.png",
        "P6_V17_Russian.png", "P6_V17_Korian.png",   "P6_V17_Japanese.png", "P6_V17_Dutch.png",
        "P6_V17_Arabic.png",  "P6_V17_Hindi.png",
    };
    // The range test must come before the lookup because the table has just ten entries. Id 3
    // gives the Spanish picture; -1 and 10 give the English one.
    if (languageId < 0 || languageId > 9) return "P6_V17_English.png";
    return kTitles[languageId];
}

// With draws 13 and 5, k is 13 % 6 + 3 = 4 and m is 5 % 6 + 3 = 8, giving {4, 8, 2, 6}. The gold
// portraits, indices 1 and 2, then need 8 + 2 = 10 coins and the silver ones, 0 and 3, need 4 + 6
// = 10. Both sums must stay equal to kCoinCount, or the level could not be completed.
std::array<int, 4> P6_V17_Piggy::targetsFor(uint32_t drawK, uint32_t drawM) {
    const int k = static_cast<int>(drawK % 6) + 3;
    const int m = static_cast<int>(drawM % 6) + 3;
    return {k, m, 10 - m, 10 - k};
}

const char* P6_V17_Piggy::praiseLine(uint32_t draw) {
    static const char* const kLines[5] = {"Ph17_good job.mp3", "Ph17_hooo here it go.mp3",
                                          "Ph17_hooo here it goes.mp3", "Ph17_that's correct.mp3",
                                          "Ph17_very weldone.mp3"};
    return kLines[draw % 5];
}

bool P6_V17_Piggy::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P6_V17_Piggy");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);

    // Moved left so its gear sits at the top left, clear of the portraits.
    Setting7 = SettingPanel::create();
    Setting7->setPosition(-870 * f.X, 0);
    addChild(Setting7, 1000);
    particle_Piggy = ParticleSetup::create();
    addChild(particle_Piggy, 999);

    background = eng::Sprite::create("P6_V17_bg-ipad_main.png");
    background->setPosition(f.at(512, 384));
    background->setScale(f.X, f.Y);
    addChild(background, 1);
    photoFrame = eng::Sprite::create("P6_V17_phot-frame.png");
    photoFrame->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    photoFrame->setPosition(f.at(548, 728));
    photoFrame->setScale(f.X, f.Y);
    addChild(photoFrame, 1);

    // The blink indices count from 1. Boys blink on the half second and girls a quarter second
    // later, so the two rounds alternate and each child's turn comes every 2 seconds. The first
    // call is due at 15 s, long after the children have been created below.
    boyBlinkIndex = 1;
    schedule(&P6_V17_Piggy::char_Boy_Eye_Blink, kBlinkInterval, kBlinkRepeats, 15.0f);
    girlBlinkIndex = 1;
    schedule(&P6_V17_Piggy::char_Girl_Eye_Blink, kBlinkInterval, kBlinkRepeats, 15.25f);

    show_charctor_selection_layer();
    Create_MainView();

    // The pick prompt runs on a fixed clock and does not look at what has been tapped.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(10),
         eng::CallFuncND::create([this](eng::Node* n, void* d) { Vocal(n, d); }, vocalData(1))}));

    nextItem = eng::MenuItemImage::create("Common_complete.png", "Common_complete.png",
                                          [this](eng::Ref* sender) { RightAction(sender); });
    // Scale 0 keeps the level's button out of sight and gives it no area to tap until
    // Check_LevelDone starts its pulse.
    nextItem->setScale(0);
    nextMenu = eng::Menu::create({nextItem});
    nextMenu->setPosition(f.at(180, 693));
    addChild(nextMenu, 1000, kCompleteButtonTag);

    scheduleOnce(&P6_V17_Piggy::Touch_On, kTouchOnTime);
    setTouchEnabled(false);
    return true;
}

// Builds the upper stage as a child layer at z 100, above every main-view node, whose z values end
// at 14. The layer stays at the origin while children are being picked, so their boxes can be
// compared directly with a touch point in this layer's space.
void P6_V17_Piggy::show_charctor_selection_layer() {
    const WindowFactors f = WindowFactors::current();
    selectionLayer = eng::Layer::create();
    addChild(selectionLayer, 100);
    selectionBackground = eng::Sprite::create("P6_V17_bg-ipad.png");
    selectionBackground->setPosition(f.at(512, 384));
    selectionBackground->setScale(f.X, f.Y);
    selectionLayer->addChild(selectionBackground, 1);

    // All children must exist before the walks below, which look them up by index. The stacking
    // comes from zOrder, not from the creation order.
    for (PiggyCast::Child c : PiggyCast::kCreationOrder) {
        children[c] = PiggyCast::createChild(c);
        selectionLayer->addChild(children[c], PiggyCast::zOrder(c));
    }

    const float slotY[kSlotCount] = {674, 529, 384, 239};
    for (int i = 0; i < kSlotCount; ++i) {
        slots[i] = eng::Sprite::create("P6_V17_character-blank.png");
        slots[i]->setScale(f.X, f.Y);
        slots[i]->setPosition(f.at(935, -500));
        selectionLayer->addChild(slots[i], 10);
        // The slots rise from below the screen 0.2 s apart: slot 0 starts at 0.1 s and slot 3 at
        // 0.7 s, landing at 1.7 s.
        slots[i]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.1 + 0.2 * i),
             eng::EaseBackOut::create(eng::MoveTo::create(1, f.at(935, slotY[i])))}));
    }

    // One row per walk: who goes, when, where to, and the method that starts the idle on arrival.
    // The starts are 1.5 s apart and a walk takes 3 s, so two children are usually on the move
    // together.
    const struct {
        PiggyCast::Child who;
        float delay;
        eng::Vec2 end;
        void (P6_V17_Piggy::*arrive)();
    } walks[] = {
        {PiggyCast::Girl2, 0, {117, 294}, &P6_V17_Piggy::Char2_Girl_idle},
        {PiggyCast::Boy4, 1.5f, {607, 494}, &P6_V17_Piggy::Char4_Boy_idle},
        {PiggyCast::Girl1, 3, {655, 138}, &P6_V17_Piggy::Char1_Girl_idle},
        {PiggyCast::Girl3, 4.5f, {411, 500}, &P6_V17_Piggy::Char3_Girl_idle},
        {PiggyCast::Boy3, 6, {441, 79}, &P6_V17_Piggy::Char3_Boy_idle},
        {PiggyCast::Boy2, 7.5f, {772, 299}, &P6_V17_Piggy::Char2_Boy_idle},
        {PiggyCast::Boy1, 9, {242, 400}, &P6_V17_Piggy::Char1_Boy_idle},
        {PiggyCast::Girl4, 10.5f, {201, 109}, &P6_V17_Piggy::Char4_Girl_idle},
    };
    for (const auto& w : walks) {
        // Copied out of the row because the callback runs seconds later, when the local table no
        // longer exists.
        auto arrive = w.arrive;
        children[w.who]->runAction(eng::Sequence::create(
            {eng::DelayTime::create(w.delay), eng::MoveTo::create(3, f.at(w.end.x, w.end.y)),
             eng::CallFunc::create([this, arrive] { (this->*arrive)(); })}));
    }

    title = eng::Sprite::create(titlePicture(LanguageID));
    title->setPosition(f.at(454, 431));
    // Zero width hides the title until the jelly effect opens it at 11.5 s.
    title->setScale(0, f.Y);
    selectionLayer->addChild(title, 50);
    SpriteEffects::BouncingJelly_Square(title, 0.2f, 11.5f);

    // This button belongs to the main layer, not to the selection layer, so moving the selection
    // away does not take it along; touchesBegan parks it separately.
    completeButton = eng::Sprite::create("Common_complete.png");
    completeButton->setScale(0);
    completeButton->setPosition(f.at(186, 699));
    addChild(completeButton, 1000, kCompleteButtonTag);

    scheduleOnce(&P6_V17_Piggy::Touch_On, kTouchOnTime);
}

// Builds the lower stage complete but covered by the selection. The z values do the hiding: coins
// at 12 lie behind the bank pieces at 13, and those behind the whole bank at 14. Portraits and
// panels at 10 stay below the coins, so a dragged coin is drawn over them.
void P6_V17_Piggy::Create_MainView() {
    const WindowFactors f = WindowFactors::current();
    for (int i = 0; i < 4; ++i) {
        // A placeholder face; MainViewOn swaps in the picked one.
        portraits[i] = eng::Sprite::create("P6_V17_character01.png");
        portraits[i]->setScale(f.X, f.Y);
        addChild(portraits[i], 10);
        coinPanels[i] = eng::Sprite::create(kPortraits[i].panel);
        coinPanels[i]->setScale(f.X, f.Y);
        addChild(coinPanels[i], 10);
        const eng::Size panel = coinPanels[i]->getContentSize();
        counterLabels[i] = eng::Label::create("", "P6_V17_cars", 40);
        // The label is a child of its panel, so the position is in the panel's own unscaled size,
        // about 59 percent across and halfway up. A panel 170 wide would put it at x = 100.
        counterLabels[i]->setPosition(panel.width / 1.7f, panel.height / 2);
        coinPanels[i]->addChild(counterLabels[i]);
        portraits[i]->setPosition(f.at(kPortraits[i].portrait.x, kPortraits[i].portrait.y));
        coinPanels[i]->setPosition(f.at(kPortraits[i].panelAt.x, kPortraits[i].panelAt.y));
    }

    // The draws are held in named variables so that k always takes the first; as call arguments
    // their order would be unspecified.
    const uint32_t drawK = eng::arc4random();
    const uint32_t drawM = eng::arc4random();
    targets = targetsFor(drawK, drawM);
    for (int i = 0; i < 4; ++i) {
        char text[16];
        // The untouched counter shows two zeros, for instance "00/4"; after the first coin
        // giveCoin writes "1/4".
        std::snprintf(text, sizeof text, "00/%d", targets[i]);
        counterLabels[i]->setString(text);
    }

    piggyBank = eng::Sprite::create("P6_V17_hipo.png");
    piggyBank->setScale(f.X, f.Y);
    piggyBank->setPosition(f.at(445, 363));
    addChild(piggyBank, 14);

    for (int i = 0; i < kBankPartCount; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "P6_V17_part%d.png", i + 1);
        bankParts[i] = eng::Sprite::create(file);
        bankParts[i]->setScale(f.X, f.Y);
        bankParts[i]->setPosition(f.at(kBankParts[i].x, kBankParts[i].y));
        addChild(bankParts[i], 13);
    }

    for (int i = 0; i < kCoinCount; ++i) {
        for (eng::Sprite** coin : {&goldCoins[i], &silverCoins[i]}) {
            *coin = eng::Sprite::create(coin == &goldCoins[i] ? "P6_V17_gold-coin.png" : "P6_V17_silver-coin.png");
            (*coin)->setScale(f.X, f.Y);
            // Coins start at random points with x from 499 to 690 and y from 270 to 400, around
            // the bank's body.
            const float u = unitDraw();
            const float v = unitDraw();
            (*coin)->setPosition(f.at(499 + 191 * u, 270 + 130 * v));
            addChild(*coin, 12);
        }
    }
}

void P6_V17_Piggy::Vocal(eng::Node*, void* data) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    switch (reinterpret_cast<intptr_t>(data)) {
    case 1:
        audio.playEffect(eng::arc4random() % 2 == 1 ? "Ph17_pick your favorite character.mp3"
                                                    : "Ph17_select your favorite character.mp3");
        break;
    case 2:
        audio.playEffect("Ph17_tap on the pigy bank to break it.mp3");
        break;
    default:
        break;
    }
}

void P6_V17_Piggy::Touch_On(float) { setTouchEnabled(true); }

// These eight are the arrival callbacks of the walks table; each queues the standing idle for one
// child.
void P6_V17_Piggy::Char1_Boy_idle() { PiggyCast::queueIdle(children[PiggyCast::Boy1], "Idle_happy"); }
void P6_V17_Piggy::Char2_Boy_idle() { PiggyCast::queueIdle(children[PiggyCast::Boy2], "Idle_happy"); }
void P6_V17_Piggy::Char3_Boy_idle() { PiggyCast::queueIdle(children[PiggyCast::Boy3], "Idle_happy"); }
void P6_V17_Piggy::Char4_Boy_idle() { PiggyCast::queueIdle(children[PiggyCast::Boy4], "Idle_happy"); }
void P6_V17_Piggy::Char1_Girl_idle() { PiggyCast::queueIdle(children[PiggyCast::Girl1], "Idle_happy"); }
void P6_V17_Piggy::Char2_Girl_idle() { PiggyCast::queueIdle(children[PiggyCast::Girl2], "Idle_happy"); }
void P6_V17_Piggy::Char3_Girl_idle() { PiggyCast::queueIdle(children[PiggyCast::Girl3], "Idle_happy"); }
void P6_V17_Piggy::Char4_Girl_idle() { PiggyCast::queueIdle(children[PiggyCast::Girl4], "Idle_happy"); }

void P6_V17_Piggy::char_Boy_Eye_Blink(float) {
    // boy1 alone blinks out of "Idle" (and idles in it from then on).
    if (boyBlinkIndex == 1) PiggyCast::queueBlink(children[PiggyCast::Boy1], "Idle_Eyeblink", "Idle");
    else PiggyCast::queueBlink(children[PiggyCast::Boy1 + boyBlinkIndex - 1], "Idle_happy_Eyeblink", "Idle_happy");
    // Runs 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 = 1. The lookup above adds the index less one
    // to Boy1, so the four boys must stay consecutive in the enum; the girls' method relies on the
    // same.
    boyBlinkIndex = boyBlinkIndex % 4 + 1;
}

void P6_V17_Piggy::char_Girl_Eye_Blink(float) {
    PiggyCast::queueBlink(children[PiggyCast::Girl1 + girlBlinkIndex - 1], "Idle_happy_Eyeblink", "Idle_happy");
    girlBlinkIndex = girlBlinkIndex % 4 + 1;
}

// ---------------------------------------------------------------- touches

eng::Vec2 P6_V17_Piggy::layerPoint(const eng::TouchSet& touches) const {
    return convertToNodeSpace(touches.front()->getLocation());
}

// Steps through the possible targets in a fixed order, and later steps see what earlier ones
// changed. The fourth pick therefore also wakes the selection button within the same tap.
void P6_V17_Piggy::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = layerPoint(touches);

    // A frame that is still rocking is left alone, so swings never overlap.
    if (photoFrame->boundingBox().containsPoint(touchPoint) && photoFrame->numberOfRunningActions() == 0)
        photoFrame->runAction(rockAction());

    if (phase == 0) {
        if (pickCount <= 3) {
            for (int c = 0; c < PiggyCast::kChildCount; ++c) {
                // Children already picked are passed over, so a tap where two overlap can still
                // reach the one behind. The lowest index wins, and the break limits a tap to one
                // pick.
                if (picked[c] || !children[c]->boundingBox().containsPoint(touchPoint)) continue;
                pickChild(static_cast<PiggyCast::Child>(c));
                break;
            }
        }
        // Moving from 4 to 5 makes the pulse start once. Because the button test is in the else
        // branch, the tap that made the fourth pick cannot also press the button.
        if (pickCount == 4) {
            pickCount = 5;
            completeButton->runAction(pulse(0.5, 1.1f));
        } else if (pickCount == 5 && completeButton->boundingBox().containsPoint(touchPoint)) {
            eng::AudioEngine::instance().playEffect(kTapButton);
            // Any value above 5 closes picking and the button during the half second before
            // MainViewOn sets phase to 1.
            pickCount = 100;
            selectionLayer->setPosition(kParked, kParked);
            scheduleOnce(&P6_V17_Piggy::MainViewOn, 0.5f);
            completeButton->stopAllActions();
            completeButton->setPosition(kParked, kParked);
        }
    }

    if (phase == 1 && piggyBank->boundingBox().containsPoint(touchPoint)) breakBank();
    if (phase == 1) pickUpCoin();
}

// Expects pickCount from 0 to 3, since it indexes both picks and slots with it. The counter goes
// up last, after the slot and the number have been stored under the old value.
void P6_V17_Piggy::pickChild(PiggyCast::Child c) {
    // Three hops of height 20 in one second with no net movement.
    children[c]->runAction(eng::JumpBy::create(1, eng::Vec2(0, 0), 20, 3));
    picked[c] = true;
    eng::AudioEngine::instance().playEffect(kTapChild);

    const int number = PiggyCast::characterNumber(c);
    picks[pickCount] = number;
    char file[32];
    std::snprintf(file, sizeof file, "P6_V17_character0%d.png", number);
    eng::Sprite* slot = slots[pickCount];
    slot->setTexture(eng::TextureCache::instance().addImage(file));
    SpriteEffects::BouncingJelly_Circle(slot, 0.2f, 0);
    particle_Piggy->ResetParticle(false, slot->getPosition(), 0.1f);
    ++pickCount;
}

// Opens the second stage. picks must be full by now: portrait i takes the face from slot i, in the
// order the children were tapped.
void P6_V17_Piggy::MainViewOn(float) {
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.2),
         eng::CallFuncND::create([this](eng::Node* n, void* d) { Vocal(n, d); }, vocalData(2))}));
    phase = 1;
    piggyBank->stopAllActions();
    piggyBank->runAction(pulse(0.3, 1.03f));
    for (int i = 0; i < 4; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "P6_V17_character0%d.png", picks[i]);
        portraits[i]->setTexture(eng::TextureCache::instance().addImage(file));
    }
}

// Setting the position as well as the visibility matters: the touch test looks at the bounding box
// alone, and a hidden bank left in place would be broken again by the next tap there.
void P6_V17_Piggy::breakBank() {
    eng::AudioEngine::instance().playEffect("Ph17_piggy pot break.mp3");
    piggyBank->stopAllActions();
    piggyBank->setVisible(false);
    piggyBank->setPosition(kParked, kParked);

    for (eng::Sprite* part : bankParts) {
        part->stopAllActions();
        const float u = unitDraw();
        // Pieces land well below the screen at x between 50 and 1000, so they drop out of sight in
        // 2 seconds.
        part->runAction(eng::JumpTo::create(2, WindowFactors::current().at(50 + 950 * u, -500), 200, 1));
    }
    for (int i = 0; i < kCoinCount; ++i) {
        for (eng::Sprite* coin : {goldCoins[i], silverCoins[i]}) {
            coin->stopAllActions();
            coin->runAction(eng::JumpTo::create(2, floorPoint(), 100, 2));
        }
    }
}

// Results lie between x 232 and 777 and y 129 and 245, a strip between the two portrait columns
// where a coin can be reached again.
eng::Vec2 P6_V17_Piggy::floorPoint() {
    const float u = unitDraw();
    const float v = unitDraw();
    return WindowFactors::current().at(232 + 545 * u, 129 + 116 * v);
}

// Takes the first coin under the finger, trying gold before silver at each index, and records it
// in dragIndex and dragKind. The coin does not move until the next touchesMoved. True means a drag
// has begun.
bool P6_V17_Piggy::pickUpCoin() {
    // A second finger cannot take a coin while one is held: the first would
    // stay wherever it was let go, possibly off the top of the screen.
    if (dragKind != kNoCoin) return false;
    for (int i = 0; i < kCoinCount; ++i) {
        const struct {
            eng::Sprite* coin;
            bool given;
            DragKind kind;
        } tries[] = {{goldCoins[i], goldGiven[i], kGold}, {silverCoins[i], silverGiven[i], kSilver}};
        for (const auto& t : tries) {
            if (t.given || !t.coin->boundingBox().containsPoint(touchPoint)) continue;
            eng::AudioEngine::instance().playEffect(kTapButton);
            dragIndex = i;
            reorderChild(t.coin, 12);
            dragKind = t.kind;
            return true;
        }
    }
    return false;
}

// Null means no coin is held; touchesMoved and dropCoin rely on that to do nothing.
eng::Sprite* P6_V17_Piggy::draggedCoin() const {
    if (dragKind == kGold) return goldCoins[dragIndex];
    if (dragKind == kSilver) return silverCoins[dragIndex];
    return nullptr;
}

// Delivery happens during the drag, as soon as the coin overlaps a fitting portrait; no release is
// needed.
void P6_V17_Piggy::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = layerPoint(touches);

    if (eng::Sprite* coin = draggedCoin()) {
        coin->setPosition(touchPoint.x, touchPoint.y + kCoinLift * WindowFactors::current().Y);
        const int* offers = dragKind == kGold ? kGoldPortraits : kSilverPortraits;
        for (int n = 0; n < 2; ++n) {
            const int p = offers[n];
            // The coin's own box is tested, not the finger, which is lower by the lift. A full
            // portrait is skipped and the drag simply goes on, so no count can pass its target.
            if (counts[p] == targets[p] || !portraits[p]->boundingBox().intersectsRect(coin->boundingBox())) continue;
            giveCoin(p);
            // giveCoin has ended the drag, so trying a second portrait would hand it a null coin.
            break;
        }
    }
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

// Needs a coin in hand. The coin and its given flag must both be settled before dragKind is
// cleared, because both are looked up through it.
void P6_V17_Piggy::giveCoin(int p) {
    eng::Sprite* coin = draggedCoin();
    (dragKind == kGold ? goldGiven : silverGiven)[dragIndex] = true;

    Appriciation();
    eng::AudioEngine::instance().playEffect("Ph17_coin put tap.mp3");
    // With the drag over, the finger's release finds nothing to drop, and the flight to the
    // portrait is not replaced by a jump to the floor.
    dragKind = kNoCoin;

    eng::Sprite* face = portraits[p];
    particle_Piggy->ResetParticle(false, face->getPosition(), 0.1f);
    SpriteEffects::BouncingJelly_Circle(face, 0.1f, 0);
    ++counts[p];
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d", counts[p], targets[p]);
    counterLabels[p]->setString(text);

    coin->stopAllActions();
    // The coin reaches the face in 0.1 s, then is hidden and parked.
    coin->runAction(eng::Sequence::create({eng::MoveTo::create(0.1, face->getPosition()), eng::Hide::create(),
                                           eng::Place::create(eng::Vec2(kParked, kParked))}));
    Check_LevelDone();
}

// Also runs on releases with no coin held, and then returns at once.
void P6_V17_Piggy::dropCoin() {
    eng::Sprite* coin = draggedCoin();
    if (!coin) return;
    dragKind = kNoCoin;
    coin->stopAllActions();
    coin->runAction(eng::JumpTo::create(0.5, floorPoint(), 100, 1));
}

void P6_V17_Piggy::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = layerPoint(touches);
    dropCoin();
}

void P6_V17_Piggy::touchesCancelled(const eng::TouchSet& touches) {
    // The system took the finger away: the coin must not stay where it was
    // held, which can be above the top of the screen and out of reach.
    if (touches.empty()) return;
    dropCoin();
}

// At most one praise line starts in 2 seconds: coins given at 0 s and 1 s bring one line, and a
// coin at 3 s brings another. Any earlier line still sounding is stopped first.
void P6_V17_Piggy::Appriciation() {
    if (voiceBusy == 1) return;
    voiceBusy = 1;
    scheduleOnce(&P6_V17_Piggy::Reset_Vocal, kPraiseGate);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopEffect(praiseEffect);
    praiseEffect = audio.playEffect(praiseLine(eng::arc4random()));
}

void P6_V17_Piggy::Reset_Vocal(float) { voiceBusy = 0; }

// Called after each delivered coin. Comparing for equality is enough because touchesMoved never
// offers a coin to a full portrait.
void P6_V17_Piggy::Check_LevelDone() {
    for (int i = 0; i < 4; ++i)
        if (counts[i] != targets[i]) return;
    eng::UserSettings& settings = eng::UserSettings::instance();
    // The result is stored before the button shows, so leaving with the back key from here on
    // keeps it.
    settings.setBool("Level_10_Status", true);
    settings.flush();
    setTouchEnabled(false);
    particle_Piggy->ResetParticle(true, WindowFactors::current().at(512, 800), 0.3f);
    nextItem->setScale(0);
    nextItem->runAction(pulse(0.2, 1.1f));
}

// Stops the pulse and lets 0.2 s pass before navigate2 starts the one-second fade.
void P6_V17_Piggy::RightAction(eng::Ref*) {
    eng::AudioEngine::instance().playEffect("V7_next tap button.mp3");
    nextItem->stopAllActions();
    scheduleOnce(&P6_V17_Piggy::navigate2, 0.2f);
}

void P6_V17_Piggy::navigate2(float) {
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1.0, QuintalooLevel::scene()));
}

// Effects are silenced first so that a prompt or praise line does not carry over into the level
// map, which replaces this scene without a fade.
void P6_V17_Piggy::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
