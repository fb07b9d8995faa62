#pragma once
// Level 1's card maker. The child picks a paper from the paper list, drags
// friends' photos from the photo list into the card's two slots, adds text
// stickers from the text list and moves, pinches, turns or deletes them, then
// sends the card: it is captured, cut to the card's outline, saved as
// "MyImage.png" in the writable directory and pushed into its envelope by
// three finger strokes; the envelope leaves, "Level_2_Status" is stored and
// the completion button fades back to the level map.
//
// Layout (z on the layer): background 1, paper 2, photo slots 3, stickers 4
// (the one under the fingers 5), the outline mask, paper overlay, board stand
// and list panel 6, tabs and delete button 8, lists and dragged photos 21,
// envelope back and flap 48, sent card 49, envelope front 50, hint hand 55,
// setting panel 99, particles and alert 100, completion button 1000.
//
// State kept in node properties: a photo slot with opacity 255 is empty, 254
// holds a photo; the post tab at opacity 100 is off, 255 on; the first photo
// item at 255 means the photo prompt has not played yet (254 after); a
// sticker at x 15000 is deleted.
//
// Touch is on from set-up; an item at scale 0 cannot be hit. Once the card is
// sent, editing is locked: the tabs, lists, photos and stickers no longer
// react, and only the envelope strokes work. A tab tapped while the tabs pop
// in restarts only the wobbles, so every tab still reaches its full size.
//
// Touches: the layer keeps the touches that are down, in the order they
// began, for the sticker gestures. A lift or a cancel removes them and ends
// the gesture; a cancel fires nothing else (no deletion). A finger that comes
// down again under an id that is still held replaces the stale entry, and the
// list never holds more than kMaxHeldTouches (the oldest goes, logged).
#include "Classes/core/HeldTouches.h"
#include "Classes/invitations/InvitationAlert.h"
#include "Classes/invitations/StickerGesture.h"
#include "platform/base/Geometry.h"
#include "platform/base/RefArray.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

#include <vector>

namespace eng {
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
} // namespace eng
class CardMakerList;
class CardSticker;
class MaskNode;
class ParticleSetup;
class SettingPanel;

// The scene's setting panel and particle helper (not owning).
extern SettingPanel* Setting10;
extern ParticleSetup* Particle_P1_V2;

class Playarea1_View2 : public eng::Layer {
public:
    static constexpr int kFirstStickerTag = 1000;
    static constexpr int kSentCardTag = 555666;
    static constexpr int kPhotoCount = 8;
    static constexpr size_t kMaxHeldTouches = HeldTouches::kMax;
    // Action tags: the tabs' pop-in and wobble are told apart so a tab step
    // can stop the wobbles alone.
    static constexpr int kPopInActionTag = 81;
    static constexpr int kWobbleActionTag = 82;
    static constexpr const char* kCardFile = "MyImage.png";
    static constexpr const char* kCaptureKey = "123456";
    static constexpr const char* kProgressKey = "Level_2_Status";

    static eng::Scene* scene();
    static Playarea1_View2* create();
    bool init() override;

    // ---- lists ----
    void Create_ScrollView();
    void Hide_All_ScrollView();
    void frame_TouchMethod(eng::Ref* sender);
    void character_TouchMethod(eng::Ref* sender);
    void sticker_TouchMethod(eng::Ref* sender);

    // ---- stickers ----
    void ShowCloseButton();
    void HideCloseButton();
    eng::RefArray* gettouches() const { return touches.get(); }
    void settouches(eng::RefArray* held) { touches = held; }

    // ---- sending ----
    void Create_Alert();
    void Open_Alert();
    void Close_Alert();
    void Alert_Touch_Method(eng::Ref* sender);
    void Send_Invitation();
    // The content cut to the mask's alpha, saved as "MyImage.png".
    eng::Sprite* maskedSpriteWithSprite(eng::Sprite* content, eng::Sprite* mask, float dx, float dy);
    void RightAction(eng::Ref* sender);
    static void navigate2(float dt);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void touchesCancelled(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "Playarea1_View2"; }

    // ---- for tests and the runner ----
    eng::Sprite* tab(int i) const; // 0 frame, 1 character, 2 text, 3 post
    eng::Sprite* slotA() const { return photoSlotA; }
    eng::Sprite* slotB() const { return photoSlotB; }
    eng::Sprite* paperSprite() const { return paper; }
    eng::Sprite* overlaySprite() const { return paperOverlay; }
    eng::Sprite* deleteSprite() const { return deleteButton; }
    eng::Sprite* hint() const { return hintHand; }
    eng::Sprite* follower(int photo) const;
    eng::Sprite* envelope(int i) const; // 0 back, 1 front, 2 flap
    eng::Sprite* sentCard() const;
    CardMakerList* paperList() const { return frameView; }
    CardMakerList* photoList() const { return characterView; }
    CardMakerList* textList() const { return textView; }
    CardSticker* sticker(int tag) const;
    const InvitationAlert& alert() const { return sendAlert; }
    eng::MenuItemImage* completionItem() const { return completeItem; }
    const StickerGesture& gesture() const { return stickerGesture; }
    int getDeleteMode() const { return deleteMode; }
    int getPickedCharacter() const { return pickedCharacter; }
    int getNextStickerTag() const { return nextStickerTag; }
    int getSelectedSticker() const { return selectedSticker; }
    bool isSent() const { return sent; }

private:
    enum class Tab { Frame, Character, Text };
    void tabStep(Tab which);
    void stopTabWobbles();
    void startWobble(eng::Sprite* tabSprite);
    void bounce(eng::Node* item);
    // The hint hand at the first empty slot (A, then B), or hidden.
    void pointAtFirstEmptySlot();
    void pointAtSlot(bool slotAWanted);
    void hintLoop(float delay, eng::Vec2 from, eng::Vec2 to, float seconds);
    void hideHint();
    void dragPhoto();
    void dropPhoto(eng::Sprite* slot, bool isSlotA);
    void putPhotoBack();
    void finishDrop();
    bool anyStickerLeft() const;
    bool envelopeStroke();
    void endGesture();
    void holdTouch(eng::Touch* touch);
    void releaseTouches(const eng::TouchSet& set);
    std::vector<CardSticker*> stickersAsDrawn() const;

    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;
    eng::Sprite* frameTab = nullptr;
    eng::Sprite* characterTab = nullptr;
    eng::Sprite* textTab = nullptr;
    eng::Sprite* postTab = nullptr;
    eng::Sprite* listPanel = nullptr;
    eng::Sprite* photoSlotA = nullptr;
    eng::Sprite* photoSlotB = nullptr;
    eng::Sprite* deleteButton = nullptr;
    int deleteMode = 1;
    eng::Sprite* paper = nullptr;
    eng::Sprite* paperOverlay = nullptr;
    eng::Sprite* boardStand = nullptr;
    CardMakerList* frameView = nullptr;
    CardMakerList* textView = nullptr;
    CardMakerList* characterView = nullptr;
    // Index 0 unused, as in the pictures' names.
    eng::Sprite* characterPhotos[kPhotoCount + 1] = {};
    int pickedCharacter = 0;
    float maxScale = 1.5f;
    float minScale = 0.5f;
    int nextStickerTag = kFirstStickerTag;
    int selectedSticker = 0;
    StickerGesture stickerGesture;
    MaskNode* maskNode = nullptr;
    InvitationAlert sendAlert;
    eng::Sprite* envelopeBack = nullptr;
    eng::Sprite* envelopeFront = nullptr;
    eng::Sprite* envelopeFlap = nullptr;
    bool sent = false;
    eng::Sprite* hintHand = nullptr;
    eng::MenuItemImage* completeItem = nullptr;
    eng::Menu* completeMenu = nullptr;
    eng::RefPtr<eng::RefArray> touches;
};
