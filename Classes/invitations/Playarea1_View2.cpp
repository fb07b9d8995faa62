/*
 * Runs the making and posting of an invitation card. Tabs swap between three lists whose items
 * call back by tag: papers change two textures, photos are dragged onto two slots, and texts
 * become sticker children with rising tags. Several sprites hold state in their opacity, and
 * pickedCharacter, selectedSticker and deleteMode carry the rest between touch calls.
 * Send_Invitation flattens the card into one sprite and sets `sent`; after that the editing
 * handlers return early and envelopeStroke drives the scene to its end.
 */
#include "Classes/invitations/Playarea1_View2.h"

#include "Classes/core/CreateHelpers.h"
#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/HeldTouches.h"
#include "Classes/core/MaskNode.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/invitations/CardCapture.h"
#include "Classes/invitations/CardMakerList.h"
#include "Classes/invitations/CardSticker.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Show.h"
#include "platform/actions/Spawn.h"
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

#include <cstdio>

SettingPanel* Setting10 = nullptr;
ParticleSetup* Particle_P1_V2 = nullptr;

namespace {

constexpr const char* kTapSound = "post tap.mp3";
constexpr const char* kFoldSound = "cover fold.mp3";
// A photo slot keeps its state in its opacity. 255 and 254 look the same on screen but compare as
// different, so nothing may fade a slot without losing whether it is filled.
constexpr uint8_t kEmptySlot = 255;
constexpr uint8_t kFilledSlot = 254;
// The post tab's opacity is both its look and its switch: touchesBegan accepts a tap when it
// equals kPostOn exactly.
constexpr uint8_t kPostOff = 100;
constexpr uint8_t kPostOn = 255;
// The same one-step trick, kept on the first photo item, remembers whether the spoken prompt has
// been played.
constexpr uint8_t kPromptPending = 255;
constexpr uint8_t kPromptPlayed = 254;
constexpr int kListZ = 21;
// Followers wait here while no photo is dragged.
const eng::Vec2 kFollowerParking(645645, 65464);
const eng::Vec2 kFollowerStart(556464, 564654);

// `format` must take exactly one int, and the finished name has to fit in 47 characters or it is
// cut.
eng::Texture2D* picture(const char* format, int n) {
    char file[48];
    std::snprintf(file, sizeof file, format, n);
    return eng::TextureCache::instance().addImage(file);
}

} // namespace

eng::Scene* Playarea1_View2::scene() {
    eng::Scene* s = eng::Scene::create();
    if (Playarea1_View2* layer = create()) s->addChild(layer);
    return s;
}

Playarea1_View2* Playarea1_View2::create() { return eng::createWith<Playarea1_View2>(); }

bool Playarea1_View2::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("Playarea1_View2");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);

    Setting10 = SettingPanel::create();
    Setting10->setPositionX(Setting10->getPositionX() - 200);
    addChild(Setting10, 99);
    setKeypadEnabled(true);
    setTouchEnabled(true);
    Particle_P1_V2 = ParticleSetup::create();
    addChild(Particle_P1_V2, 100);

    background = createSprite(this, "P1_V2_bg-ipad.png", 512, 384, 1);

    // The delays grow by 0.05 s per row, so the tabs pop up one after another.
    const struct {
        eng::Sprite** member;
        const char* file;
        float x, y, delay;
    } tabs[] = {
        {&frameTab, "P1_V2_frame-button.png", 84, 479, 0.15f},
        {&characterTab, "P1_V2_character-button.png", 84, 352, 0.2f},
        {&textTab, "P1_V2_text-button_%d.png", 223, 479, 0.25f},
        {&postTab, "P1_V2_post-sent-nutton.png", 223, 352, 0.3f},
    };
    for (const auto& t : tabs) {
        char file[48];
        // The text tab's pattern alone has a %d. For the others the extra argument is ignored, as
        // printf functions do with surplus arguments.
        std::snprintf(file, sizeof file, t.file, LanguageID);
        eng::Sprite* s = createSprite(this, file, t.x, t.y, 8);
        *t.member = s;
        s->setScale(0);
        eng::Action* popIn = eng::Sequence::create(
            {eng::DelayTime::create(t.delay), eng::EaseBackOut::create(eng::ScaleTo::create(0.3, f.avg()))});
        popIn->setTag(kPopInActionTag);
        s->runAction(popIn);
    }
    // Dim until the card has something on it: the first photo dropped or sticker added turns it
    // on.
    postTab->setOpacity(kPostOff);

    deleteButton = createSprite(this, "P1_V2_DeleteButton.png", 729, 243, 8);
    deleteButton->setScale(0);
    // The pop-in plays although the button is hidden just below, so the button already has its
    // size of 0.7 times the average factor when a sticker first shows it.
    deleteButton->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.8), eng::EaseBackOut::create(eng::ScaleTo::create(0.3, f.avg() * 0.7f))}));
    deleteButton->setVisible(false);
    // 1 means the stickers' close buttons are hidden, 2 that they show; a tap on the delete button
    // switches between the two.
    deleteMode = 1;

    // The first paper only gives the card's outline: the mask shows the
    // background wherever the paper is not, hiding what reaches past the edge.
    eng::Sprite* outline = createSprite(this, "P1_V2_frame1.png", 519, 451, 2);
    maskNode = MaskNode::createMaskForObject(background, outline);
    if (maskNode) {
        addChild(maskNode, 6);
        maskNode->mask();
    }
    // The same picture again at the same place, but this is the paper that frame_TouchMethod
    // changes. The card stacks as paper 2, photo slots 3, stickers 4 (5 while held), then mask and
    // overlay at 6, so photos and stickers lie between the paper and its upper part.
    paper = createSprite(this, "P1_V2_frame1.png", 519, 451, 2);
    paperOverlay = createSprite(this, "P1_V2_frame1_Upper.png", 519, 451, 6);
    boardStand = createSprite(this, "P1_V2_boardStand.png", 494, 371, 6);
    boardStand->setVisible(false);
    photoSlotA = createSprite(this, "P1_V2_Empty_frame.png", 611, 589, 3);
    photoSlotB = createSprite(this, "P1_V2_Empty_frame.png", 436, 308, 3);
    photoSlotA->setVisible(false);
    photoSlotB->setVisible(false);
    listPanel = createSprite(this, "P1_V2_Panel_panel.png", 904, 405, 6);

    // Marks the paper tab as the current one, matching the list that Create_ScrollView leaves
    // visible.
    startWobble(frameTab);
    Create_ScrollView();

    // Tags are handed out upwards and not reused, so the stickers made so far are those from
    // kFirstStickerTag up to, but not including, nextStickerTag. Sticker loops depend on this.
    nextStickerTag = kFirstStickerTag;
    selectedSticker = 0;
    // A pinch can take a sticker between half and one and a half times the average factor.
    maxScale = f.avg() * 1.5f;
    minScale = f.avg() * 0.5f;
    stickerGesture = StickerGesture(minScale, maxScale);
    deleteMode = 1;
    touches = eng::RefArray::create();

    // Back and flap at 48 and front at 50 leave z 49 free for the card, which can then slide
    // between them.
    envelopeFlap = createSprite(this, "P1_V2_message-on.png", 512, 400, 48);
    envelopeBack = createSprite(this, "P1_V2_message-back.png", 512, 400, 48);
    envelopeFront = createSprite(this, "P1_V2_message-front.png", 512, 400, 50);
    hintHand = createSprite(this, "Common_Indication_Hand.png", 512, 400, 55);
    hintHand->setVisible(false);
    // Parked 800 units down, at 400 - 800 = -400 and so below the window; Send_Invitation raises
    // the pieces by the same distance.
    for (eng::Sprite* s : {envelopeBack, envelopeFlap, envelopeFront}) s->setPositionY(s->getPositionY() - 800 * f.Y);

    Create_Alert();

    completeItem = eng::MenuItemImage::create("Common_complete.png", "Common_complete.png",
                                              [this](eng::Ref* s) { RightAction(s); });
    // At scale 0 there is nothing to see or tap; the last envelope step brings the button up.
    completeItem->setScale(0);
    completeMenu = eng::Menu::create({completeItem});
    completeMenu->setPosition(f.at(648, 703));
    addChild(completeMenu, 1000);
    return true;
}

// ---------------------------------------------------------------- lists

void Playarea1_View2::Create_ScrollView() {
    const WindowFactors f = WindowFactors::current();
    // The first tags 1001, 2001 and 3001 are one above what the callbacks subtract, which yields
    // item numbers from 1. The content has to be tall enough for the last item: ten papers end at
    // 100 + 180 * 9 = 1720 of 1800, seven texts at 100 + 150 * 6 = 1000 of 1100.
    const CardMakerList::Spec papers{{170, 1800}, 10, "P1_V2_Panel_frame%d.png", false, 1001, 180};
    const CardMakerList::Spec photos{{170, 1300}, kPhotoCount, "P1_V2_Panel_character%d.png", false, 2001, 150};
    const CardMakerList::Spec texts{{170, 1100}, 7, "P1_V2_Panel_Text_%d_%d.png", true, 3001, 150};

    frameView = CardMakerList::create(papers, LanguageID, [this](eng::Ref* s) { frame_TouchMethod(s); });
    characterView = CardMakerList::create(photos, LanguageID, [this](eng::Ref* s) { character_TouchMethod(s); });
    textView = CardMakerList::create(texts, LanguageID, [this](eng::Ref* s) { sticker_TouchMethod(s); });
    for (CardMakerList* list : {frameView, characterView, textView}) {
        addChild(list, kListZ);
        // The two lists hidden below slide too, which is what first gives their menus a place.
        list->slideIn(-1550, 1, false);
    }
    characterView->hideList();
    textView->hideList();

    // One follower per photo, with the same picture as its list item. While a photo is dragged the
    // follower stands in for the item, which cannot leave the scroll view.
    for (int i = 1; i <= kPhotoCount; ++i) {
        eng::Sprite* photo = eng::Sprite::createWithTexture(picture("P1_V2_Panel_character%d.png", i));
        photo->setScale(f.avg());
        photo->setVisible(false);
        photo->setPosition(kFollowerStart);
        addChild(photo, kListZ);
        characterPhotos[i] = photo;
    }
}

void Playarea1_View2::Hide_All_ScrollView() {
    for (CardMakerList* list : {frameView, characterView, textView}) list->hideList();
}

void Playarea1_View2::bounce(eng::Node* item) {
    const WindowFactors f = WindowFactors::current();
    // Both scales are absolute and the last is the one the list gave its items, so repeated taps
    // cannot shrink an item for good.
    item->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.15, 0.9f * f.X, 0.9f * f.Y), eng::ScaleTo::create(0.15, f.avg())}));
}

void Playarea1_View2::frame_TouchMethod(eng::Ref* sender) {
    if (sent) return;
    auto* item = static_cast<eng::MenuItemImage*>(sender);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    // Results 2 and 3 speak, so about two taps in five get a remark; the tap sound below plays
    // every time.
    switch (eng::arc4random() % 5) {
    case 2: audio.playEffect("wow that's a nice color.mp3"); break;
    case 3: audio.playEffect("i love that 1 .mp3"); break;
    default: break;
    }
    audio.playEffect("frame tap.mp3");
    // Tag 1004 gives 4, hence "P1_V2_frame4.png" and "P1_V2_frame4_Upper.png". Both must change
    // together, or the upper part would belong to another paper.
    const int n = item->getTag() - 1000;
    bounce(item);
    paper->setTexture(picture("P1_V2_frame%d.png", n));
    paperOverlay->setTexture(picture("P1_V2_frame%d_Upper.png", n));
}

// ---------------------------------------------------------------- tabs

void Playarea1_View2::startWobble(eng::Sprite* tabSprite) {
    // One round is a 0.5 s rest and a 0.45 s swing. The tag lets stopTabWobbles end it without
    // touching the tab's pop-in.
    eng::Action* wobble = eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(0.5), eng::RotateTo::create(0.15, -4), eng::RotateTo::create(0.15, 4),
         eng::RotateTo::create(0.15, 0)}));
    wobble->setTag(kWobbleActionTag);
    tabSprite->runAction(wobble);
}

void Playarea1_View2::stopTabWobbles() {
    // Only the wobbles: a tab whose pop-in were stopped would stay at the
    // scale it had reached, at 0 for one not yet started, and could never be
    // tapped again.
    for (eng::Sprite* t : {frameTab, characterTab, textTab, postTab}) {
        t->stopActionByTag(kWobbleActionTag);
        t->setRotation(0);
    }
}

void Playarea1_View2::tabStep(Tab which) {
    // Rows are picked by the value of `which`, so their order must follow the Tab enum. The table
    // is built on each call because its rows hold the current member pointers.
    const struct {
        const char* voice;
        eng::Sprite* tabSprite;
        CardMakerList* list;
        bool dragMode;
    } steps[] = {
        {"choose the favorite paper.mp3", frameTab, frameView, false},
        {"let's put the photographs.mp3", characterTab, characterView, true},
        {"let's write in the card.mp3", textTab, textView, false},
    };
    const auto& step = steps[static_cast<int>(which)];
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(step.voice);
    audio.playEffect(kTapSound);
    // Hiding all three before showing one keeps a single list visible and taking touches,
    // whichever was open before.
    Hide_All_ScrollView();
    stopTabWobbles();
    startWobble(step.tabSprite);
    step.list->showList();
    step.list->slideIn(-800, 1, true);

    switch (which) {
    case Tab::Frame:
    case Tab::Text:
        hideHint();
        if (which == Tab::Frame) {
            deleteButton->setVisible(false);
            deleteMode = 1;
            HideCloseButton();
        } else {
            // A return to the text tab offers deletion again if there is still a sticker to
            // delete.
            deleteButton->setVisible(anyStickerLeft());
        }
        // An empty slot shows as a target for a photo and disappears on the other tabs; a filled
        // one, at 254, stays as part of the card.
        for (eng::Sprite* slot : {photoSlotA, photoSlotB})
            if (slot->getOpacity() == kEmptySlot) slot->setVisible(false);
        break;
    case Tab::Character:
        // The hint is chosen from the slots' opacity, so it works whether or not they are visible
        // yet.
        pointAtFirstEmptySlot();
        deleteButton->setVisible(false);
        deleteMode = 1;
        HideCloseButton();
        photoSlotA->setVisible(true);
        photoSlotB->setVisible(true);
        break;
    }
    isDraggbleMenu = step.dragMode;
}

// ---------------------------------------------------------------- hint hand

void Playarea1_View2::hideHint() {
    hintHand->setVisible(false);
    // Hiding alone is not enough: a hint still in its delay would reach its Show step and bring
    // the hand back.
    hintHand->stopAllActions();
}

void Playarea1_View2::hintLoop(float delay, eng::Vec2 from, eng::Vec2 to, float seconds) {
    // Clears the earlier hint, so the hand stays out of sight during the delay and two loops never
    // move it at once. Place then puts it back at `from` before each stroke.
    hideHint();
    hintHand->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::Show::create(),
         eng::RepeatForever::create(
             eng::Sequence::create({eng::Place::create(from), eng::MoveTo::create(seconds, to)}))}));
}

void Playarea1_View2::pointAtSlot(bool slotAWanted) {
    const WindowFactors f = WindowFactors::current();
    // The stroke starts over the photo list and ends near the wanted slot, (611, 589) for A or
    // (436, 308) for B.
    hintLoop(0.5f, f.at(906, 510), slotAWanted ? f.at(614, 580) : f.at(442, 302), 1);
}

void Playarea1_View2::pointAtFirstEmptySlot() {
    // Slot A is offered before B; with both filled there is nothing left to point at and the hand
    // goes.
    if (photoSlotA->getOpacity() == kEmptySlot) pointAtSlot(true);
    else if (photoSlotB->getOpacity() == kEmptySlot) pointAtSlot(false);
    else hideHint();
}

// ---------------------------------------------------------------- photos

void Playarea1_View2::character_TouchMethod(eng::Ref* sender) {
    if (sent) return;
    auto* item = static_cast<eng::MenuItemImage*>(sender);
    bounce(item);
    // 0 means no photo is picked. Tag 2003 gives 3, and the moves of the same touch then drag
    // photo 3 until a drop, a lift or a cancel sets this back to 0.
    pickedCharacter = item->getTag() - 2000;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    eng::MenuItemImage* first = characterView->item(1);
    // The first pick always gets the spoken prompt; later picks repeat it about one time in five.
    if (first->getOpacity() == kPromptPending) {
        first->setOpacity(kPromptPlayed);
        audio.stopAllEffects();
        audio.playEffect("let's paste the phptograph of friends.mp3");
    } else if (eng::arc4random() % 5 == 2) {
        audio.stopAllEffects();
        audio.playEffect("let's paste the phptograph of friends.mp3");
    }
    // The hand is out of the way during the drag. putPhotoBack or dropPhoto brings it back if a
    // slot still waits.
    hideHint();
    audio.playEffect("face tap.mp3");
}

// Runs for each move while a photo is picked and the finger is left of the list, so everything
// here has to bear repeating. pickedCharacter must not be 0, since it indexes the followers and
// the list.
void Playarea1_View2::dragPhoto() {
    eng::Sprite* photo = characterPhotos[pickedCharacter];
    photo->setVisible(true);
    photo->setPosition(touchPoint.x, touchPoint.y + 50);
    eng::MenuItemImage* item = characterView->item(pickedCharacter);
    // The item vanishes from the list while its follower is out, so the photo looks carried.
    // finishDrop and putPhotoBack both undo this.
    item->setVisible(false);
    item->setEnabled(false);
    photoSlotA->setVisible(true);
    photoSlotB->setVisible(true);
    // Keeps the list from scrolling under the drag; a drop or a return turns it on again.
    characterView->setTouchEnabled(false);

    const eng::Rect box = photo->boundingBox();
    // The photo drops as soon as its box covers the slot's position, without waiting for the
    // finger to lift. Slot A wins if the box covers both.
    if (box.containsPoint(photoSlotA->getPosition())) dropPhoto(photoSlotA, true);
    else if (box.containsPoint(photoSlotB->getPosition())) dropPhoto(photoSlotB, false);
}

// The slot is not required to be empty: a drop on a filled one replaces its photo. pickedCharacter
// has to stay valid until the slot's texture is set and is cleared at the end, so the rest of the
// same touch neither drags on nor puts the photo back.
void Playarea1_View2::dropPhoto(eng::Sprite* slot, bool isSlotA) {
    static constexpr const char* kPraise[] = {"that looks so nice.mp3", "very good.mp3", "nice job.mp3",
                                              "amazing.mp3", "super exited.mp3"};
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(kPraise[eng::arc4random() % 5]);
    if (!isSlotA) audio.playEffect("face put tap.mp3");
    Particle_P1_V2->ResetParticle(false, slot->getPosition(), 0);
    slot->setTexture(picture("P1_V2_character%d.png", pickedCharacter));
    postTab->setOpacity(kPostOn);
    slot->setOpacity(kFilledSlot);
    finishDrop();
    eng::Sprite* other = isSlotA ? photoSlotB : photoSlotA;
    // With the other slot filled as well no hint is started, and the one hidden at the pick stays
    // off.
    if (other->getOpacity() == kEmptySlot) pointAtSlot(!isSlotA);
    characterView->setTouchEnabled(true);
    pickedCharacter = 0;
}

void Playarea1_View2::finishDrop() {
    // Resets every item and follower rather than just the dropped one, so the list is complete
    // again whatever was hidden.
    for (int i = 1; i <= kPhotoCount; ++i) {
        eng::MenuItemImage* item = characterView->item(i);
        item->setVisible(true);
        item->setEnabled(true);
        characterPhotos[i]->setVisible(false);
        characterPhotos[i]->setPosition(kFollowerParking);
    }
}

// For a pick that ends without a drop, including a plain tap that never left the list. Callers
// check that pickedCharacter is not 0 and clear it afterwards, because index 0 has no follower.
void Playarea1_View2::putPhotoBack() {
    pointAtFirstEmptySlot();
    eng::Sprite* photo = characterPhotos[pickedCharacter];
    photo->setVisible(false);
    photo->setPosition(kFollowerParking);
    eng::MenuItemImage* item = characterView->item(pickedCharacter);
    item->setVisible(true);
    item->setEnabled(true);
    characterView->setTouchEnabled(true);
}

// ---------------------------------------------------------------- stickers

CardSticker* Playarea1_View2::sticker(int tag) const {
    // The range keeps out other tagged children, and the cast turns anything else found there into
    // null.
    if (tag < kFirstStickerTag || tag >= nextStickerTag) return nullptr;
    return dynamic_cast<CardSticker*>(getChildByTag(tag));
}

void Playarea1_View2::sticker_TouchMethod(eng::Ref* sender) {
    if (sent) return;
    auto* item = static_cast<eng::MenuItemImage*>(sender);
    const int n = item->getTag() - 3000;
    bounce(item);

    CardSticker* s = CardSticker::create(n, LanguageID);
    // Each new sticker starts at the middle of the window, away from any finger.
    s->setPosition(WindowFactors::current().at(512, 384));
    addChild(s, 4, nextStickerTag);

    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    switch (eng::arc4random() % 10) {
    case 0: audio.playEffect("ahha i love that writing.mp3"); break;
    case 1: audio.playEffect("that 1 looks beautiful.mp3"); break;
    case 2: audio.playEffect("very impressive.mp3"); break;
    case 3: audio.playEffect("aww exited.mp3"); break;
    default: break;
    }
    audio.playEffect("font tap.mp3");

    postTab->setOpacity(kPostOn);
    deleteButton->setVisible(true);
    // A new sticker ends delete mode, so close buttons shown for the older ones go away.
    if (deleteMode != 1) {
        deleteMode = 1;
        HideCloseButton();
    }
    // Handled by itself because nextStickerTag has not moved yet, which leaves this sticker
    // outside the range HideCloseButton walks.
    s->setCloseButtonShown(false);
    ++nextStickerTag;
}

void Playarea1_View2::ShowCloseButton() {
    for (int tag = nextStickerTag - 1; tag >= kFirstStickerTag; --tag)
        if (CardSticker* s = sticker(tag)) s->setCloseButtonShown(true);
}

void Playarea1_View2::HideCloseButton() {
    for (int tag = nextStickerTag - 1; tag >= kFirstStickerTag; --tag)
        if (CardSticker* s = sticker(tag)) s->setCloseButtonShown(false);
}

// Finding a sticker is not enough, because a deleted one is parked and remains a child with its
// tag.
bool Playarea1_View2::anyStickerLeft() const {
    for (int tag = nextStickerTag - 1; tag >= kFirstStickerTag; --tag)
        if (CardSticker* s = sticker(tag); s && !s->isParked()) return true;
    return false;
}

std::vector<CardSticker*> Playarea1_View2::stickersAsDrawn() const {
    std::vector<CardSticker*> drawn;
    // Goes by the sorted children, not by tags: touching a sticker reorders it, so the drawing
    // order can differ from the order of creation. Parked stickers are included and left for the
    // caller to sort out.
    for (eng::Node* child : sortedChildren()) {
        const int tag = child->getTag();
        if (tag < kFirstStickerTag || tag >= nextStickerTag) continue;
        if (auto* s = dynamic_cast<CardSticker*>(child)) drawn.push_back(s);
    }
    return drawn;
}

void Playarea1_View2::endGesture() {
    // Takes the held sticker from z 5 back to 4 and forgets it; both a lift and a cancel need
    // this.
    if (selectedSticker != 0)
        if (CardSticker* s = sticker(selectedSticker)) reorderChild(s, 4);
    selectedSticker = 0;
    stickerGesture.end();
}

// ---------------------------------------------------------------- held touches

void Playarea1_View2::holdTouch(eng::Touch* touch) { HeldTouches::hold(*touches, touch); }

void Playarea1_View2::releaseTouches(const eng::TouchSet& set) { HeldTouches::release(*touches, set); }

// ---------------------------------------------------------------- touches

void Playarea1_View2::touchesBegan(const eng::TouchSet& set) {
    if (set.empty()) return;
    // Touches are recorded before the `sent` test, just as touchesEnded releases them before its
    // own, so the list stays balanced.
    for (eng::Touch* t : set) holdTouch(t);
    touchPoint = eng::Director::instance().convertToGL(set.front()->getLocationInView());
    if (sent) return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    if (frameTab->boundingBox().containsPoint(touchPoint)) tabStep(Tab::Frame);
    if (characterTab->boundingBox().containsPoint(touchPoint)) tabStep(Tab::Character);
    if (textTab->boundingBox().containsPoint(touchPoint)) tabStep(Tab::Text);
    if (postTab->boundingBox().containsPoint(touchPoint) && postTab->getOpacity() == kPostOn) {
        hideHint();
        audio.playEffect(kTapSound);
        stopTabWobbles();
        startWobble(postTab);
        Open_Alert();
    }
    // A hidden node still has a box, so visibility is tested as well.
    if (deleteButton->isVisible() && deleteButton->boundingBox().containsPoint(touchPoint)) {
        audio.playEffect(kTapSound);
        if (deleteMode == 1) {
            deleteMode = 2;
            ShowCloseButton();
        } else if (deleteMode == 2) {
            deleteMode = 1;
            HideCloseButton();
        }
    }
    // Newest first, so where stickers overlap the later one is taken. It is raised to z 5 while
    // held, and selectedSticker hands it to touchesMoved. A touch on a close button selects the
    // sticker too; the button itself acts on the lift.
    for (int tag = nextStickerTag - 1; tag >= kFirstStickerTag; --tag) {
        CardSticker* s = sticker(tag);
        if (!s || !s->boundingBox().containsPoint(touchPoint)) continue;
        selectedSticker = tag;
        reorderChild(s, 5);
        return;
    }
}

void Playarea1_View2::touchesMoved(const eng::TouchSet& set) {
    if (set.empty()) return;
    touchPoint = eng::Director::instance().convertToGL(set.front()->getLocationInView());
    // Comes before the `sent` test because it works after sending; before that it returns false at
    // once.
    if (envelopeStroke()) return;
    if (sent) return;

    CardSticker* s = selectedSticker != 0 ? sticker(selectedSticker) : nullptr;
    // A pinch needs two fingers in this event as well as two held. If one of two fingers moves
    // alone, the branch below drags by the first held touch.
    if (s && set.size() > 1 && touches->count() >= 2) {
        eng::Touch* t0 = touches->atAs<eng::Touch>(0);
        eng::Touch* t1 = touches->atAs<eng::Touch>(1);
        stickerGesture.twoFingers(*s, t0->getLocation(), t1->getLocation(), t0->getPreviousLocation(),
                                  t1->getPreviousLocation());
    } else if (s && touches->count() > 0) {
        eng::Touch* t0 = touches->atAs<eng::Touch>(0);
        stickerGesture.oneFinger(*s, t0->getLocation(), t0->getPreviousLocation());
    }

    // 800 is the left edge of the list's view, so with X at 0.5 the drag begins left of 400.
    // Further right the finger is still over the list and may scroll it.
    if (pickedCharacter != 0 && touchPoint.x < 800 * WindowFactors::current().X) dragPhoto();
}

void Playarea1_View2::touchesEnded(const eng::TouchSet& set) {
    if (set.empty()) return;
    touchPoint = eng::Director::instance().convertToGL(set.front()->getLocationInView());
    // Held touches go even once the card is sent, or the list would only grow.
    releaseTouches(set);
    if (sent) return;

    endGesture();
    // Newest first and one sticker per lift. With the close buttons hidden isCloseButtonHit is
    // false, so an ordinary lift deletes nothing.
    for (int tag = nextStickerTag - 1; tag >= kFirstStickerTag; --tag) {
        CardSticker* s = sticker(tag);
        if (!s || !s->isCloseButtonHit(touchPoint)) continue;
        eng::AudioEngine::instance().playEffect(kTapSound);
        s->park();
        // Deleting the last sticker hides the button but leaves deleteMode at 2; the next sticker
        // or another tab resets it.
        deleteButton->setVisible(anyStickerLeft());
        break;
    }
    // A successful drop has already set this to 0, so what remains here is a photo that missed
    // both slots.
    if (pickedCharacter != 0) putPhotoBack();
    pickedCharacter = 0;
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void Playarea1_View2::touchesCancelled(const eng::TouchSet& set) {
    // A cancel ends what the touch was doing as a lift would, but fires
    // nothing: no close button is pressed by a touch the system took away.
    releaseTouches(set);
    if (sent) return;
    endGesture();
    if (pickedCharacter != 0) putPhotoBack();
    pickedCharacter = 0;
}

void Playarea1_View2::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}

// ---------------------------------------------------------------- accessors

eng::Sprite* Playarea1_View2::tab(int i) const {
    eng::Sprite* const all[] = {frameTab, characterTab, textTab, postTab};
    return i >= 0 && i < 4 ? all[i] : nullptr;
}

eng::Sprite* Playarea1_View2::follower(int photo) const {
    return photo >= 1 && photo <= kPhotoCount ? characterPhotos[photo] : nullptr;
}

eng::Sprite* Playarea1_View2::envelope(int i) const {
    // The indices are 0 back, 1 front and 2 flap, which is not the order of their creation.
    eng::Sprite* const all[] = {envelopeBack, envelopeFront, envelopeFlap};
    return i >= 0 && i < 3 ? all[i] : nullptr;
}

// Null until Send_Invitation has added the card.
eng::Sprite* Playarea1_View2::sentCard() const { return static_cast<eng::Sprite*>(getChildByTag(kSentCardTag)); }

// ---------------------------------------------------------------- sending

void Playarea1_View2::Create_Alert() {
    sendAlert.build(this, LanguageID, [this](eng::Ref* s) { Alert_Touch_Method(s); });
}

void Playarea1_View2::Open_Alert() {
    // Keeps a repeated call from playing the sounds again and hiding the setting panel twice.
    if (sendAlert.isOpen()) return;
    Setting10->SettingHide();
    Setting10->DisabledPanel();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect("save the invitation.mp3");
    audio.playEffect("post box tap open popUp sound.mp3");
    sendAlert.open();
}

void Playarea1_View2::Close_Alert() {
    if (!sendAlert.isOpen()) return;
    Setting10->SettingShow();
    Setting10->EnabledPanel();
    sendAlert.close();
}

void Playarea1_View2::Alert_Touch_Method(eng::Ref* sender) {
    // The shade and the pop-up use this callback too but carry neither tag, so taps on them end
    // here without effect.
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    if (tag == InvitationAlert::kCloseTag) {
        eng::AudioEngine::instance().playEffect(kTapSound);
        Close_Alert();
    } else if (tag == InvitationAlert::kOkTag) {
        Send_Invitation();
    }
}

void Playarea1_View2::Send_Invitation() {
    const WindowFactors f = WindowFactors::current();
    Setting10->SettingShow();
    Setting10->EnabledPanel();
    // A capture left by an earlier visit must not stand in for this card.
    eng::TextureCache::instance().remove(kCaptureKey);

    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect("you need to close the envelope.mp3");
    audio.playEffect("OK tap button.mp3");

    Hide_All_ScrollView();
    listPanel->setVisible(false);
    deleteButton->setVisible(false);
    // After 1 s the hand strokes downwards, showing the push that the first step of envelopeStroke
    // waits for.
    hintLoop(1, f.at(521, 529), f.at(521, 367), 0.5f);
    // From here on list taps, tabs and stickers are ignored, which keeps the card as it is while
    // it is captured.
    sent = true;

    // Lifts the three pieces from -400 to their place at 400 in design units.
    for (eng::Sprite* s : {envelopeBack, envelopeFront, envelopeFlap})
        s->runAction(eng::MoveBy::create(0.5, eng::Vec2(0, 800 * f.Y)));
    boardStand->setVisible(true);
    Close_Alert();

    // The card as the screen shows it: the stickers in their drawing order,
    // without their close buttons.
    const std::vector<CardSticker*> stickers = stickersAsDrawn();
    // Listed from back to front, following their z: paper 2, slots 3, stickers 4, overlay 6.
    std::vector<eng::Node*> layers{paper, photoSlotA, photoSlotB};
    for (CardSticker* s : stickers) {
        s->setCloseButtonShown(false);
        if (!s->isParked()) layers.push_back(s);
    }
    layers.push_back(paperOverlay);
    // Has to come before the hiding below, since hidden nodes draw nothing into the picture.
    const eng::Image snapshot = CardCapture::snapshot(layers);
    for (eng::Node* n : {paper, photoSlotA, photoSlotB, paperOverlay}) n->setVisible(false);
    for (CardSticker* s : stickers) s->setVisible(false);

    eng::Texture2D* texture = eng::TextureCache::instance().addImage(snapshot, kCaptureKey);
    eng::Sprite* capture = eng::Sprite::createWithTexture(texture);
    // The snapshot is as large as the window, so centring it puts each part back where it stood.
    capture->setPosition(f.at(512, 384));
    addChild(capture, 49);
    eng::Sprite* mask = eng::Sprite::create("P1_V2_frame2.png");
    // The cut follows this outline at the paper's place, whichever paper was chosen.
    mask->setPosition(paper->getPosition());
    addChild(mask, 50);

    eng::Sprite* card = maskedSpriteWithSprite(capture, mask, 0, 0);
    capture->setVisible(false);
    mask->setVisible(false);
    // The mask had no size. Without a child tagged kSentCardTag, envelopeStroke returns at once.
    if (!card) return;
    // z 49 puts the card between the envelope's back and front, and envelopeStroke finds it by
    // this tag.
    addChild(card, 49, kSentCardTag);
    card->runAction(
        eng::Spawn::create({eng::RotateTo::create(1, -90), eng::MoveTo::create(1, f.at(512, 384))}));
}

eng::Sprite* Playarea1_View2::maskedSpriteWithSprite(eng::Sprite* content, eng::Sprite* mask, float dx, float dy) {
    return CardCapture::maskedSprite(content, mask, dx, dy, kCardFile);
}

bool Playarea1_View2::envelopeStroke() {
    // The card only exists once it is sent; until then there is nothing to push.
    eng::Node* card = sent ? getChildByTag(kSentCardTag) : nullptr;
    if (!card) return false;
    const WindowFactors f = WindowFactors::current();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // The steps below are told apart by the card's height alone. In a window 768 high with Y at 1
    // the card rests at 384, a stroke sends it to 284, the next closes the flap and leaves it at
    // 283, and a stroke on the flap then posts it. The comparisons are exact, so anything else
    // that moves the card would stall the sequence.
    const bool onCard = card->boundingBox().containsPoint(touchPoint);
    // While the card is still turning or sliding the first two steps wait, so one long stroke
    // cannot start a second move on top of the first.
    const bool resting = card->numberOfRunningActions() == 0;
    const float y = card->getPositionY();
    const float inEnvelope = eng::Director::instance().getWinSize().height / 2;

    if (onCard && resting && y == inEnvelope) {
        audio.playEffect(kTapSound);
        hideHint();
        card->runAction(eng::MoveBy::create(0.5, eng::Vec2(0, -100 * f.Y)));
        hintLoop(0.5f, f.at(521, 624), f.at(521, 424), 0.5f);
    } else if (onCard && resting && y == inEnvelope - 100 * f.Y) {
        audio.playEffect(kFoldSound);
        // Moving it by one unit marks the flap as closed: this step no longer matches and the
        // posting step does.
        card->setPositionY(y - 1 * f.Y);
        hideHint();
        // The flap was behind the card at 48; at 50 it covers the card at 49.
        reorderChild(envelopeFlap, 50);
        envelopeFlap->setTexture(eng::TextureCache::instance().addImage("P1_V2_message-off.png"));
        hintLoop(0.5f, f.at(521, 424), f.at(521, 100), 0.5f);
        return true;
    } else if (envelopeFlap->boundingBox().containsPoint(touchPoint) && y == inEnvelope - 101 * f.Y) {
        audio.playEffect(kFoldSound);
        hideHint();
        for (eng::Node* n : {card, static_cast<eng::Node*>(envelopeBack), static_cast<eng::Node*>(envelopeFront),
                             static_cast<eng::Node*>(envelopeFlap)})
            n->runAction(eng::MoveBy::create(1, eng::Vec2(0, -800 * f.Y)));
        // The pulse also takes the button from scale 0 to its full size, which makes it tappable
        // and opens the way out of the scene.
        completeItem->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(0.2, f.avg() * 1.1f), eng::ScaleTo::create(0.2, f.avg())})));
        Particle_P1_V2->ResetParticle(true, eng::Vec2(512, 768), 1);
        eng::UserSettings& settings = eng::UserSettings::instance();
        // Progress is stored as the envelope leaves, not when the button is tapped, so going back
        // from here by the back key still counts.
        settings.setBool(kProgressKey, true);
        settings.flush();
        stopTabWobbles();
    }
    return false;
}

void Playarea1_View2::RightAction(eng::Ref*) {
    eng::AudioEngine::instance().playEffect("V7_next tap button.mp3");
    completeItem->stopAllActions();
    // Leaves through navigate2 after 0.2 s instead of at once, which gives the tap sound time to
    // start.
    scheduleKeyed("navigate2", &Playarea1_View2::navigate2, 0, 0, 0.2f);
}

void Playarea1_View2::navigate2(float) {
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1.0, QuintalooLevel::scene()));
}
