#pragma once
// Level 8's passing game: the four picked children sit round the circle, the
// wrapped parcel lies in front of one of them and a radio stands on a table
// in the middle. The radio switches the party music on and off: while it
// plays the parcel flies from child to child every 2 s; when it stops the
// holder smiles and 2 s later the unwrapping scene opens. Each unwrapped
// layer brings the child back here, one layer thinner; after the seventh this
// scene shows the final instead: the toy, the winner alone in front of the
// circle, the title and the completion button back to the level map.
//
// Spots round the circle (the parcel travels 1, 2, 3, 4, 1, ...), each in
// front of one holder (holders are numbered in pick order):
//   spot 1 (168, 171) holder 3; spot 2 (358, 323) holder 1;
//   spot 3 (626, 323) holder 2; spot 4 (866, 171) holder 4.
// The parcel is at a spot when it lies within 10 of it in x and in y.
//
// Entries: the first of a play plays the rules and takes touches at 10.5 s;
// later ones prompt for the radio after 1 s and take touches at 2 s. The
// final stores the next level's progress flag on every entry.
//
// Music: switching the radio on plays "Music 2.mp3" at volume 1.0 whatever
// the music switch says, and marks the round's music as playing
// (`sound_flag_effect`); switching it off restarts the level theme at 0.2 (0
// while the music switch is off). Leaving the scene while the radio plays
// (back key, home button) switches it off the same way, so the party music
// never follows the child out and the setting panel's sound button keeps
// working.
#include "Classes/passtheparcel/LivingRoomScenery.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

#include <array>
#include <string>

namespace eng {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
} // namespace eng
class SettingPanel;

// The scene's setting panel (not owning).
extern SettingPanel* Setting19;

class P5_V15_gift : public eng::Layer {
public:
    static constexpr int kHolderCount = 4;
    static constexpr int kFinal = 8;

    static eng::Scene* scene();
    static P5_V15_gift* create();
    bool init() override;

    void BG_Objects();
    void Entry_Effects(float dt = 0);
    void set_Characters();
    // Rewrites the four picks from character numbers (1 to 8) to the child's
    // number within its sex (1 to 4) and marks the girls.
    static void check_charcter_main();

    void vocal_main(float dt = 0);
    void Touch_On(float dt = 0);
    void only_once_radio(float dt = 0);
    void gift_thrown(float dt = 0);
    void chnage_expresstion(float dt = 0);
    void chnage_expresstion_two(float dt = 0);
    void change_scene(float dt = 0);
    void redirect_main(float dt = 0);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;
    void onExit() override;

    std::string typeName() const override { return "P5_V15_gift"; }

    // ---- the circle ----
    // The point of spot 1 to 4 (design units).
    static eng::Vec2 spotPoint(int spot);
    // The holder (1 to 4) in front of whom a spot lies; 0 for no spot.
    static int holderAtSpot(int spot);
    // The first spot (1 to 4) within 10 of a point in the layer, or 0.
    static int spotAt(eng::Vec2 point);
    // The skeleton description and atlas of a child within its sex (1 to 4).
    struct SkeletonFiles {
        std::string json, atlas;
    };
    static SkeletonFiles holderFiles(bool girl, int number);
    // The final's title for a language id (English for any unknown id).
    static const char* titleFor(int languageId);

    // ---- for tests and the runner ----
    const LivingRoomScenery& room() const { return scenery; }
    eng::Sprite* parcelNode() const { return parcel; }
    eng::Sprite* radioNode() const { return radio; }
    eng::Sprite* tableNode() const { return table; }
    eng::Sprite* toyNode() const { return toy; }
    eng::Sprite* titleNode() const { return title; }
    eng::Sprite* completionButton() const { return completeButton; }
    eng::ParticleSystem* notesNode() const { return notes; }
    eng::SkeletonAnimation* holder(int k) const { return holders[k - 1]; } // k = 1 to 4
    bool isRadioPlaying() const { return radioReady == 0; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    // The toy, the winner alone in front of the circle, the title, the
    // completion button, and the next level's progress flag.
    void buildFinal();
    // The holder in front of the parcel's spot, or null while it flies.
    eng::SkeletonAnimation* holderAtParcel() const;
    void radioOn();
    void radioOff();
    // Stops the party music and brings back the level theme.
    static void restoreLevelTheme();
    void pulseRadio();

    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;
    int vocalStep = 0;
    eng::Sprite* completeButton = nullptr;
    LivingRoomScenery scenery;
    eng::ParticleSystem* particles = nullptr;
    eng::Sprite* parcel = nullptr;
    eng::Sprite* toy = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* table = nullptr;
    eng::Sprite* radio = nullptr;
    eng::ParticleSystem* notes = nullptr;
    int radioReady = 0;
    std::array<eng::SkeletonAnimation*, kHolderCount> holders{};
    std::array<eng::Vec2, 8> seats{};
};
