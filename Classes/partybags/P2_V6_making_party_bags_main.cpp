/*
 * Builds the scene in init and then lets three sources drive it: timers, the item callbacks of the
 * two lists, and the touch handlers. A callback adds a sticker or takes a toy, and later move
 * events carry it. A toy goes into the bag during a move, as soon as it meets the drop zone, while
 * a lift before that returns it to its list. The delete and completion buttons are plain sprites,
 * so touchesBegan tests their boxes itself. The values stage, completeShown and deleteMode decide
 * what a tap or drop does, and the handlers use the sprites and lists without null checks, so init
 * has to create them first.
 */
#include "Classes/partybags/P2_V6_making_party_bags_main.h"

#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/HeldTouches.h"
#include "Classes/core/SpriteEffects.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/partybags/BagItemList.h"
#include "Classes/partybags/BagSticker.h"
#include "Classes/partybags/P2_V6_making_chooes_bag.h"
#include "Classes/partybags/VoiceDraw.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackInOut.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/EaseBounceInOut.h"
#include "platform/actions/EaseElasticInOut.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionScene.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "platform/touch/Touch.h"

#include <cstdio>

SettingPanel* Setting15 = nullptr;

namespace {

constexpr const char* kClick = "other button.mp3";
constexpr const char* kSeparator = "============================================";
constexpr const char* kStarBurst = "ForestGreen_Star_Explosion_Particle.plist";
// One x for each counter sprite, 70 apart: 331 + 5 * 70 = 681. The index is the place number that
// toys.drop() returns, so the counters fill from left to right.
constexpr float kCounterX[BagToyBox::kPlaceCount] = {331, 401, 471, 541, 611, 681};
const eng::Vec2 kCompleteIn(180, 700);
const eng::Vec2 kCompleteOut(-250, 700);
const eng::Vec2 kDeleteButtonHome(780, 243);
const eng::Vec2 kDropRingHome(511, 560);
// Opacity of a list item while its toy is out of the list; giveToyBack restores 255.
constexpr uint8_t kDimmed = 150;

// Shrinks to 0.9 and returns to 1.0 in 0.3 s altogether. The end value is absolute, so it suits
// items whose resting scale is 1.
void pressPulse(eng::Node* item) {
    item->runAction(eng::Sequence::create({eng::ScaleTo::create(0.15, 0.9f), eng::ScaleTo::create(0.15, 1.0f)}));
}

// Shows another picture on the sprite. Only the texture changes: the sprite
// keeps its frame (texture rectangle and content size), as in every other
// level, so the new picture is read through the old one's rectangle; the
// pictures swapped here are made to one size.
void showPicture(eng::Sprite* sprite, const char* file) {
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(file);
    sprite->setTexture(texture);
}

// The parent keeps the particle system as its child. Callers store the returned pointer only to
// know the latest burst, so an earlier one plays on after the pointer moves to the next.
eng::ParticleSystem* burst(eng::Node* parent, const char* file, eng::Vec2 at, int z) {
    eng::ParticleSystem* p = eng::ParticleSystem::create(file);
    p->setScale(1);
    p->setPosition(at);
    parent->addChild(p, z);
    return p;
}

} // namespace

eng::Scene* P2_V6_making_party_bags_main::scene() {
    eng::Scene* s = eng::Scene::create();
    // When create fails the caller still gets a scene, only without a layer in it.
    if (P2_V6_making_party_bags_main* layer = create()) s->addChild(layer);
    return s;
}

P2_V6_making_party_bags_main* P2_V6_making_party_bags_main::create() {
    return eng::createWith<P2_V6_making_party_bags_main>();
}

bool P2_V6_making_party_bags_main::init() {
    if (!Layer::init()) return false;

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P2_V6_making_party_bags_main");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);

    Setting15 = SettingPanel::create();
    addChild(Setting15, 1000);
    // The side panel takes the right edge, so the settings go to the left.
    Setting15->setPosition(-870, 0);

    isDraggbleMenu = true;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    background = eng::Sprite::create("P2_V6_imagesbg-ipad.png");
    background->setPosition(512, 384);
    addChild(background, 1);

    Create_PlayArea();
    // Has to come before Entry_Effects, which animates the tv and the table made here.
    BG_Objects();
    Entry_Effects();
    Create_ScrollView();

    deleteButton = eng::Sprite::create("P2_V6_images_delete-button.png");
    // Far off screen, so its box cannot meet a touch. The first sticker moves it to
    // kDeleteButtonHome.
    deleteButton->setPosition(78000, 243);
    deleteButton->setScale(0);
    deleteButton->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.8), eng::EaseBackOut::create(eng::ScaleTo::create(0.3, 1.0f))}));
    addChild(deleteButton, 50);
    // 1 means delete mode is off and 2 means it is on; switchDeleteMode acts on these two values
    // only.
    deleteMode = 1;

    dropIndicator = eng::Sprite::create("round_ Indication.png");
    dropIndicator->setPosition(kDropRingHome);
    dropIndicator->setScale(1);
    dropIndicator->setColor(eng::Color3B{255, 0, 0});
    // Made visible by the first toy press and not hidden again afterwards. From then on it is put
    // away by moving it far off screen, and dragToy brings it home.
    dropIndicator->setVisible(false);
    addChild(dropIndicator, 20);
    pulse(dropIndicator, 0.8f, 0.5f);

    // The touch handlers dereference this list without a check, so it must exist before the first
    // touch arrives.
    touches = eng::RefArray::create();

    queueVoice(1, 1.0f);
    return true;
}

void P2_V6_making_party_bags_main::Create_PlayArea() {
    // Walks over the addresses of the two members, so comparing the address tells which half is
    // being made. Both halves share one start point, delay and easing, which keeps them aligned as
    // they drop in, while z 1 and z 20 leave room for the toys between them.
    for (eng::Sprite** half : {&bagBack, &bagFront}) {
        char file[48];
        std::snprintf(file, sizeof file, half == &bagBack ? "P2_V6_images_bags0%d-back.png"
                                                          : "P2_V6_images_bags0%d-front.png",
                      check_bag);
        eng::Sprite* s = eng::Sprite::create(file);
        s->setPosition(512, 1000);
        addChild(s, half == &bagBack ? 1 : 20);
        s->runAction(eng::Sequence::create(
            {eng::DelayTime::create(1.0),
             eng::EaseElasticInOut::create(eng::MoveTo::create(1.0, eng::Vec2(512, 384)), 0.3f)}));
        *half = s;
    }
}

void P2_V6_making_party_bags_main::BG_Objects() {
    tv = eng::Sprite::create("P2_V6_imagestv.png");
    // Anchored at the bottom edge, so the tv grows upwards from y 67 when its height opens from 0.
    tv->setAnchorPoint(eng::Vec2(0.5f, 0));
    tv->setPosition(56, 67);
    tv->setScale(1, 0);
    addChild(tv, 11);

    table = eng::Sprite::create("P2_V6_images_table.png");
    table->setPosition(480, 133);
    table->setScale(1, 0);
    addChild(table, 5);

    scheduleOnce(&P2_V6_making_party_bags_main::Entry_Effects, 0.2f);
}

void P2_V6_making_party_bags_main::Entry_Effects(float) {
    SpriteEffects::BouncingJelly_Square(tv, 0.1f, 0.8f);
    SpriteEffects::BouncingJelly_Square(table, 0.1f, 0.8f);
    scheduleOnce(&P2_V6_making_party_bags_main::Touch_On, 4.0f);
}

void P2_V6_making_party_bags_main::Create_ScrollView() {
    listPanel = eng::Sprite::create("P2_V6_images_main_panel.png");
    listPanel->setPosition(929, 386);
    addChild(listPanel, 26);

    BagItemList::Spec stickerSpec;
    stickerSpec.position = eng::Vec2(820, 155);
    // The height is count times spacing: 28 * 150 = 4200. A change to kStickerCount or to the
    // spacing needs a new height here.
    stickerSpec.contentSize = eng::Size(170, 4200);
    stickerSpec.count = kStickerCount;
    stickerSpec.picture = "P2_V6_images_panel_obj-%d.png";
    // Added to the item number to form its tag; sticker_TouchMethod subtracts the same base to get
    // the number back.
    stickerSpec.tagBase = kStickerItemTagBase;
    stickerSpec.spacing = 150;
    stickerList = BagItemList::create(stickerSpec, [this](eng::Ref* sender) { sticker_TouchMethod(sender); });
    // Stays off until Touch_On runs, after the entry animations.
    stickerList->setScrolling(false);
    addChild(stickerList, 26);

    BagItemList::Spec toySpec;
    // Waits beyond the right edge. endStickerStage exchanges the x positions of the two lists, 820
    // and 1300.
    toySpec.position = eng::Vec2(1300, 155);
    toySpec.contentSize = eng::Size(170, 2660);
    toySpec.count = kToyCount;
    toySpec.picture = "P2_V6_images_panel_toy-%d.png";
    toySpec.tagBase = kToyItemTagBase;
    toySpec.spacing = 180;
    toyList = BagItemList::create(toySpec, [this](eng::Ref* sender) { frame_TouchMethod(sender); });
    toyList->setScrolling(true);
    addChild(toyList, 26);

    completeButton = eng::Sprite::create("Common_complete.png");
    completeButton->setPosition(kCompleteOut);
    addChild(completeButton, 50);

    for (int i = 0; i < BagToyBox::kPlaceCount; ++i) {
        eng::Sprite* s = eng::Sprite::create("P2_V6_imagescount-question.png");
        // The counters start below the screen and rise to y 122 when the toy stage begins.
        s->setPosition(kCounterX[i], -250);
        addChild(s, 30);
        countSprites[i] = s;
    }
}

void P2_V6_making_party_bags_main::Touch_On(float) {
    stickerList->setScrolling(true);
    stickerList->setVisible(true);
    // A child quick enough to finish before this first runs keeps touch off.
    if (stage < 2) setTouchEnabled(true);
}

// Index 2 has no line and falls to null, which vocal_main skips. Praise is drawn with pick(5, 7),
// normally 5 to 11, but the draw can also give 5 + 7 = 12, so case 12 is reachable and has to
// stay.
const char* P2_V6_making_party_bags_main::voiceLineFor(int index) {
    switch (index) {
    case 1: return "let's put on some stickers on the bag.mp3";
    case 3: return "let's put some gifts in it.mp3";
    case 4: return "aha the party bag is ready.mp3";
    case 5: return "aww they will love it.mp3";
    case 6: return "this sticker is awesome.mp3";
    case 7: return "hey i love that 1.mp3";
    case 8: return "it's terrific.mp3";
    case 9: return "cure toys aren't they.mp3";
    case 10: return "very nice.mp3";
    case 11: return "that's my favorite color.mp3";
    case 12: return "super cool.mp3";
    default: return nullptr;
    }
}

void P2_V6_making_party_bags_main::vocal_main(float) {
    const char* line = voiceLineFor(voiceIndex);
    if (!line) return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Cuts off whatever is still sounding, so two voice lines do not overlap. It has to come
    // before playEffect, or it would silence the new line too.
    audio.stopAllEffects();
    audio.playEffect(line);
}

void P2_V6_making_party_bags_main::queueVoice(int index, float delay) {
    // Stored at once although the line plays later, so a second call within the delay replaces the
    // first line instead of adding to it.
    voiceIndex = index;
    // A pending one-shot would keep its old time; the newest line is due now.
    unschedule(&P2_V6_making_party_bags_main::vocal_main);
    scheduleOnce(&P2_V6_making_party_bags_main::vocal_main, delay);
}

void P2_V6_making_party_bags_main::redirect_main(float) {
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1.0, QuintalooLevel::scene()));
}

// One full cycle takes twice `seconds`, so 0.5 gives a beat of 1 s. It runs until stopAllActions,
// which can catch the sprite at a scale between `to` and 1; code that wants it at rest must set
// the scale afterwards.
void P2_V6_making_party_bags_main::pulse(eng::Sprite* sprite, float to, float seconds) {
    sprite->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(seconds, to), eng::ScaleTo::create(seconds, 1.0f)})));
}

// ---------------------------------------------------------------- stages

void P2_V6_making_party_bags_main::completionTap() {
    eng::AudioEngine::instance().playEffect("true button tap.mp3");
    // The else is needed: endStickerStage sets stage to 1, so with two separate tests a single tap
    // would end both stages.
    if (stage == 0) endStickerStage();
    else if (stage == 1) endToyStage();
}

void P2_V6_making_party_bags_main::endStickerStage() {
    celebration = burst(this, kStarBurst, eng::Vec2(512, 384), 30);

    toyList->setPosition(820, 155);
    stickerList->setPosition(1300, 155);
    toyList->flyIn();

    // completeShown keeps its value 1 while the button is away. dropToy looks for that 1 to bring
    // the button back with the first toy.
    completeButton->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(0.5, kCompleteOut)));
    // Moves relative to the present place: from home, 780 + 350 = 1130, past the right edge.
    deleteButton->runAction(eng::EaseBackInOut::create(
        eng::MoveTo::create(0.5, deleteButton->getPosition() + eng::Vec2(350, 0))));

    queueVoice(3, 0.5f);
    // From here on touchesBegan selects no sticker, so the decorated bag stays as it is while toys
    // are dragged over it.
    stickersLocked = true;

    for (int i = 0; i < BagToyBox::kPlaceCount; ++i) {
        countSprites[i]->stopAllActions();
        countSprites[i]->runAction(
            eng::EaseBounceInOut::create(eng::MoveTo::create(0.5, eng::Vec2(kCounterX[i], 122))));
    }
    stage = 1;
}

void P2_V6_making_party_bags_main::endToyStage() {
    eng::UserSettings& settings = eng::UserSettings::instance();
    // Written and flushed before the celebration, so the progress does not depend on the child
    // waiting for the scene change.
    settings.setBool(kProgressKey, true);
    settings.flush();

    celebration = burst(this, "Complete_Particle.plist", eng::Vec2(512, 750), 30);
    queueVoice(4, 0.5f);
    eng::AudioEngine::instance().playEffect("Particle.mp3");

    completeButton->stopAllActions();
    pulse(completeButton, 0.9f, 0.2f);

    stickerList->setScrolling(false);
    toyList->setScrolling(false);
    stickerList->setItemsEnabled(false);
    toyList->setItemsEnabled(false);
    // The layer's own touches and the list items are switched off separately. Together they keep
    // further taps from acting during the second before redirect_main.
    setTouchEnabled(false);

    scheduleOnce(&P2_V6_making_party_bags_main::redirect_main, 1.0f);
    stage = 2;
}

// ---------------------------------------------------------------- stickers

void P2_V6_making_party_bags_main::sticker_TouchMethod(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    eng::AudioEngine::instance().playEffect("sticker put tap.mp3");
    // Repeated for every sticker, because the button may be parked off screen, either from set-up
    // or after the last sticker was deleted.
    deleteButton->setPosition(kDeleteButtonHome);
    queueVoice(VoiceDraw::pick(5, 7), 0.5f);

    // Tag 3005 gives sticker 5.
    const int n = item->getTag() - kStickerItemTagBase;
    pressPulse(item);
    stickers.add(this, n);

    // Adding a sticker ends delete mode, which also returns the completion button to scale 1
    // before it may slide in below.
    leaveDeleteMode();
    // completeShown goes from 0 to 1 here and from 1 to 2 in dropToy. Each slide-in therefore
    // starts once, and later stickers do not restart it.
    if (completeShown == 0) {
        completeButton->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(0.5, kCompleteIn)));
        completeShown = 1;
    }
}

void P2_V6_making_party_bags_main::leaveDeleteMode() {
    HideCloseButton();
    // The endless pulse must stop before the scale is set, or its next step would change the scale
    // again.
    deleteButton->stopAllActions();
    deleteButton->setScale(1);
    completeButton->setScale(1);
    deleteMode = 1;
}

void P2_V6_making_party_bags_main::switchDeleteMode() {
    eng::AudioEngine::instance().playEffect(kClick);
    if (deleteMode == 1) {
        deleteMode = 2;
        ShowCloseButton();
        deleteButton->stopAllActions();
        pulse(deleteButton, 0.8f, 0.5f);
        // Hidden at scale 0, so no tap can end the stage while deleting.
        completeButton->setScale(0);
    } else if (deleteMode == 2) {
        leaveDeleteMode();
    }
}

void P2_V6_making_party_bags_main::ShowCloseButton() { stickers.setCloseButtonsShown(true); }

void P2_V6_making_party_bags_main::HideCloseButton() { stickers.setCloseButtonsShown(false); }

// ---------------------------------------------------------------- toys

void P2_V6_making_party_bags_main::frame_TouchMethod(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    dropIndicator->setVisible(true);
    eng::AudioEngine::instance().playEffect("toy tap.mp3");
    queueVoice(VoiceDraw::pick(5, 7), 0.5f);

    const int n = item->getTag() - kToyItemTagBase;
    pressPulse(item);
    // Only takes the toy. The dragging is done by touchesMoved, which calls dragToy while a toy is
    // in hand.
    toys.take(this, n);
}

// Runs on every move event while a toy is in hand, so its steps must bear repeating.
void P2_V6_making_party_bags_main::dragToy() {
    dropIndicator->setPosition(kDropRingHome);
    toys.follow(touchPoint);
    // Keeps the list from scrolling under the finger that carries the toy. dropToy or giveToyBack
    // turns scrolling on again.
    toyList->setScrolling(false);
    if (eng::MenuItemImage* item = toyList->item(toys.number())) {
        item->stopAllActions();
        item->setOpacity(kDimmed);
        // Stops the same toy from being taken twice. After a successful drop the item stays dimmed
        // and disabled; only giveToyBack enables it again.
        item->setEnabled(false);
    }
    // The drop happens while the finger is still down, with no lift needed.
    if (toys.meetsZone()) dropToy();
}

void P2_V6_making_party_bags_main::dropToy() {
    dropIndicator->setPosition(1000000, 100000);
    // A negative place means that nothing went into the bag, so no burst, counter or sound
    // follows.
    const int place = toys.drop();
    if (place < 0) return;

    celebration = burst(this, kStarBurst, BagToyBox::particlePlace(place), 20);
    char file[48];
    std::snprintf(file, sizeof file, "P2_V6_imagescount-toy%d.png", toys.number());
    // The counter of the place just filled changes to the toy's own picture. With toy 7 in place
    // 2, the third counter shows count-toy7.
    showPicture(countSprites[place], file);
    eng::AudioEngine::instance().playEffect("toy put in bag tap.mp3");

    if (place == 0 && completeShown == 1) {
        completeButton->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(0.5, kCompleteIn)));
        completeShown = 2;
    }
    // With six places, 0 to 4 leave room for another toy and the list scrolls again; place 5 is
    // the last and goes on to the closing steps.
    if (place < BagToyBox::kPlaceCount - 1) {
        toyList->setScrolling(true);
        return;
    }
    // The bag is full: the lists leave and the button asks for the tap.
    stickerList->setScrolling(false);
    toyList->setScrolling(false);
    completeButton->stopAllActions();
    pulse(completeButton, 0.9f, 0.2f);
    listPanel->stopAllActions();
    // Panel and list shift by the same 400 in the same time, so they leave as one piece: the panel
    // from x 929 to 1329 and the list from 820 to 1220.
    listPanel->runAction(eng::MoveBy::create(0.5, eng::Vec2(400, 0)));
    toyList->runAction(eng::MoveBy::create(0.5, eng::Vec2(400, 0)));
}

void P2_V6_making_party_bags_main::giveToyBack() {
    toys.discardDragged();
    // The number is read after the dragged toy has been discarded, so discardDragged has to leave
    // it intact for the right item to come back.
    if (eng::MenuItemImage* item = toyList->item(toys.number())) {
        item->stopAllActions();
        item->setOpacity(255);
        item->setEnabled(true);
    }
    toyList->setScrolling(true);
}

// ---------------------------------------------------------------- touches

eng::Vec2 P2_V6_making_party_bags_main::designPoint(const eng::TouchSet& set) const {
    // Reads only the first touch of the set, so callers must rule out an empty set beforehand.
    return eng::Director::instance().convertToGL(set.front()->getLocationInView());
}

void P2_V6_making_party_bags_main::holdTouch(eng::Touch* touch) { HeldTouches::hold(*touches, touch); }

void P2_V6_making_party_bags_main::releaseTouches(const eng::TouchSet& set) { HeldTouches::release(*touches, set); }

void P2_V6_making_party_bags_main::touchesBegan(const eng::TouchSet& set) {
    if (set.empty()) return;
    for (eng::Touch* t : set) holdTouch(t);
    touchPoint = designPoint(set);

    // The delete button wins where the boxes overlap. Neither branch returns, so the sticker and
    // toy checks below still run for the same touch.
    if (deleteButton->boundingBox().containsPoint(touchPoint)) switchDeleteMode();
    else if (completeButton->boundingBox().containsPoint(touchPoint)) completionTap();

    // The lock is read after completionTap may have set it, so the tap that ends the sticker stage
    // cannot also select a sticker.
    if (BagSticker* s = stickers.newestAt(touchPoint); s && !stickersLocked) {
        eng::AudioEngine::instance().playEffect(kClick);
        stickers.select(s);
    }
    if (toys.isTaken()) {
        // pickUpAt returns a count, and the click is played that many times; zero plays none.
        for (int i = toys.pickUpAt(touchPoint); i > 0; --i) eng::AudioEngine::instance().playEffect(kClick);
    }
}

void P2_V6_making_party_bags_main::touchesMoved(const eng::TouchSet& set) {
    if (set.empty()) return;
    touchPoint = designPoint(set);

    if (stickers.selectedTag() != 0 && touches->count() > 0) {
        eng::Touch* t0 = touches->atAs<eng::Touch>(0);
        // `set` holds the touches of this event, while `touches` holds the fingers that are down,
        // in the order they began. A two-finger gesture needs two in both, and takes its fingers
        // from the held list so that their order stays the same from event to event.
        if (set.size() >= 2 && touches->count() >= 2) {
            eng::Touch* t1 = touches->atAs<eng::Touch>(1);
            stickers.twoFingers(t0->getLocation(), t1->getLocation(), t0->getPreviousLocation(),
                                t1->getPreviousLocation());
        } else if (set.size() == 1) {
            stickers.oneFinger(t0->getLocation(), t0->getPreviousLocation());
        }
    }

    if (toys.isTaken() && toys.draggedTag() != 0) dragToy();
}

void P2_V6_making_party_bags_main::touchesEnded(const eng::TouchSet& set) {
    if (set.empty()) return;
    touchPoint = designPoint(set);
    stickers.endGesture();
    releaseTouches(set);

    // Stickers are deleted on the lift, not on the press.
    if (stickers.removeAt(touchPoint)) {
        eng::AudioEngine::instance().playEffect(kClick);
        // With the last sticker gone there is nothing to delete; delete mode
        // and the completion button's scale stay as they are.
        if (stickers.noneLeft()) {
            // Parks the button off screen again and ends its pulse at full scale, ready for the
            // next sticker to bring it home.
            deleteButton->setPosition(7800, 243);
            deleteButton->stopAllActions();
            deleteButton->setScale(1);
        }
    }
    // A toy still in hand at the lift has not been dropped into the bag, so it returns to the
    // list.
    if (toys.isTaken() && toys.draggedTag() != 0) giveToyBack();

    eng::log("%s", kSeparator);
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
    eng::log("%s", kSeparator);
}

// Leaves touchPoint alone and does not call designPoint, so it has no need of the empty-set test
// that opens the other handlers.
void P2_V6_making_party_bags_main::touchesCancelled(const eng::TouchSet& set) {
    // A cancel ends what the touch was doing as a lift would, but presses
    // nothing: no close button goes for a touch the system took away.
    releaseTouches(set);
    stickers.endGesture();
    if (toys.isTaken() && toys.draggedTag() != 0) giveToyBack();
}

void P2_V6_making_party_bags_main::keyBackClicked() {
    // Keeps a voice line from running on into the level map. This exit replaces the scene without
    // the fade that redirect_main uses.
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}
