#pragma once
// Level 2's opening scene: postcards to the eight friends.
//
// A boy and a girl walk in beside the post box; a panel at the bottom holds
// the eight friends' photos. For each friend the child drags a photo onto the
// postcard, types the friend's name into the box on the card and strokes the
// card, which flies into the post box. After the eighth card the completion
// button appears and opens the postman scene. The back key returns to the
// level map.
//
// A card is ready once it has a photo and a name longer than one byte (one
// ASCII letter is not a name, one Chinese letter is); photo and name may come
// in either order. A photo dropped on a card without a name opens the
// keyboard a second later. Once ready, the pointing hand shows (after 0.5 s)
// and a stroke over the postcard posts it; the stroke that made the card
// ready cannot post it as well.
//
// The name box holds at most 10 letters, whatever their byte length. Past six
// bytes its font shrinks by a point per byte, down to kMinNameFontSize, and
// stays at the last size it took (deleting letters never brings back the
// base size; the next card starts with it). Names are drawn only: they reach
// the flying picture of the card and nothing else (no file, no log, no
// setting) and are cleared after each post.
//
// Touch is on from set-up; items still hidden or off screen cannot be hit.
// One finger drags one photo: a second finger cannot pick another one while a
// photo is under the first.
#include "Classes/invitations/PostboxGarden.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EditBoxDelegate.h"

#include <cstddef>
#include <string>

namespace eng {
class EditBox;
class Label;
class SkeletonAnimation;
class Sprite;
} // namespace eng
class ParticleSetup;
class SettingPanel;

// The scene's setting panel and particle helper (not owning).
extern SettingPanel* Setting11;
extern ParticleSetup* Particle_P1_V3;

class Playarea1_View3 : public eng::Layer, public eng::EditBoxDelegate {
public:
    static constexpr int kFriendCount = 8;
    static constexpr int kNameMaxLetters = 10;
    // The base size of the name font, and the size it never shrinks below
    // (14 design points stays readable on the smallest supported phone).
    static constexpr float kNameFontSize = 30;
    static constexpr float kMinNameFontSize = 14;

    static eng::Scene* scene();
    static Playarea1_View3* create();
    bool init() override;

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void touchesCancelled(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    void editBoxEditingDidBegin(eng::EditBox* box) override;
    void editBoxEditingDidEnd(eng::EditBox* box) override;
    void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;
    void editBoxReturn(eng::EditBox* box) override;

    void Open_KeyBoard(float dt = 0);
    void Reorder_Postbox(float dt = 0);
    void Change_Mamma_Animation(float dt = 0);
    void EyeBlink(float dt = 0);

    std::string typeName() const override { return "Playarea1_View3"; }

    // The "To :" label and the name box's placeholder for a language id;
    // ids outside the table get the English texts.
    static const char* toText(int languageId);
    static const char* placeholderText(int languageId);
    // The name font size for a text of `bytes` bytes, given the base size:
    // unchanged up to six bytes (the caller keeps the size it had), then one
    // point less per byte, truncated, never below kMinNameFontSize.
    static float shrunkNameFontSize(float base, size_t bytes);

    // ---- for tests and the runner ----
    eng::Sprite* friendPhoto(int number) const;
    eng::Sprite* postcardSprite() const { return postcard; }
    eng::Sprite* cardPhotoSprite() const { return cardPhoto; }
    eng::Sprite* friendPanelSprite() const { return friendPanel; }
    eng::Sprite* postBoxFrameSprite() const { return postBoxFrame; }
    eng::Label* toLabelNode() const { return toLabel; }
    eng::EditBox* nameEditBox() const { return nameBox; }
    eng::Sprite* hint() const { return hintHand; }
    eng::Sprite* completionButton() const { return completeButton; }
    eng::SkeletonAnimation* boyNode() const { return boy; }
    eng::SkeletonAnimation* girlNode() const { return girl; }
    int draggedFriend() const { return selectedFriend; }
    bool hasPhotoOnCard() const { return photoOnCard; }
    bool isCardReady() const { return cardReady; }
    int cardsPosted() const { return postedCount; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    eng::Vec2 designPoint(const eng::TouchSet& touches) const;
    bool nameIsWritten() const;
    void praise();
    void startPostingHint();
    void postCard();
    void sendFriendHome();

    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;
    eng::Sprite* scenery[PostboxGarden::kSpriteCount] = {};
    eng::Sprite* postBoxParts[6] = {};
    eng::Sprite* postBoxFrame = nullptr;
    eng::Sprite* postcard = nullptr;
    eng::Sprite* cardPhoto = nullptr;
    eng::Sprite* friendPanel = nullptr;
    eng::Sprite* friends[10] = {};
    int selectedFriend = 0;
    eng::Vec2 friendHome;
    eng::Label* toLabel = nullptr;
    float fontSize = 0;
    eng::EditBox* nameBox = nullptr;
    bool photoOnCard = false;
    eng::Sprite* hintHand = nullptr;
    bool cardReady = false;
    int postedCount = 0;
    eng::SkeletonAnimation* boy = nullptr;
    eng::SkeletonAnimation* girl = nullptr;
    eng::Sprite* completeButton = nullptr;
    // A finger is on the scene: the keyboard closing during a touch makes
    // the card ready for the touch after it only.
    bool touchDown = false;
};
