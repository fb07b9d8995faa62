#pragma once
// Level 10, the party's photo album, and the only scene of its level.
//
// A closed album lies on the table and sixteen party photos slide up into a
// scrollable strip on the left. A tap on the album opens it; the child drags
// photos from the strip onto the empty frames of the open spread, where they
// stick with a pop and a word of praise. A tap on a pasted photo shows its
// delete cross, a second tap hides it, and a tap on the shown cross takes the
// photo out. Two buttons below the album turn its pages (AlbumBook). The
// level has no end and stores nothing: the back key and the setting panel's
// home button return to the level map.
//
// Timeline: voice lines at 0.2 s and 2.5 s (the closed album pulses from the
// second); the photos slide in during the first second; the layer's touch is
// off for the first 5 s, while the strip's menus already take touches. A page
// turn locks the buttons and the layer's touch for 1.3 s.
//
// Dragging: the touch that lands on a strip photo picks it (its menu fires on
// touch-down and lets the touch through) and the same touch drags it. Over the
// strip (x up to 193) the picture stays out of sight and cannot be dropped;
// elsewhere it follows the finger and sticks in the first free frame of the
// open spread that it meets. Released (or cancelled) anywhere else, it simply
// goes. The strip never runs out: a photo can be pasted any number of times.
// The drag sound plays on a drag's first move off the strip, but only once a
// release has dropped nothing: the drag after a paste starts silently.
//
// A photo picked while the layer cannot hear touches (the first 5 s, a page
// turn) has its release go unheard; if that finger has lifted by the time
// touch comes back on, the drag is over.
//
// Each paste's pop burst goes once it has finished, so endless pasting leaves
// nothing behind.
//
// Voices: a voice line is dropped, not queued, within 2 s of the last voice
// line or 3 s of the last praise line, and a praise line likewise.
#include "Classes/album/AlbumBook.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

namespace eng {
class Menu;
class MenuItemImage;
class Ref;
class ScrollView;
class Sprite;
} // namespace eng
class BeganMenu;
class ParticleSetup;
class SettingPanel;

// The scene's setting panel and particle helper (not owning).
extern SettingPanel* Setting8;
extern ParticleSetup* Particle_P7_V18;

class P7_V18_Album : public eng::Layer {
public:
    static constexpr int kPhotoCount = 16;
    // Strip photo n carries the tag kPhotoTagBase + n.
    static constexpr int kPhotoTagBase = 1000;
    // Right of this x (design units) a dragged photo leaves the strip.
    static constexpr float kStripEdgeX = 193;
    // Where a picture out of play is parked.
    static constexpr float kParked = 100000;

    static eng::Scene* scene();
    static P7_V18_Album* create();
    bool init() override;

    // The strip photos' callback (fired on touch-down): picks the photo.
    void PhotoAction(eng::Ref* sender);
    // Voice line 1, 2 or 3 (2 also starts the closed album's pulse).
    void Vocal(int number);
    // A praise line drawn at random.
    void Appriciation();
    void Reset_Vocal(float dt = 0);
    void Touch_On(float dt = 0);

    // The page-turn buttons' callbacks, and the lock on both buttons.
    void FlipAction(eng::Ref* sender = nullptr);
    void FlipBackAction(eng::Ref* sender = nullptr);
    void btn_On(float dt = 0);
    void btn_Off();

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void touchesCancelled(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "P7_V18_Album"; }

    // The title picture shown on the closed album for a language.
    static const char* titlePictureFor(int languageId);
    // The praise line for a draw taken modulo 11.
    static const char* praiseLineFor(unsigned draw);

    // ---- for tests and the runner ----
    const AlbumBook& book() const { return album; }
    bool isBookOpened() const { return bookOpened == 1; }
    bool isDragging() const { return dragging; }
    int draggedPhoto() const { return dragPhoto; }
    bool isVoiceBusy() const { return voiceBusy == 1; }
    eng::Sprite* dragPicture() const { return dragSprite; }
    eng::Sprite* closedAlbum() const { return closedBook; }
    eng::Sprite* openAlbum() const { return openBook; }
    eng::Sprite* title() const { return bookTitle; }
    eng::MenuItemImage* stripItem(int n) const;
    BeganMenu* stripMenu(int n) const;
    eng::ScrollView* strip() const { return stripView; }
    eng::MenuItemImage* forwardButton() const { return forwardItem; }
    eng::MenuItemImage* backButton() const { return backItem; }
    eng::Menu* forwardButtonMenu() const { return forwardMenu; }
    eng::Menu* backButtonMenu() const { return backMenu; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    eng::Vec2 layerPoint(const eng::TouchSet& touches) const;
    void openAlbumNow();
    void dropDraggedPhoto();
    void clearFinishedBursts();
    void parkDragSprite();
    // The turn's button choreography and the 1.3 s lock, common to both ways.
    void startTurn(bool forward);
    eng::MenuItemImage* createTurnButton(eng::Menu*& menu, eng::Vec2 position, void (P7_V18_Album::*fn)(eng::Ref*));

    eng::Vec2 touchPoint;
    eng::Sprite* background = nullptr;
    eng::Sprite* stripPanel = nullptr;
    eng::MenuItemImage* stripItems[kPhotoCount] = {};
    BeganMenu* stripMenus[kPhotoCount] = {};
    eng::ScrollView* stripView = nullptr;
    eng::Sprite* closedBook = nullptr;
    eng::Sprite* closedBookShadow = nullptr;
    eng::Sprite* bookTitle = nullptr;
    eng::Sprite* openBook = nullptr;
    eng::Sprite* openBookShadow = nullptr;
    AlbumBook album;
    int bookOpened = 0;
    eng::Sprite* dragSprite = nullptr;
    bool dragging = false;
    int dragPhoto = 0;
    eng::MenuItemImage* forwardItem = nullptr;
    eng::Menu* forwardMenu = nullptr;
    eng::MenuItemImage* backItem = nullptr;
    eng::Menu* backMenu = nullptr;
    int dragSoundPlayed = 0;
    unsigned voiceId = 0;
    int voiceBusy = 0;
    float X = 1, Y = 1;
};
