/*
 * Lets the player decorate a cake from a side panel: a category tap opens a column of variants,
 * and a variant tap puts that decoration on the cake through decorations. openCategoryButton locks
 * touch, hides the columns, stores currentCategory and leaves it to Show_Sub_Panel to open the new
 * column shortly after. placeVariant marks the category in placed, and once each category is
 * marked Check_Complete has the progress stored and the button to the level map shown. One-shot
 * timers end the waits: Touch_On ends a touch lock and Reset_Vocal clears voiceBusy, which keeps
 * spoken lines apart. Categories and rows count from 1 in calls and from 0 in the arrays.
 */
#include "Classes/cake/P3_V9_Cake.h"

#include "Classes/cake/CakeNodes.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/SpriteEffects.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionScene.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "platform/skeleton/SkeletonAnimation.h"

SettingPanel* Setting2 = nullptr;
ParticleSetup* particle_P3_V9 = nullptr;

namespace {

using N = CakeNodes;
using D = CakeDecorations;

// Seconds after the start of a spoken line during which no other line may start.
constexpr float kVoiceGate = 2.0f;
// Seconds without touch after a category tap. The new column starts 0.2 s after the tap with 0.2 s
// between rows, so row 5 begins to pop in at 0.2 + 0.8 = 1.0 s, just as touch returns.
constexpr float kCategoryLock = 1.0f;
const float kButtonY[D::kCategoryCount] = {575, 486, 397, 308, 200};
// Gems differ from the other categories only in the top row, 575 against 571.
const float kGemRowY[D::kVariantCount] = {575, 481, 387, 293, 200};
const float kRowY[D::kVariantCount] = {571, 481, 387, 293, 200};

// The candles' squash: they rest at 0.8 of their height.
eng::Action* candleSquash(float delay) {
    const WindowFactors f = WindowFactors::current();
    // The targets are absolute scales, so the same squash works for a candle growing from nothing
    // and for one already resting. It settles 0.3 s after the delay.
    return eng::Sequence::create({eng::DelayTime::create(delay), eng::ScaleTo::create(0.1, 1.2f * f.X, 0.9f * f.Y),
                                  eng::ScaleTo::create(0.1, 0.85f * f.X, 1.0f * f.Y),
                                  eng::ScaleTo::create(0.1, 1.0f * f.X, 0.8f * f.Y)});
}

} // namespace

eng::Scene* P3_V9_Cake::scene() {
    eng::Scene* s = eng::Scene::create();
    if (P3_V9_Cake* layer = create()) s->addChild(layer);
    return s;
}

P3_V9_Cake* P3_V9_Cake::create() { return eng::createWith<P3_V9_Cake>(); }

// Maps any random draw to a valid line. A draw of 13 gives gems[13 % 9 = 4], the super nice line,
// but others[13 & 7 = 5], the tasty line. The mask equals a remainder only because that list has 8
// entries, a power of two; another length would need the % form.
const char* P3_V9_Cake::praiseLine(int category, uint32_t draw) {
    static const char* const gems[9] = {
        "ph3_aww some more garnuishing.mp3", "ph3_i love the chocolate pieces.mp3",
        "ph3_i love this garnuishing.mp3",   "ph3_it looks so yummy.mp3",
        "ph3_super nice.mp3",                "ph3_that's gonna be tasty.mp3",
        "ph3_that's my favorite iceing.mp3", "ph3_very impressive.mp3",
        "ph3_very sweet.mp3",
    };
    static const char* const others[8] = {
        "ph3_aww some more garnuishing.mp3", "ph3_very sweet.mp3",
        "ph3_i love this garnuishing.mp3",   "ph3_it looks so yummy.mp3",
        "ph3_super nice.mp3",                "ph3_that's gonna be tasty.mp3",
        "ph3_that's my favorite iceing.mp3", "ph3_very impressive.mp3",
    };
    return category == D::kGems ? gems[draw % 9] : others[draw & 7];
}

bool P3_V9_Cake::init() {
    if (!Layer::init()) return false;

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P3_V9_Cake");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);

    // Has to be set before Create_Panel, which numbers its sprites from here.
    nextTag = kFirstPanelTag;
    Setting2 = SettingPanel::create();
    addChild(Setting2, 1000);
    particle_P3_V9 = ParticleSetup::create();
    addChild(particle_P3_V9, 999);

    // No column is open yet, so the first tap on any category button counts as a change.
    currentCategory = -1;
    for (int& p : placed) p = 0;
    completed = 0;

    scenery.build(this, {361, 417}, {918, 417});
    boy = CakeKitchen::lookingChild(this, "Boy-1-Run.json", "Boy-1-Run.atlas", {375, 220}, 1.0f);
    girl = CakeKitchen::lookingChild(this, "Girl-1_Run View.json", "Girl-1_Run View.atlas", {931, 210}, 1.0f);

    cakeStand = N::sprite(this, "P3_V9_cake_stand.png", {642, 153}, N::kBottomCentre, 10, 1, 0);
    standCake = N::sprite(this, "P3_V9_Stand_Cake.png", {644, 305}, N::kBottomCentre, 10, 1, 0);

    Create_Panel();

    nextItem = eng::MenuItemImage::create("Common_complete.png", "Common_complete.png",
                                          [this](eng::Ref* sender) { RightAction(sender); });
    nextItem->setScale(0);
    nextMenu = eng::Menu::create({nextItem});
    nextMenu->setPosition(N::at(847, 693));
    addChild(nextMenu, 1000, kCompleteTag);

    // Both timers fire at 0.2 s. Entry_Effects turns touch on 1.8 s later, so the player can act
    // from 2.0 s.
    scheduleOnce(&P3_V9_Cake::Entry_Effects, 0.2f);
    scheduleOnce(&P3_V9_Cake::First_Sound, 0.2f);
    schedule(&P3_V9_Cake::char_Boy_1_Eye_Blink, 2.0f);
    schedule(&P3_V9_Cake::char_Girl_1_Eye_Blink, 3.0f);
    setTouchEnabled(false);
    return true;
}

// Tags run on in creation order: the two panels, the category buttons, then the variants row by
// row. Variant c of row r thus gets kFirstPanelTag + 2 + kCategoryCount * r + (c - 1), although
// items is indexed by category first.
void P3_V9_Cake::Create_Panel() {
    categoryPanel = N::sprite(this, "P3_V9_Panel-side.png", {80, 429}, N::kCentre, 15, 1, 0);
    categoryPanel->setTag(nextTag++);
    itemPanel = N::sprite(this, "P3_V9_Panel-side.png", {222, 429}, N::kCentre, 15, 1, 0);
    itemPanel->setTag(nextTag++);
    for (int c = 1; c <= kCategoryCount; ++c) {
        // A category's button shows the picture of its first variant.
        eng::Sprite* b = N::sprite(this, D::panelPicture(c, 1).c_str(), {80, kButtonY[c - 1]}, N::kBottomCentre, 16,
                                   1, 0);
        b->setTag(nextTag++);
        categoryButtons[c - 1] = b;
    }
    for (int r = 1; r <= kVariantCount; ++r) {
        for (int c = 1; c <= kCategoryCount; ++c) {
            const float y = c == D::kGems ? kGemRowY[r - 1] : kRowY[r - 1];
            eng::Sprite* v = N::sprite(this, D::panelPicture(c, r).c_str(), {222, y}, N::kBottomCentre, 15, 1, 0);
            v->setTag(nextTag++);
            items[c - 1][r - 1] = v;
        }
    }
    decorations.create(this);
}

void P3_V9_Cake::Entry_Effects(float) {
    scenery.Pop_In_Balloons();
    // The delays build the scene up in order: panel at 0.6 s, buttons from 0.8 s in steps of 0.1
    // s, stand at 1.4 s and cake at 1.6 s. Touch follows at 1.8 s, after the last pop-in has
    // begun.
    SpriteEffects::BouncingJelly_Square(categoryPanel, 0.1f, 0.6f);
    for (int c = 0; c < kCategoryCount; ++c)
        SpriteEffects::BouncingJelly_Square(categoryButtons[c], 0.1f, 0.8f + 0.1f * c);
    SpriteEffects::BouncingJelly_Square(cakeStand, 0.1f, 1.4f);
    SpriteEffects::BouncingJelly_Square(standCake, 0.1f, 1.6f);
    scheduleOnce(&P3_V9_Cake::Touch_On, 1.8f);
}

void P3_V9_Cake::First_Sound(float) {
    if (voiceBusy) return;
    // Shares its gate with praise, so the opening line holds back praise for 2 s as well.
    voiceBusy = 1;
    scheduleOnce(&P3_V9_Cake::Reset_Vocal, kVoiceGate);
    eng::AudioEngine::instance().playEffect("ph3_let's decorate the cake .mp3");
}

void P3_V9_Cake::Touch_On(float) { setTouchEnabled(true); }

void P3_V9_Cake::Reset_Vocal(float) { voiceBusy = 0; }

// Candles need their own effect because they rest at a different height from the other
// decorations.
void P3_V9_Cake::popIn(int category, eng::Sprite* s, float delay) {
    if (category == D::kCandles)
        s->runAction(candleSquash(delay));
    else
        SpriteEffects::BouncingJelly_Square(s, 0.1f, delay);
}

void P3_V9_Cake::Show_Sub_Panel(float) {
    const WindowFactors f = WindowFactors::current();
    // The column's background pops in on the first category tap only.
    if (itemPanel->getScaleY() < f.Y) {
        itemPanel->stopAllActions();
        SpriteEffects::BouncingJelly_Square(itemPanel, 0.1f, 0);
    }
    // currentCategory starts at -1 and is used as an index below, so anything out of range ends
    // here.
    if (currentCategory < 1 || currentCategory > kCategoryCount) return;
    for (int r = 1; r <= kVariantCount; ++r) {
        eng::Sprite* v = items[currentCategory - 1][r - 1];
        // The shrink from Hide_All_Sub_Panels also lasts 0.2 s and may not be finished; left
        // running, it could pull the variant back to 0.
        v->stopAllActions();
        popIn(currentCategory, v, 0.2f * (r - 1));
    }
}

void P3_V9_Cake::Hide_All_Sub_Panels() {
    for (auto& column : items) {
        for (eng::Sprite* v : column) {
            // Also drops pop-ins still waiting on their delay, which would otherwise make a row of
            // the old column grow again after it was hidden.
            v->stopAllActions();
            v->runAction(eng::ScaleTo::create(0.2, 0));
        }
    }
}

// Expects a category from 1 to kCategoryCount; the index below is not checked.
void P3_V9_Cake::openCategoryButton(int category) {
    const WindowFactors f = WindowFactors::current();
    eng::AudioEngine::instance().playEffect("v9_garnish tap.mp3");
    for (eng::Sprite* b : categoryButtons) {
        // The button opened before may be stopped in the middle of its pulse, so each one is set
        // back to its resting scale.
        b->stopAllActions();
        b->setScale(f.X, f.Y);
    }
    eng::Sprite* b = categoryButtons[category - 1];
    b->stopAllActions();
    SpriteEffects::BouncingJelly_Square(b, 0.1f, 0);
    // Marks the open category with an endless pulse of 0.1 + 1 + 1 = 2.1 s a round, until the next
    // category tap stops it.
    b->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(0.1), eng::ScaleTo::create(1, 1.1f * f.X, 1.1f * f.Y),
         eng::ScaleTo::create(1, f.X, f.Y)})));
    setTouchEnabled(false);
    // While touch is off the old column can shrink without being hit, and no second category tap
    // can cut in.
    scheduleOnce(&P3_V9_Cake::Touch_On, kCategoryLock);
    Hide_All_Sub_Panels();
    // Must be set before Show_Sub_Panel fires, since that reads the category from here and not
    // from an argument.
    currentCategory = category;
    scheduleOnce(&P3_V9_Cake::Show_Sub_Panel, 0.2f);
}

void P3_V9_Cake::praise(int category) {
    // A line that comes too early is dropped, not queued; the decoration itself is still placed.
    if (voiceBusy) return;
    voiceBusy = 1;
    scheduleOnce(&P3_V9_Cake::Reset_Vocal, kVoiceGate);
    eng::AudioEngine::instance().playEffect(praiseLine(category, eng::arc4random()));
}

void P3_V9_Cake::placeVariant(int category, int row) {
    eng::AudioEngine::instance().playEffect("v9_garnish put tap.mp3");
    eng::Sprite* v = items[category - 1][row - 1];
    if (category == D::kCandles)
        v->runAction(candleSquash(0));
    else
        SpriteEffects::BouncingJelly_Circle(v, 0.1f, 0);
    praise(category);
    decorations.place(category, row);
    // Placing another variant of the same category leaves this at 1, so only the number of
    // different categories counts towards completion.
    placed[category - 1] = 1;
    Check_Complete();
}

void P3_V9_Cake::Check_Complete() {
    // The particles play for each placement, before the completion test and also after the cake is
    // complete.
    particle_P3_V9->ResetParticle(false, eng::Vec2(641, 482), 0);
    for (int p : placed)
        if (p != 1) return;
    if (completed) return;
    // Latched so that Next_btn_On runs once, while the player may go on changing decorations.
    completed = 1;
    Next_btn_On();
}

void P3_V9_Cake::Next_btn_On() {
    const WindowFactors f = WindowFactors::current();
    eng::ParticleSystem* burst = eng::ParticleSystem::create("Full_ParticleOnce.plist");
    burst->setScale(1.0f);
    burst->setPosition(N::at(512, 384));
    addChild(burst, 100);
    eng::UserSettings& settings = eng::UserSettings::instance();
    settings.setBool("Level_6_Status", true);
    // Written out as soon as the cake is complete, so leaving by the back key instead of the
    // button keeps the progress.
    settings.flush();
    nextItem->runAction(N::pulse(1.1f * f.avg(), 1.1f * f.avg(), f.avg(), f.avg(), 0.2f));
}

void P3_V9_Cake::RightAction(eng::Ref*) {
    eng::AudioEngine::instance().playEffect("V7_next tap button.mp3");
    // Freezes the button at its current size while the one-second fade runs.
    nextItem->stopAllActions();
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1.0, QuintalooLevel::scene()));
}

void P3_V9_Cake::char_Boy_1_Eye_Blink(float) { CakeKitchen::queueBlink(boy); }

// Queued behind whatever track 0 is playing and not looped, so each timer tick adds one blink.
void P3_V9_Cake::char_Girl_1_Eye_Blink(float) { girl->addAnimation(0, "seting_look_eyeblink", false); }

eng::Sprite* P3_V9_Cake::categoryButton(int category) const {
    return category >= 1 && category <= kCategoryCount ? categoryButtons[category - 1] : nullptr;
}

// Returns null for a category or row outside its range, so callers can probe without checking
// first.
eng::Sprite* P3_V9_Cake::variant(int category, int row) const {
    if (category < 1 || category > kCategoryCount || row < 1 || row > kVariantCount) return nullptr;
    return items[category - 1][row - 1];
}

bool P3_V9_Cake::isPlaced(int category) const {
    return category >= 1 && category <= kCategoryCount && placed[category - 1] == 1;
}

// Reads the first touch directly; callers must have ruled out an empty set.
void P3_V9_Cake::recordTouch(const eng::TouchSet& touches) {
    touchPoint = convertToNodeSpace(touches.front()->getLocation());
}

void P3_V9_Cake::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouch(touches);
    for (int c = 1; c <= kCategoryCount; ++c) {
        // The open category is skipped, so tapping its button again neither restarts the column
        // nor locks touch. Buttons are tested before variants, and the first hit ends the search.
        if (c != currentCategory && categoryButtons[c - 1]->boundingBox().containsPoint(touchPoint)) {
            openCategoryButton(c);
            return;
        }
    }
    // Only the open column has a size, so only its variants can be hit.
    for (int r = 1; r <= kVariantCount; ++r) {
        for (int c = 1; c <= kCategoryCount; ++c) {
            if (items[c - 1][r - 1]->boundingBox().containsPoint(touchPoint)) {
                placeVariant(c, r);
                return;
            }
        }
    }
}

// Dragging has no effect on the cake, since variants are placed on the press; the point is only
// recorded and logged.
void P3_V9_Cake::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouch(touches);
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void P3_V9_Cake::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    recordTouch(touches);
}

void P3_V9_Cake::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
