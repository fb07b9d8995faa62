#pragma once
// Level 9's piggy-bank scene, its second and last.
//
// Two stages in one layer. On top, the selection: the eight children walk
// in and the child taps four of them, whose faces fill the four slots on the
// right; the selection's completion button then moves the selection away.
// Underneath, the main view: the four picked faces as portraits, each with a
// coin panel and a counter "count/target", and a hippo-shaped piggy bank with
// ten gold and ten silver coins hidden inside. A tap breaks the bank, the
// pieces fall away and the coins jump onto the floor; each coin is dragged
// onto a portrait that takes its kind (gold: portraits 2 and 3, silver: 1
// and 4) until every counter reaches its target. Then "Level_10_Status" is
// stored, touch goes off and the level's completion button fades the game
// back to the level map. The back key returns to the level map at any time.
//
// Targets: k and m are drawn from 3 to 8; portraits 1 to 4 need k, m,
// 10 - m and 10 - k coins, so each kind's ten coins are all needed and the
// last coin of each kind always fits.
//
// Timeline: touch is off until 12 s; the pick prompt plays at 10 s, the title
// pops in at 11.5 s, the blink rounds run from 15 s for the life of the scene.
//
// Touch rules worth knowing: a tap runs every step of the touch-down handler
// in order (photo frame, picks, bank, coin), so the tap that breaks the bank
// can also pick up a coin that lay under the finger. One finger drags one
// coin: while a coin is held no other is picked up, and a finger the system
// cancels puts its coin back on the floor like a release. A coin that a
// portrait took is out of play at once, even while it still flies there.
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "Classes/piggy/PiggyCast.h"

#include <array>
#include <cstdint>

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Ref;
class SkeletonAnimation;
class Sprite;
} // namespace eng
class ParticleSetup;
class SettingPanel;

// The scene's setting panel and particle helper (not owning).
extern SettingPanel* Setting7;
extern ParticleSetup* particle_Piggy;

class P6_V17_Piggy : public eng::Layer {
public:
    static constexpr int kCompleteButtonTag = 5556;
    static constexpr int kSlotCount = 4;
    static constexpr int kCoinCount = 10;
    static constexpr int kBankPartCount = 15;
    enum DragKind { kNoCoin = 0, kGold = 1, kSilver = 2 };

    static eng::Scene* scene();
    static P6_V17_Piggy* create();
    bool init() override;

    void show_charctor_selection_layer();
    void Create_MainView();

    // data 1: the pick prompt (one of two lines by the draw's parity);
    // data 2: the break prompt; anything else: nothing.
    void Vocal(eng::Node* sender, void* data);
    void Touch_On(float dt = 0);
    void MainViewOn(float dt = 0);
    void Appriciation();
    void Reset_Vocal(float dt = 0);
    void Check_LevelDone();
    void RightAction(eng::Ref* sender);
    void navigate2(float dt = 0);

    void Char1_Boy_idle();
    void Char2_Boy_idle();
    void Char3_Boy_idle();
    void Char4_Boy_idle();
    void Char1_Girl_idle();
    void Char2_Girl_idle();
    void Char3_Girl_idle();
    void Char4_Girl_idle();
    // Each call blinks the next of boy1..boy4 (girl1..girl4).
    void char_Boy_Eye_Blink(float dt = 0);
    void char_Girl_Eye_Blink(float dt = 0);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void touchesCancelled(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "P6_V17_Piggy"; }

    // The selection title for a language id ("P6_V17_English.png" for English
    // and any id outside 0 to 9).
    static const char* titlePicture(int languageId);
    // Portraits 1 to 4's targets from the two draws of set-up.
    static std::array<int, 4> targetsFor(uint32_t drawK, uint32_t drawM);
    // The praise line of a draw.
    static const char* praiseLine(uint32_t draw);

    // ---- for tests and the runner ----
    eng::SkeletonAnimation* child(PiggyCast::Child c) const { return children[c]; }
    bool isPicked(PiggyCast::Child c) const { return picked[c]; }
    int picksMade() const { return pickCount; }
    int pick(int i) const { return picks[i]; }
    int stage() const { return phase; }
    eng::Layer* selection() const { return selectionLayer; }
    eng::Sprite* slot(int i) const { return slots[i]; }
    eng::Sprite* titleNode() const { return title; }
    eng::Sprite* selectionButton() const { return completeButton; }
    eng::Sprite* photoFrameNode() const { return photoFrame; }
    eng::Sprite* portrait(int i) const { return portraits[i]; }
    eng::Sprite* coinPanel(int i) const { return coinPanels[i]; }
    eng::Label* counter(int i) const { return counterLabels[i]; }
    int count(int i) const { return counts[i]; }
    int target(int i) const { return targets[i]; }
    eng::Sprite* bank() const { return piggyBank; }
    eng::Sprite* bankPart(int i) const { return bankParts[i]; }
    eng::Sprite* goldCoin(int i) const { return goldCoins[i]; }
    eng::Sprite* silverCoin(int i) const { return silverCoins[i]; }
    int draggedKind() const { return dragKind; }
    int draggedIndex() const { return dragIndex; }
    eng::MenuItemImage* levelButton() const { return nextItem; }
    eng::Menu* levelButtonMenu() const { return nextMenu; }
    bool isVoiceBusy() const { return voiceBusy == 1; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    eng::Vec2 layerPoint(const eng::TouchSet& touches) const;
    void pickChild(PiggyCast::Child c);
    void breakBank();
    bool pickUpCoin();
    eng::Sprite* draggedCoin() const;
    // The dragged coin goes to portrait p (0 to 3).
    void giveCoin(int p);
    // Back to a fresh floor point; the drag ends.
    void dropCoin();
    // A fresh floor point: (232 + 545u, 129 + 116v), u drawn before v.
    static eng::Vec2 floorPoint();

    eng::MenuItemImage* nextItem = nullptr;
    eng::Menu* nextMenu = nullptr;
    eng::Vec2 touchPoint;
    int dragKind = kNoCoin;
    eng::Sprite* background = nullptr;
    eng::Sprite* photoFrame = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* completeButton = nullptr;
    int boyBlinkIndex = 0;
    int girlBlinkIndex = 0;
    eng::Layer* selectionLayer = nullptr;
    eng::Sprite* selectionBackground = nullptr;
    std::array<eng::Sprite*, kSlotCount> slots{};
    // boy1 ... boy4, girl1 ... girl4, indexed by PiggyCast::Child.
    std::array<eng::SkeletonAnimation*, PiggyCast::kChildCount> children{};
    std::array<bool, PiggyCast::kChildCount> picked{};
    int pickCount = 0;
    std::array<int, kSlotCount> picks{};
    uint8_t phase = 0;
    std::array<eng::Sprite*, 4> portraits{};
    std::array<eng::Sprite*, 4> coinPanels{};
    std::array<eng::Label*, 4> counterLabels{};
    std::array<int, 4> counts{};
    std::array<int, 4> targets{};
    eng::Sprite* piggyBank = nullptr;
    std::array<eng::Sprite*, kBankPartCount> bankParts{};
    std::array<eng::Sprite*, kCoinCount> goldCoins{};
    std::array<eng::Sprite*, kCoinCount> silverCoins{};
    // Coins a portrait has taken: out of play even while they fly there.
    std::array<bool, kCoinCount> goldGiven{};
    std::array<bool, kCoinCount> silverGiven{};
    int dragIndex = 0;
    unsigned praiseEffect = 0;
    int voiceBusy = 0;
};
