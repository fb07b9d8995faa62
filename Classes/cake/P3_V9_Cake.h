#pragma once
// Level 5, the only scene: decorating the cake.
//
// The baked cake stands on its stand in the kitchen, the boy and the girl
// look on, and a two-column side panel offers five categories (gems, cream,
// strawberries, small creams, candles). A category button opens its column
// of five variants; a variant puts that decoration on the cake in place of
// the category's earlier one (see CakeDecorations). Once each category has
// been used, a burst fills the screen, "Level_6_Status" is stored (true,
// flushed; once) and the completion button pulses; its tap fades back to the
// level map in one second. The scene leaves the music alone.
//
// Timeline: 0.2 s the balloons grow, the panel and the cake pop in and the
// opening line plays; 2 s touch comes on. The boy blinks every 2 s, the girl
// every 3 s (she holds the blink's last pose in between).
//
// Touch: off until 2 s and for 1 s after each category tap; the new column
// pops in from 0.2 s after the tap, one variant each 0.2 s. The button of the
// open category does nothing. Hidden columns are at scale 0 and cannot be
// hit. Praise lines (random, one of nine for gems, of eight for the rest)
// play at most once per 2 s; the opening line holds that gate too. The back
// key stops every effect and returns to the level map at once.
#include "Classes/cake/CakeDecorations.h"
#include "Classes/cake/CakeKitchen.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <string>

namespace eng {
class Menu;
class MenuItemImage;
class Ref;
class SkeletonAnimation;
class Sprite;
} // namespace eng
class ParticleSetup;
class SettingPanel;

// The scene's setting panel and particle helper (not owning).
extern SettingPanel* Setting2;
extern ParticleSetup* particle_P3_V9;

class P3_V9_Cake : public eng::Layer {
public:
    static constexpr int kCategoryCount = CakeDecorations::kCategoryCount;
    static constexpr int kVariantCount = CakeDecorations::kVariantCount;
    static constexpr int kFirstPanelTag = 8001;
    static constexpr int kCompleteTag = 5556;

    static eng::Scene* scene();
    static P3_V9_Cake* create();
    bool init() override;

    // The praise line of a draw: gems take draw % 9, the others draw & 7.
    static const char* praiseLine(int category, uint32_t draw);

    void Create_Panel();
    void Entry_Effects(float dt = 0);
    void First_Sound(float dt = 0);
    void Touch_On(float dt = 0);
    void Reset_Vocal(float dt = 0);
    void Show_Sub_Panel(float dt = 0);
    void Hide_All_Sub_Panels();
    void Check_Complete();
    void Next_btn_On();
    void char_Boy_1_Eye_Blink(float dt = 0);
    void char_Girl_1_Eye_Blink(float dt = 0);
    void RightAction(eng::Ref* sender);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    std::string typeName() const override { return "P3_V9_Cake"; }

    // ---- for tests and the runner ----
    // Category buttons 1 to 5; variant `row` (1 to 5) of a category.
    eng::Sprite* categoryButton(int category) const;
    eng::Sprite* variant(int category, int row) const;
    eng::Sprite* categoryColumn() const { return categoryPanel; }
    eng::Sprite* variantColumn() const { return itemPanel; }
    eng::Sprite* stand() const { return cakeStand; }
    eng::Sprite* cake() const { return standCake; }
    const CakeDecorations& decorationsOnCake() const { return decorations; }
    const CakeKitchen& kitchen() const { return scenery; }
    eng::MenuItemImage* completionItem() const { return nextItem; }
    int openCategory() const { return currentCategory; }
    bool isPlaced(int category) const;
    bool isCompleted() const { return completed == 1; }
    bool isVoiceBusy() const { return voiceBusy == 1; }
    bool isTouchOn() const { return isTouchEnabled(); }
    eng::SkeletonAnimation* boyNode() const { return boy; }
    eng::SkeletonAnimation* girlNode() const { return girl; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    void recordTouch(const eng::TouchSet& touches);
    void openCategoryButton(int category);
    void placeVariant(int category, int row);
    void praise(int category);
    // The variant pop-in: the square jelly, or for candles the squash that
    // leaves them at 0.8 of their height.
    void popIn(int category, eng::Sprite* s, float delay);

    eng::Vec2 touchPoint;
    int nextTag = 0;
    CakeKitchen scenery;
    eng::Sprite* categoryPanel = nullptr;
    eng::Sprite* itemPanel = nullptr;
    eng::Sprite* categoryButtons[kCategoryCount] = {};
    eng::Sprite* items[kCategoryCount][kVariantCount] = {};
    int currentCategory = -1;
    eng::Sprite* cakeStand = nullptr;
    eng::Sprite* standCake = nullptr;
    CakeDecorations decorations;
    eng::MenuItemImage* nextItem = nullptr;
    eng::Menu* nextMenu = nullptr;
    int placed[kCategoryCount] = {};
    int completed = 0;
    eng::SkeletonAnimation* boy = nullptr;
    eng::SkeletonAnimation* girl = nullptr;
    int voiceBusy = 0;
};
