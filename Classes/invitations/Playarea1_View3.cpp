/*
 * Builds the postcard scene and runs it as a small state machine driven by touches and the name
 * box. A press picks a photo into selectedFriend, moving it over the card sets photoOnCard, and
 * the name may be written before or after that. Once both are there, startPostingHint shows the
 * hand, and a later stroke over the card calls postCard, which clears the state for the next
 * friend. The hand is more than decoration: its visibility is one of the conditions for posting.
 * After the eighth card the completion button opens Playarea1_View4.
 */
#include "Classes/invitations/Playarea1_View3.h"

#include "Classes/core/CreateHelpers.h"
#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/invitations/Playarea1_View4.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/Hide.h"
#include "platform/actions/JumpTo.h"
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
#include "platform/render/TextureCache.h"
#include "platform/scene/Label.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/EditBox.h"

#include <algorithm>
#include <cstdio>

// Both globals are set anew by each init to children of the layer being built, so they are of use
// only while that layer is alive.
SettingPanel* Setting11 = nullptr;
ParticleSetup* Particle_P1_V3 = nullptr;

namespace {

constexpr const char* kFont = "Cars";
// Picture of the empty photo slot. It has to be back on cardPhoto before a drag begins, because
// the drag makes the slot visible as the target.
constexpr const char* kEmptyPhoto = "P1_V3_character_Empty.png";
// Parked friends are out of play for good: each photo goes on one card only.
constexpr float kParked = 564564;
// The name is a name from its second byte on (see the header).
constexpr size_t kNameMinBytes = 2;
// Counts bytes, not letters: in UTF-8 three Chinese letters take nine bytes and pass this limit,
// while six ASCII letters do not.
constexpr size_t kShrinkFromBytes = 6;

struct CardTexts {
    const char* to;
    const char* placeholder;
};

// By LanguageID: 0 Chinese, 1 French, 2 German, 3 Spanish, 4 Russian,
// 5 Korean, 6 Japanese, 7 Dutch, 8 Arabic, 9 Hindi, 10 English.
constexpr CardTexts kCardTexts[] = {
    {"自 :", "输入名称"},
    {"À :", "Entrez le nom"},
    {"An :", "Geben Sie Namen"},
    {"Para :", "Escriba nombre"},
    {"Кому :", "Введите имя"},
    {"받는 사람 :", "이름을 입력합니다"},
    {"宛先 :", "名前を入力します"},
    {"Aan :", "Voer naam in"},
    {"إلى :", "أدخل الاسم"},
    {"करने के लिए :", "नाम दर्ज करें"},
    {"To :", "Enter name"},
};
// Both the fallback row and the last valid index, so it has to stay in step with the end of
// kCardTexts.
constexpr int kEnglish = 10;

// Returns a row of the constant table, so the pointers taken from it by toText and placeholderText
// stay valid. An id of -1 or 11 gives row 10, the English texts.
const CardTexts& cardTexts(int languageId) {
    // LanguageID can still hold a device-table position if a scene is opened
    // before the main menu ever ran; that must not index past the table.
    if (languageId < 0 || languageId > kEnglish) languageId = kEnglish;
    return kCardTexts[languageId];
}

// The random picks take the remainder by 4 here and by 5 for kPraiseLines; a line added or removed
// needs the same change there.
const char* const kFriendLines[] = {"i love this friend.mp3", "aww i shouln't miss this friend.mp3",
                                    "i am so close to this friend of mine.mp3", "wow he is my favorite.mp3"};
const char* const kPraiseLines[] = {"that looks so nice.mp3", "very good.mp3", "nice job.mp3", "amazing.mp3",
                                    "super exited.mp3"};

} // namespace

const char* Playarea1_View3::toText(int languageId) { return cardTexts(languageId).to; }

const char* Playarea1_View3::placeholderText(int languageId) { return cardTexts(languageId).placeholder; }

// Needs bytes of at least kShrinkFromBytes, since the subtraction is unsigned and would wrap below
// it; editBoxTextChanged checks this first. With base 30, 9 bytes give 27, 22 bytes give 14, and
// 30 bytes would give 6 but are held at 14.
float Playarea1_View3::shrunkNameFontSize(float base, size_t bytes) {
    const int shrunk = static_cast<int>(base - static_cast<float>(bytes - kShrinkFromBytes));
    return std::max(kMinNameFontSize, static_cast<float>(shrunk));
}

// If the layer cannot be created, the caller still gets a scene, only an empty one.
eng::Scene* Playarea1_View3::scene() {
    eng::Scene* s = eng::Scene::create();
    if (Playarea1_View3* layer = create()) s->addChild(layer);
    return s;
}

Playarea1_View3* Playarea1_View3::create() { return eng::createWith<Playarea1_View3>(); }

// Creates every node the touch and name box handlers use without a null check, so a node dropped
// from here has to be dropped from them too.
bool Playarea1_View3::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("Playarea1_View3");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    Setting11 = SettingPanel::create();
    addChild(Setting11, 1000);
    setKeypadEnabled(true);
    setTouchEnabled(true);
    Particle_P1_V3 = ParticleSetup::create();
    addChild(Particle_P1_V3, 999);

    background = eng::Sprite::create("P1_V4_images_bg-ipad.png");
    background->setPosition(f.at(512, 384));
    background->setScale(f.X, f.Y);
    addChild(background, 0);

    PostboxGarden::plant(this, scenery);

    // Part 03 comes last, after 06, in the same order as Playarea1_View4 builds its box, where 03
    // is the closed door.
    const char* const boxParts[6] = {"P1_V3_post-box01.png", "P1_V3_post-box02.png", "P1_V3_post-box04.png",
                                     "P1_V3_post-box05.png", "P1_V3_post-box06.png", "P1_V3_post-box03.png"};
    for (int i = 0; i < 6; ++i) postBoxParts[i] = createSprite(this, boxParts[i], 408, 448, 0);
    // Stands apart from the other parts because its z order changes: postCard raises it to 50
    // while a card flies at 49, and Reorder_Postbox then sets it to 1.
    postBoxFrame = createSprite(this, "P1_V3_postbox_Frame.png", 408, 448, 0);

    // Holds the address of the member to fill, so boy and girl are set inside the loop, before the
    // arrival callback reads them.
    struct Walker {
        eng::SkeletonAnimation** member;
        const char* json;
        const char* atlas;
        eng::Vec2 from, to;
    };
    // The girl covers 750 units and the boy 620, but both walks last 3 seconds. They arrive
    // together, which is why one callback is enough for the two.
    const Walker walkers[] = {
        {&girl, "Girl-1_Run View.json", "Girl-1_Run View.atlas", {-500, 280}, {250, 280}},
        {&boy, "Boy_2_Run.json", "Boy_2_Run.atlas", {-500, 210}, {120, 210}},
    };
    for (const Walker& w : walkers) {
        eng::SkeletonAnimation* c = eng::SkeletonAnimation::createWithFile(w.json, w.atlas, 1);
        *w.member = c;
        c->setAnimation(0, "slow_walk_happy", true);
        c->setScale(f.X, f.Y);
        c->setTimeScale(1);
        c->setPosition(f.at(w.from.x, w.from.y));
        addChild(c, 0);
        eng::ActionInterval* walk = eng::MoveTo::create(3, f.at(w.to.x, w.to.y));
        // The girl's arrival starts the idle timers for both.
        if (w.member == &girl)
            c->runAction(eng::Sequence::create({walk, eng::CallFunc::create([this] { Change_Mamma_Animation(); })}));
        else
            c->runAction(walk);
    }

    friendPanel = createSprite(this, "P1_V3_Panel_panel.png", 512, 196);
    // Numbering starts at 1, so friends[0] stays null and a selectedFriend of 0 can mean that
    // nothing is held. The photos stand 126 units apart, from x 70 for the first to 952 for the
    // eighth.
    for (int i = 1; i <= kFriendCount; ++i) {
        char file[40];
        std::snprintf(file, sizeof file, "P1_V3_Panel_character0%d.png", i);
        friends[i] = createSprite(this, file, 70 + 126.0f * (i - 1), 195, 0);
    }

    postcard = createSprite(this, "P1_V3_pastcard.png", 759, 484);
    // Its position is also the drop target: a dragged photo counts as placed once its bounding box
    // contains this point.
    cardPhoto = createSprite(this, kEmptyPhoto, 653, 530);
    cardPhoto->setVisible(false);

    toLabel = createLabel(this, toText(LanguageID), kFont, 740, 514, 30);
    // Anchored at its left edge, so a longer translation grows to the right from x 740 instead of
    // spreading both ways.
    toLabel->setAnchorPoint(eng::Vec2(0, 0.5f));

    nameBox = eng::EditBox::create(eng::Size(160, 45), eng::Scale9Sprite::create("Level12_Textbox.png"));
    nameBox->setPosition(f.at(818, 474));
    nameBox->setScale(f.X, f.Y);
    addChild(nameBox, 4);
    nameBox->setFontColor(eng::Color3B(0, 0, 0));
    nameBox->setPlaceholderFont(kFont, 15);
    nameBox->setInputMode(eng::EditBox::InputMode::SingleLine);
    nameBox->setDelegate(this);
    nameBox->setMaxLength(kNameMaxLetters);
    nameBox->setFont(kFont, LanguageID == 4 ? 25 : kNameFontSize);
    nameBox->setPlaceHolder(placeholderText(LanguageID));
    // Stays the base size and is not updated as the font shrinks. Each change is therefore worked
    // out from 30 and does not add up: 7 bytes give 29 and 8 bytes give 28, not 27.
    fontSize = kNameFontSize;

    // At z 55 the hand lies above both the flying card (49) and the raised post box frame (50).
    hintHand = createSprite(this, "Common_Indication_Hand.png", 512, 400, 55);
    hintHand->setVisible(false);
    postedCount = 0;

    audio.stopAllEffects();
    audio.playEffect("let's paste the photograph of the friends.mp3");

    completeButton = createSprite(this, "Playarea_Complete_Button.png", 836, 700);
    completeButton->setVisible(false);
    reorderChild(completeButton, 1000);
    // The pulse runs from the start, even while the button is hidden, so postCard has only to show
    // it.
    completeButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.2, f.avg() * 0.9f), eng::ScaleTo::create(0.2, f.avg())})));
    return true;
}

// ---------------------------------------------------------------- characters

void Playarea1_View3::Change_Mamma_Animation(float) {
    // Reached when the girl arrives and again 1.5 seconds after each posted card. The clips are
    // added to the track instead of set, so they queue behind what is playing.
    for (eng::SkeletonAnimation* kid : {boy, girl}) {
        kid->addEmptyAnimation(0, 0, 0);
        kid->addAnimation(0, "Idle", true, 0);
        kid->setTimeScale(0.5f);
    }
    schedule(&Playarea1_View3::EyeBlink, 3);
}

// Picks one of the two at each tick, with even odds, and queues the blink behind that character's
// current clip. It is queued as a loop, so it goes on until another clip takes over the track.
void Playarea1_View3::EyeBlink(float) {
    eng::SkeletonAnimation* kid = eng::arc4random() % 2 == 0 ? boy : girl;
    kid->addAnimation(0, "Idle_Eyeblink", true, 0);
}

// ---------------------------------------------------------------- card steps

bool Playarea1_View3::nameIsWritten() const { return nameBox->getText().size() >= kNameMinBytes; }

// Silences everything first, so a sound meant to be heard together with the praise has to be
// started after this call.
void Playarea1_View3::praise() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(kPraiseLines[eng::arc4random() % 5]);
}

// Hides the hand before starting its delay. As touchesMoved posts only while the hand is visible,
// no card can go out during the first 0.5 seconds. The old actions are stopped first, or a second
// call would leave two sets pulling at the same hand.
void Playarea1_View3::startPostingHint() {
    const WindowFactors f = WindowFactors::current();
    hintHand->setVisible(false);
    hintHand->stopAllActions();
    hintHand->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5), eng::Show::create(),
         eng::RepeatForever::create(
             eng::Sequence::create({eng::Place::create(f.at(594, 442)), eng::MoveTo::create(1, f.at(450, 480))}))}));
    // Runs beside the movement with the same delay and the same one-second cycle, so each stroke
    // begins at 90 degrees and ends at -5.
    hintHand->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5),
         eng::RepeatForever::create(
             eng::Sequence::create({eng::RotateTo::create(0, 90), eng::RotateTo::create(1, -5)}))}));
}

void Playarea1_View3::Open_KeyBoard(float) { nameBox->ShowKeyboard(); }

// Scheduled for one second after a post, the length of the flight; lowering the frame sooner would
// put it behind a card still in the air.
void Playarea1_View3::Reorder_Postbox(float) { reorderChild(postBoxFrame, 1); }

// Expects a card with photo and name, which touchesMoved has made sure of through the hint. The
// order matters: the picture has to be captured before the photo and the text are cleared further
// down.
void Playarea1_View3::postCard() {
    const WindowFactors f = WindowFactors::current();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect("here it goes.mp3");
    audio.playEffect("cover put in post box.mp3");

    // The card as it stands, name included, becomes the picture that flies
    // into the slot; the name lives on in that picture only.
    const eng::Size win = eng::Director::instance().getWinSize();
    // As large as the window, so the nodes can be drawn at their own positions. If it cannot be
    // created, only the flight is left out; the card is still cleared and counted.
    eng::RenderTexture* capture =
        eng::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (capture) {
        capture->setPosition(win.width / 2, win.height / 2);
        capture->begin();
        // Just the nodes that make up the card are drawn, from back to front, so the panel, the
        // children and the hand stay out of the picture.
        for (eng::Node* n : std::initializer_list<eng::Node*>{postcard, cardPhoto, toLabel, nameBox})
            capture->visitNode(n);
        capture->end();
        // The capture holds its rows bottom first: mirrored and half turned,
        // it shows upright and tumbles as it turns on towards the slot.
        eng::Sprite* flying = eng::Sprite::createWithTexture(capture->getSprite()->getTexture());
        // Together with the flip, the half turn and the anchor, this puts the picture almost where
        // the card was. In a 1024 by 768 window with factors of 1, the card's centre (759, 484)
        // appears at about (754, 507).
        flying->setPosition(win.width / 2 + 200 * f.X, win.height / 2 + 100 * f.Y);
        flying->setFlipX(true);
        flying->setRotation(180);
        // In that same window the anchor falls on the captured point (717, 461), close to the
        // card's centre. The shrinking and turning then happen around the card and not around the
        // middle of the window.
        flying->setAnchorPoint(eng::Vec2(0.3f, 0.4f));
        addChild(flying, 49);
        // All three parts take one second: the picture jumps to the slot, shrinks to 0.15 and
        // turns from 180 to 100 degrees, and is hidden as it lands.
        flying->runAction(eng::Spawn::create(
            {eng::JumpTo::create(1, f.at(420, 475), 150 * f.Y, 1), eng::ScaleTo::create(1, 0.15f),
             eng::Sequence::create({eng::RotateTo::create(1, 100), eng::Hide::create()})}));
    }
    reorderChild(postBoxFrame, 50);

    // Without this the next drag would show the previous friend's photo in the slot, since
    // touchesMoved makes cardPhoto visible before anything is dropped on it.
    cardPhoto->setTexture(eng::TextureCache::instance().addImage(kEmptyPhoto));
    cardPhoto->setVisible(false);
    // Lets touchesBegan pick a photo again, and keeps the rest of this stroke from posting a
    // second time.
    photoOnCard = false;
    hintHand->setVisible(false);
    hintHand->stopAllActions();
    nameBox->setText("");
    // Undoes the lock that was put on the box when the card became ready.
    nameBox->setTouchEnabled(true);
    scheduleOnce(&Playarea1_View3::Reorder_Postbox, 1);

    // One of the two loops the happy clip while the other plays it once, chosen anew for each
    // card.
    const bool boyOnce = eng::arc4random() % 2 == 1;
    boy->setAnimation(0, "Idle_happy", !boyOnce);
    girl->setAnimation(0, "Idle_happy", boyOnce);
    boy->setTimeScale(0.5f);
    girl->setTimeScale(0.5f);
    scheduleOnce(&Playarea1_View3::Change_Mamma_Animation, 1.5f);

    // The count does not include the present card yet, so the eighth card finds it at 7.
    if (postedCount == kFriendCount - 1) {
        nameBox->setTouchEnabled(false);
        nameBox->setVisible(false);
        postcard->setVisible(false);
        toLabel->setVisible(false);
        friendPanel->setVisible(false);
        Particle_P1_V3->ResetParticle(true, eng::Vec2(512, 768), 2);
        // Waits out the one-second flight. Until the button is shown, touchesEnded ignores taps on
        // its place.
        completeButton->runAction(eng::Sequence::create({eng::DelayTime::create(1), eng::Show::create()}));
    }
    ++postedCount;
}

// Needs a selected friend, as friends[0] is null. The selection is cleared at once although the
// photo glides for another 0.5 seconds; the running-action test in touchesBegan keeps it from
// being picked up on the way.
void Playarea1_View3::sendFriendHome() {
    cardPhoto->setVisible(false);
    friends[selectedFriend]->runAction(eng::EaseBackOut::create(eng::MoveTo::create(0.5, friendHome)));
    selectedFriend = 0;
}

// ---------------------------------------------------------------- touches

eng::Vec2 Playarea1_View3::designPoint(const eng::TouchSet& touches) const {
    // Uses the first touch of the set and needs at least one; each handler returns early on an
    // empty set.
    return eng::Director::instance().convertToGL(touches.front()->getLocationInView());
}

void Playarea1_View3::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
    touchDown = true;
    // A second finger must not take another photo while one is held: the
    // first one would be left where it was, out of the panel.
    if (photoOnCard || selectedFriend != 0) return;
    // A photo still gliding home is skipped, because friendHome would otherwise be taken from a
    // point halfway. The first match wins, so one press holds at most one photo.
    for (int i = 1; i <= kFriendCount; ++i) {
        eng::Sprite* pal = friends[i];
        if (!pal->boundingBox().containsPoint(touchPoint) || pal->numberOfRunningActions() != 0) continue;
        eng::AudioEngine& audio = eng::AudioEngine::instance();
        audio.stopAllEffects();
        audio.playEffect(kFriendLines[eng::arc4random() % 4]);
        audio.playEffect("face tap.mp3");
        selectedFriend = i;
        friendHome = pal->getPosition();
        // Lifts the photo above the name box, which lies at z 4.
        reorderChild(pal, 5);
        break;
    }
}

void Playarea1_View3::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
    const WindowFactors f = WindowFactors::current();

    // A move can do two things: carry a held photo, handled here, or stroke a finished card,
    // handled at the end.
    if (selectedFriend != 0 && !photoOnCard) {
        eng::Sprite* pal = friends[selectedFriend];
        cardPhoto->setVisible(true);
        pal->setPosition(touchPoint.x, touchPoint.y + 50 * f.Y);
        // The photo settles as soon as it covers the middle of the slot, without waiting for the
        // finger to lift.
        if (pal->boundingBox().containsPoint(cardPhoto->getPosition())) {
            eng::AudioEngine& audio = eng::AudioEngine::instance();
            praise();
            audio.playEffect("face put tap.mp3");

            photoOnCard = true;
            Particle_P1_V3->ResetParticle(false, cardPhoto->getPosition(), 0);
            char file[40];
            // The card shows a different picture from the panel's, found by the same number, so
            // this has to come before selectedFriend is cleared.
            std::snprintf(file, sizeof file, "P1_V3_character0%d.png", selectedFriend);
            cardPhoto->setTexture(eng::TextureCache::instance().addImage(file));
            pal->setVisible(false);
            // Hiding is not enough: touchesBegan tests the bounding box and not the visibility, so
            // the photo has to leave the screen as well.
            pal->setPosition(kParked, kParked);
            selectedFriend = 0;

            if (nameIsWritten()) {
                praise();
                startPostingHint();
                // True means that the present stroke made the card ready, and it blocks posting.
                // Lifting the finger sets it to false, and the next stroke may then post.
                cardReady = true;
                // The name is settled from here on; postCard opens the box again for the next
                // card.
                nameBox->setTouchEnabled(false);
            } else {
                // The card is finished later, in editBoxEditingDidEnd, once a long enough name has
                // been entered.
                scheduleOnce(&Playarea1_View3::Open_KeyBoard, 1);
            }
        }
    }

    // When a photo has just completed the card, two conditions hold this back in the same event:
    // the hand was hidden a moment ago and cardReady is true.
    if (selectedFriend == 0 && photoOnCard && hintHand->isVisible() && !cardReady &&
        postcard->boundingBox().containsPoint(touchPoint))
        postCard();
}

void Playarea1_View3::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = designPoint(touches);
    touchDown = false;

    // Fires on the lift, so it is enough that the finger leaves the screen over the button. It
    // returns at once, as the scene is being replaced.
    if (completeButton->isVisible() && completeButton->boundingBox().containsPoint(touchPoint)) {
        eng::AudioEngine::instance().playEffect("next tap button.mp3");
        eng::Director::instance().replaceScene(Playarea1_View4::scene());
        return;
    }
    // The photo was let go before it reached the slot, so it goes back to where it was picked up.
    if (selectedFriend != 0 && !photoOnCard) {
        sendFriendHome();
        return;
    }
    cardReady = false;
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void Playarea1_View3::touchesCancelled(const eng::TouchSet& touches) {
    // The system took the finger away: what it held goes back, and nothing
    // it was over fires.
    if (touches.empty()) return;
    touchDown = false;
    if (selectedFriend != 0 && !photoOnCard) sendFriendHome();
    cardReady = false;
}

// The count of posted cards lives in this layer, and scene() builds a new one, so coming back
// starts again at the first card.
void Playarea1_View3::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}

// ---------------------------------------------------------------- name box

void Playarea1_View3::editBoxEditingDidBegin(eng::EditBox*) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect("let me write the names also.mp3");
}

// Completes a card whose photo came first. If there is no photo yet, nothing happens here and
// touchesMoved completes the card on the drop. After a name that is too short the box stays open
// to another try.
void Playarea1_View3::editBoxEditingDidEnd(eng::EditBox*) {
    if (!nameIsWritten() || !photoOnCard) return;
    praise();
    nameBox->setTouchEnabled(false);
    // The keyboard's own key is no touch on the scene: with no finger down,
    // the very next stroke must post the card.
    cardReady = touchDown;
    startPostingHint();
}

// Five Cyrillic letters are ten bytes in UTF-8 and so get size 26. At six bytes or fewer the font
// is left as it is.
void Playarea1_View3::editBoxTextChanged(eng::EditBox*, const std::string& text) {
    if (text.size() > kShrinkFromBytes) nameBox->setFont(kFont, shrunkNameFontSize(fontSize, text.size()));
}

void Playarea1_View3::editBoxReturn(eng::EditBox*) {}

// ---------------------------------------------------------------- accessors

eng::Sprite* Playarea1_View3::friendPhoto(int number) const {
    // The array has ten places but only 1 to 8 are filled, so 0 and 9 are turned away like any
    // other number.
    return number >= 1 && number <= kFriendCount ? friends[number] : nullptr;
}
