/*
 * Runs the album scene: init lays out the photo strip, the closed and open book pictures, the
 * AlbumBook pages and two turn buttons, and timers then release the touch. PhotoAction picks a
 * photo on touch-down, touchesMoved carries it, and the photo is pasted during a move, as soon as
 * it meets a free frame, not on release. The turn buttons go through startTurn, which locks input
 * and closes the spread before the book turns. One flag, voiceBusy, gates both kinds of spoken
 * line, and bookOpened gates taps, pasting and page turns.
 */
#include "Classes/album/P7_V18_Album.h"

#include "Classes/core/BeganMenu.h"
#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ScrollView.h"

#include <cstdio>
#include <string>
#include <vector>

// Both point at children of the layer whose init ran last, and are replaced when a new album scene
// is built.
SettingPanel* Setting8 = nullptr;
ParticleSetup* Particle_P7_V18 = nullptr;

namespace {

constexpr const char* kTapSound = "v18_tap button.mp3";
constexpr const char* kDefaultTitle = "V18_book-ani01-text.png";
constexpr const char* kTurnButtonPicture = "v18_page-flip.png";

constexpr const char* kVoiceLines[] = {
    "v18_this party was awesome.mp3",
    "v10_tap on the album .mp3",
    "v10_attach the pictures in the album .mp3",
};

constexpr const char* kPraiseLines[] = {
    "v18_ahha good job.mp3",
    "v18_had so much fun.mp3",
    "v18_i just loved it.mp3",
    "v18_i look forward for 1 more.mp3",
    "v18_i love this 1.mp3",
    "v18_i need to paste this 1.mp3",
    "v18_it's a beautiful picture.mp3",
    "v18_lovely.mp3",
    "v18_so sweet memories .mp3",
    "v18_this picture is my favorite.mp3",
    "v18_wow what an amazing party.mp3",
};
// Taken from the array, so adding or removing a line keeps praiseLineFor within its bounds.
constexpr unsigned kPraiseCount = sizeof kPraiseLines / sizeof kPraiseLines[0];

// These gates are fixed times and don't follow the length of a clip, which is why the voice
// methods also stop the previous clip before they play.
constexpr float kVoiceGateSeconds = 2.0f;
constexpr float kPraiseGateSeconds = 3.0f;
constexpr float kEntryLockSeconds = 5.0f;
// Outlasts the book's 1 s page turn by 0.3 s, so touches and buttons come back after the pages
// have landed.
constexpr float kTurnLockSeconds = 1.3f;

std::string photoPicture(int n) {
    // The longest name in use, with two digits, takes 22 characters and the terminator; any int
    // would still fit in 40.
    char file[40];
    std::snprintf(file, sizeof file, "V18_scrollphoto_%d.png", n);
    return file;
}

} // namespace

// Id 2 has no case of its own and, like any number outside 0 to 9, gets the default picture.
const char* P7_V18_Album::titlePictureFor(int languageId) {
    switch (languageId) {
    case 0: return "v18_book_title_Chinese(Simplified).png";
    case 1: return "v18_book_title_French.png";
    case 3: return "v18_book_title_Spanish.png";
    case 4: return "v18_book_title_Russian.png";
    case 5: return "v18_book_title_Korean.png";
    case 6: return "v18_book_title_Japanese.png";
    case 7: return "v18_book_title_Dutch.png";
    case 8: return "v18_book_title_Arabic.png";
    case 9: return "v18_book_title_Hindi.png";
    default: return kDefaultTitle; // German and English share the album's own lettering
    }
}

// Any draw is valid: 25 leaves 3 after division by 11 and picks the fourth line.
const char* P7_V18_Album::praiseLineFor(unsigned draw) { return kPraiseLines[draw % kPraiseCount]; }

eng::Scene* P7_V18_Album::scene() {
    eng::Scene* s = eng::Scene::create();
    // If the layer can't be created, the caller still gets a scene, but an empty one.
    if (P7_V18_Album* layer = create()) s->addChild(layer);
    return s;
}

P7_V18_Album* P7_V18_Album::create() { return eng::createWith<P7_V18_Album>(); }

// Takes the position in design units and hands back two things: the item, which the scene scales
// to show or hide, and through the reference its menu, which btn_On and btn_Off switch.
eng::MenuItemImage* P7_V18_Album::createTurnButton(eng::Menu*& menu, eng::Vec2 position,
                                                   void (P7_V18_Album::*fn)(eng::Ref*)) {
    eng::MenuItemImage* item =
        eng::MenuItemImage::create(kTurnButtonPicture, kTurnButtonPicture, [this, fn](eng::Ref* s) { (this->*fn)(s); });
    // Scale 0 keeps the button out of sight until openAlbumNow grows the forward one or a first
    // turn brings in the back one.
    item->setScale(0);
    menu = eng::Menu::create({item});
    menu->setPosition(position.x * X, position.y * Y);
    addChild(menu, 10);
    return item;
}

bool P7_V18_Album::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();
    // Set before anything is placed, since the layout below, the album and the later animations
    // all multiply by these factors.
    X = f.X;
    Y = f.Y;

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P7_V18_Album");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);

    Setting8 = SettingPanel::create();
    addChild(Setting8, 1000);
    Particle_P7_V18 = ParticleSetup::create();
    addChild(Particle_P7_V18, 999);

    background = eng::Sprite::create("v18_bg-ipad.png");
    background->setScale(X, Y);
    background->setPosition(512 * X, 384 * Y);
    addChild(background, 1);
    stripPanel = eng::Sprite::create("v18_ScrollPanel_panel.png");
    stripPanel->setScale(X, Y);
    stripPanel->setPosition(126 * X, 410 * Y);
    addChild(stripPanel, 5);

    stripView = eng::ScrollView::create(eng::Size(120 * X, 560 * Y));
    stripView->setPosition(66 * X, 125 * Y);
    // The content has to hold the whole column: photo 1 ends at y 50 and photo 16 at 50 + 120 * 15
    // = 1850, inside 1900. More photos need a taller content size.
    stripView->setContentSize(eng::Size(200 * X, 1900 * Y));
    stripView->setDirection(eng::ScrollView::Direction::Vertical);
    addChild(stripView, 10);
    for (int n = 1; n <= kPhotoCount; ++n) {
        const std::string file = photoPicture(n);
        eng::MenuItemImage* item =
            eng::MenuItemImage::create(file, file, [this](eng::Ref* sender) { PhotoAction(sender); });
        item->setScale(X, 0.9f * Y);
        // PhotoAction reads the photo's number back from this tag, so photo 1 carries 1001 and
        // photo 16 carries 1016.
        item->setTag(kPhotoTagBase + n);
        BeganMenu* menu = BeganMenu::create(item, nullptr);
        menu->setPosition(60 * X, -1500 * Y);
        stripView->addChild(menu);
        // The photos start from one point and take the same 1 s over different distances, so they
        // spread out as they rise: photo 1 travels 1550 units, photo 16 travels 3350.
        menu->runAction(eng::MoveTo::create(1.0, eng::Vec2(60 * X, (50 + 120 * (n - 1)) * Y)));
        stripItems[n - 1] = item;
        stripMenus[n - 1] = menu;
    }

    dragSprite = eng::Sprite::create(photoPicture(1));
    dragSprite->setScale(X, Y);
    dragSprite->setPosition(kParked, kParked);
    // Drawn above the strip and buttons at 10 and the album pages at 6 and 7, so a carried photo
    // is not hidden behind them.
    addChild(dragSprite, 20);

    closedBook = eng::Sprite::create("V18_book-ani01.png");
    closedBook->setScale(X, Y);
    closedBook->setPosition(596 * X, 429 * Y);
    addChild(closedBook, 5);
    const eng::Size closedSize = closedBook->getContentSize();
    closedBookShadow = eng::Sprite::create("V18_book-ani01-sadow.png");
    closedBookShadow->setPosition(closedSize.width / 2, closedSize.height / 2);
    closedBook->addChild(closedBookShadow, -1);
    bookTitle = eng::Sprite::create(kDefaultTitle);
    bookTitle->setPosition(closedSize.width / 2, closedSize.height / 2);
    closedBook->addChild(bookTitle);
    // Every language's lettering is drawn on the same canvas, so the frame stays.
    bookTitle->setTexture(eng::TextureCache::instance().addImage(titlePictureFor(LanguageID)));

    openBook = eng::Sprite::create("V18_ani_book-ani01.png");
    openBook->setScale(X, Y);
    openBook->setPosition(596 * X, 429 * Y);
    addChild(openBook, 5);
    openBook->setVisible(false);
    const eng::Size openSize = openBook->getContentSize();
    openBookShadow = eng::Sprite::create("V18_book-ani03-sadowi.png");
    openBookShadow->setPosition(openSize.width / 2, openSize.height / 2);
    openBook->addChild(openBookShadow, -1);

    // The pages are added above the book pictures at 5 and stay hidden until openAlbumNow reveals
    // them.
    album.build(this, X, Y);

    forwardItem = createTurnButton(forwardMenu, eng::Vec2(910, 150), &P7_V18_Album::FlipAction);
    backItem = createTurnButton(backMenu, eng::Vec2(348, 150), &P7_V18_Album::FlipBackAction);

    runAction(eng::Sequence::create({eng::DelayTime::create(0.2), eng::CallFunc::create([this] { Vocal(1); })}));
    // The first line starts at 0.2 s and holds the voice gate until 2.2 s, so 2.5 s gets through.
    // Moved to before 2.2 s, this line would be dropped and the pulse with it.
    runAction(eng::Sequence::create({eng::DelayTime::create(2.5), eng::CallFunc::create([this] { Vocal(2); })}));

    setTouchEnabled(false);
    scheduleOnce(&P7_V18_Album::Touch_On, kEntryLockSeconds);
    return true;
}

eng::MenuItemImage* P7_V18_Album::stripItem(int n) const {
    return n >= 1 && n <= kPhotoCount ? stripItems[n - 1] : nullptr;
}

BeganMenu* P7_V18_Album::stripMenu(int n) const { return n >= 1 && n <= kPhotoCount ? stripMenus[n - 1] : nullptr; }

// ---- voices ----

void P7_V18_Album::Vocal(int number) {
    if (voiceBusy == 1) return;
    voiceBusy = 1;
    scheduleOnce(&P7_V18_Album::Reset_Vocal, kVoiceGateSeconds);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopEffect(voiceId);
    // A number outside 1 to 3 plays nothing, but by now it has silenced the current voice and
    // closed the gate.
    if (number < 1 || number > 3) return;
    voiceId = audio.playEffect(kVoiceLines[number - 1]);
    if (number == 2) {
        // Repeats until openAlbumNow stops the closed book's actions.
        closedBook->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(0.3, 1.1f * X, 1.1f * Y), eng::ScaleTo::create(0.3, X, Y)})));
    }
}

// Shares the gate and the voice id with Vocal, so praise and voice lines don't talk over each
// other.
void P7_V18_Album::Appriciation() {
    if (voiceBusy != 0) return;
    voiceBusy = 1;
    scheduleOnce(&P7_V18_Album::Reset_Vocal, kPraiseGateSeconds);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopEffect(voiceId);
    voiceId = audio.playEffect(praiseLineFor(eng::arc4random()));
}

void P7_V18_Album::Reset_Vocal(float) { voiceBusy = 0; }

void P7_V18_Album::Touch_On(float) {
    setTouchEnabled(true);
    // The layer could not hear the release of a photo picked while its touch
    // was off; a drag whose finger has left the strip menus is over, or the
    // next touch anywhere would carry a photo nobody is holding.
    if (!dragging) return;
    // A strip menu still tracking its touch means the finger is down, so the drag goes on and the
    // next move carries the photo.
    for (BeganMenu* menu : stripMenus)
        if (menu->getState() == eng::Menu::State::TrackingTouch) return;
    dragging = false;
    dragSoundPlayed = 0;
    parkDragSprite();
}

// ---- touches ----

eng::Vec2 P7_V18_Album::layerPoint(const eng::TouchSet& touches) const {
    // Follows the first touch of the set and needs at least one; the touch handlers return on an
    // empty set before they call this.
    return convertToNodeSpace(eng::Director::instance().convertToGL(touches.front()->getLocationInView()));
}

void P7_V18_Album::openAlbumNow() {
    runAction(eng::Sequence::create({eng::DelayTime::create(0.2), eng::CallFunc::create([this] { Vocal(3); })}));
    eng::AudioEngine::instance().playEffect("v18_album open.mp3");
    // Set at once, not when the animation ends, so a second tap can't open the album again and the
    // slots take photos from this moment.
    bookOpened = 1;

    // Ends the endless pulse, which would otherwise keep running on the hidden sprite.
    closedBook->stopAllActions();
    closedBook->setVisible(false);
    openBook->stopAllActions();
    openBook->setVisible(true);
    eng::Animation* opening = eng::Animation::create();
    for (const char* frame : {"V18_ani_book-ani01.png", "V18_ani_book-ani02.png", "V18_ani_book-ani03.png"})
        opening->addSpriteFrameWithFileName(frame);
    // Three pictures at 0.1 s each make an opening of 0.3 s.
    opening->setDelayPerUnit(0.1f);
    openBook->runAction(eng::Animate::create(opening));

    album.reveal(0.1f);

    forwardItem->stopAllActions();
    // The button waits 1 s and grows for 0.5 s, so it reaches full size 1.5 s after the tap.
    forwardItem->runAction(
        eng::Sequence::create({eng::DelayTime::create(1.0), eng::ScaleTo::create(0.5, (X + Y) / 2)}));
}

void P7_V18_Album::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = layerPoint(touches);

    // The bookOpened test matters because the hidden closed book still has a bounding box under
    // the pages. The tap that opens the album also runs on into the slot check below, where it
    // finds no photo or cross to act on.
    if (bookOpened == 0 && closedBook->boundingBox().containsPoint(touchPoint)) openAlbumNow();
    if (bookOpened != 1) return;

    eng::AudioEngine& audio = eng::AudioEngine::instance();
    const eng::Vec2 world = convertToWorldSpace(touchPoint);
    // Each row reports its own first match, so a point inside rectangles of both rows would act on
    // both.
    for (bool bottom : {false, true}) {
        const AlbumBook::Tap tap = album.tapRow(bottom, world);
        if (tap.result == AlbumBook::TapResult::None) continue;
        audio.playEffect(kTapSound);
        if (!bottom && tap.result == AlbumBook::TapResult::CrossShown) eng::log("i = %d", tap.page);
    }
}

// Only prepares the drag: the picture stays parked until touchesMoved takes it past the strip's
// edge.
void P7_V18_Album::PhotoAction(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    const int n = item->getTag() - kPhotoTagBase;
    if (n < 1 || n > kPhotoCount) return;
    dragging = true;
    dragPhoto = n;
    dragSprite->stopAllActions();
    dragSprite->setTexture(eng::TextureCache::instance().addImage(photoPicture(n)));
}

void P7_V18_Album::parkDragSprite() {
    dragSprite->stopAllActions();
    dragSprite->setPosition(kParked, kParked);
}

void P7_V18_Album::dropDraggedPhoto() {
    // The box is in this layer's space while the book compares in world space; the two agree as
    // long as the layer sits unscaled at the origin. A parked picture is far outside the album and
    // meets no frame.
    const std::optional<AlbumSlot> slot = album.freeSlotMeeting(dragSprite->boundingBox());
    if (!slot) return;
    Appriciation();
    eng::AudioEngine::instance().playEffect("v18_photo put tap.mp3");
    // The finger is usually still down here; clearing the flag makes its remaining moves and its
    // release do nothing more to the photo.
    dragging = false;
    parkDragSprite();
    // dragPhoto outlives the drag, so the number is still valid after the flag is cleared and the
    // picture parked.
    const eng::Vec2 at = album.paste(*slot, photoPicture(dragPhoto));
    if (!Particle_P7_V18) return;
    clearFinishedBursts();
    Particle_P7_V18->ResetParticle(false, at, 0);
}

void P7_V18_Album::clearFinishedBursts() {
    // The particle layer keeps every burst it has played; in a scene without
    // an end, one pop per paste would pile up for as long as the child plays.
    std::vector<eng::ParticleSystem*> finished;
    // Finished bursts are collected first and removed afterwards, because removing a child inside
    // this loop would change the list being walked.
    for (eng::Node* child : Particle_P7_V18->getChildren())
        if (auto* burst = dynamic_cast<eng::ParticleSystem*>(child); burst && burst->isFinished())
            finished.push_back(burst);
    for (eng::ParticleSystem* burst : finished) burst->removeFromParent();
}

void P7_V18_Album::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = layerPoint(touches);
    if (dragging) {
        // The edge is in design units and scales with the window: at X = 0.5 it lies at 96.5.
        // Coming back over the strip parks the picture but keeps the drag alive.
        if (touchPoint.x > kStripEdgeX * X) {
            dragSprite->setPosition(touchPoint);
            if (dragSoundPlayed == 0) {
                eng::AudioEngine::instance().playEffect(kTapSound);
                dragSoundPlayed = 1;
            }
        } else {
            parkDragSprite();
        }
        // Before the album is open a photo can be carried around but not pasted.
        if (bookOpened == 1) dropDraggedPhoto();
    }
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

// A release never pastes: a photo still being dragged here has met no free frame, so it is put
// away.
void P7_V18_Album::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = layerPoint(touches);
    if (!dragging) return;
    dragging = false;
    dragSoundPlayed = 0;
    parkDragSprite();
}

void P7_V18_Album::touchesCancelled(const eng::TouchSet& touches) {
    // A cancelled finger ends its drag as a lift does.
    touchesEnded(touches);
}

void P7_V18_Album::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}

// ---- page turns ----

void P7_V18_Album::btn_On(float) {
    forwardMenu->setEnabled(true);
    backMenu->setEnabled(true);
}

void P7_V18_Album::btn_Off() {
    forwardMenu->setEnabled(false);
    backMenu->setEnabled(false);
}

void P7_V18_Album::startTurn(bool forward) {
    eng::AudioEngine::instance().playEffect(kTapSound);
    // The other button comes into view as the page passes the spine; the one
    // pressed gives a little pulse.
    eng::MenuItemImage* pressed = forward ? forwardItem : backItem;
    eng::MenuItemImage* other = forward ? backItem : forwardItem;
    // The sign mirrors the shared arrow picture. Working through both directions, the forward
    // button ends at +X and the back button at -X, whichever was pressed.
    const float side = forward ? 1.0f : -1.0f;
    // The 0.5 s delay matches the moment the turning pages stand edge-on.
    other->runAction(eng::Sequence::create({eng::DelayTime::create(0.5), eng::ScaleTo::create(0.3, -side * X, Y)}));
    pressed->stopAllActions();
    pressed->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.2, side * 1.1f * X, 1.1f * Y), eng::ScaleTo::create(0.2, side * X, Y)}));

    btn_Off();
    scheduleOnce(&P7_V18_Album::btn_On, kTurnLockSeconds);
    // The book marks the new spread active at the start of the turn, so touch stays off while its
    // pages are still moving.
    setTouchEnabled(false);
    scheduleOnce(&P7_V18_Album::Touch_On, kTurnLockSeconds);
    album.closeSpread();
}

void P7_V18_Album::FlipAction(eng::Ref*) {
    // Without a spread to turn to the button is out of sight; a stray call
    // must not close the open spread.
    if (bookOpened != 1 || !album.canTurnForward()) return;
    // This has to come before turnForward: it closes the spread, and in the other order it would
    // clear the pages just made active.
    startTurn(true);
    album.turnForward();
    // Asked after the turn, so it is true on arriving at the last spread. The pulse from startTurn
    // must be stopped first, or it would scale the button back into view.
    if (!album.canTurnForward()) {
        forwardItem->stopAllActions();
        forwardItem->setScale(0);
    }
}

void P7_V18_Album::FlipBackAction(eng::Ref*) {
    if (bookOpened != 1 || !album.canTurnBack()) return;
    startTurn(false);
    // Asked before the turn, so spread 1 means this turn leads to spread 0, where there is nothing
    // further back. On leaving the last spread, startTurn brings the forward button back.
    if (album.spread() == 1) {
        backItem->stopAllActions();
        backItem->setScale(0);
    }
    album.turnBack();
}
