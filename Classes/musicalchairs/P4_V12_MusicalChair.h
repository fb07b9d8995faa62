#pragma once
// Level 7, the second scene: the chairs room, where the game is played.
//
// Seven chairs stand in a ring, eight children on the loop of waypoints
// around them (ChairsRoomLayout), a radio on a side table. Each tap on the
// pulsing radio starts a round: the round's music plays at volume 1.0
// whatever the music switch says (`sound_flag_effect` 1), the notes fly and
// the children still in the game run clockwise, one waypoint a second. After
// a random 7 to 15 s the music stops and the level theme comes back (0.2, or
// 0 while the music is off); every child heads for a chair (ChairSeating)
// and the one without a chair walks off the screen. Five seconds later the
// others stand up on the loop again, one chair in play is covered with a
// pillow and the radio pulses for the next round. After the seventh round
// the last child has won: "Level_8_Status" is stored (true, flushed), the
// winner banner drops in and the completion button pulses; it fades back to
// the level map in one second.
//
// Touch is off for the first 0.9 s and for 6 s after each stop (the seating
// and the reset). The radio starts a round only while none is active, so it
// is dead while the children run and after the game is over. The props
// (lamp, sofa, football) react whenever they run no action.
//
// Voices: a gate lets one cheer or consolation start at most every 2 s; the
// consolation at the stop always plays, cutting the last cheer.
//
// Leaving the scene (back key: effects stopped, level map at once; the
// setting panel's home button) while the round's music plays ends that
// music as the stop would have: otherwise it would go on at full volume
// outside the game, over the child's music switch, with no stop to come.
// When the next scene has already changed the track (the level map starts
// its theme with the music on), only the round's music flag is cleared.
#include "Classes/musicalchairs/ChairsRoomLayout.h"
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <string>

namespace eng {
class Menu;
class MenuItemImage;
class Node;
class Ref;
class SkeletonAnimation;
class Sprite;
} // namespace eng
class ParticleSetup;
class SettingPanel;

// The scene's setting panel and particle helper (not owning).
extern SettingPanel* Setting5;
extern ParticleSetup* Particle_P4_V12;

class P4_V12_MusicalChair : public eng::Layer {
public:
    static constexpr int kKids = ChairsRoomLayout::kKidCount;
    static constexpr int kChairs = ChairsRoomLayout::kChairCount;
    static constexpr int kNotes = ChairsRoomLayout::kNoteCount;

    // animState values: which idle the blinks restore.
    static constexpr int kStanding = 1;
    static constexpr int kRunning = 2;
    static constexpr int kSeated = 3;

    static constexpr const char* kRoundMusic = "v12_Musical Chair Music2.mp3";
    static constexpr const char* kLevelTheme = "LEVEL SCREENQuintaloo.mp3";

    static eng::Scene* scene();
    static P4_V12_MusicalChair* create();
    bool init() override;
    void onExit() override;

    // Prop reactions, then the radio test.
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    // ---- the room ----
    void BG_Objects();
    void set_Characters();
    void Set_Music_particle();
    void Entry_Effects(float dt = 0);
    void Touch_On(float dt = 0);
    void Char_EyeBlink_Common(eng::Node* child, int index);
    // The notes rise from the radio (a round starts) / are parked (it stops).
    void Set_Music_particle_Action();
    void Stop_Music_particle_Action();
    // The completion button's callback; navigate2 follows 0.2 s later.
    void RightAction(eng::Ref* sender);
    void navigate2(float dt = 0);

    // ---- the rounds ----
    // A tap at `point` (design space) on the radio starts a round when none is active.
    void Radio_Test(eng::Vec2 point);
    void First_Sound(float dt = 0);
    // One step of child `index` along the loop; the first step of a round starts the music.
    void Character_Run(eng::Node* child, int index);
    // The music stops and the children take the chairs.
    void Character_Stop(float dt = 0);
    void Char_Boy_1_Sitting(eng::Node* child, int index);
    // The children stand up, one chair goes; the next round or the end.
    void Reset_Round(float dt = 0);
    void Identify_Winner();
    void Appriciation_Vocal(float dt = 0);
    void Fail_Vocal();
    void Reset_Vocal(float dt = 0);

    std::string typeName() const override { return "P4_V12_MusicalChair"; }

    // ---- for tests and the runner ----
    eng::SkeletonAnimation* kid(int i) const { return valid(i, kKids) ? kids[i] : nullptr; }
    eng::Sprite* chair(int i) const { return valid(i, kChairs) ? chairs[i] : nullptr; }
    eng::Sprite* note(int i) const { return valid(i, kNotes) ? notes[i] : nullptr; }
    eng::Sprite* radioSprite() const { return radio; }
    eng::Sprite* lampSprite() const { return lamp; }
    eng::Sprite* sofaSprite() const { return sofa; }
    eng::Sprite* footballSprite() const { return football; }
    eng::Sprite* bannerSprite() const { return winnerBanner; }
    eng::MenuItemImage* completionItem() const { return completeItem; }
    int animStateValue() const { return animState; }
    bool isRoundActive() const { return roundActive != 0; }
    bool isMusicOn() const { return musicOn != 0; }
    bool isVoiceBusy() const { return voiceBusy != 0; }
    bool isEliminated(int i) const { return valid(i, kKids) && eliminated[i] != 0; }
    bool hasStarted(int i) const { return valid(i, kKids) && started[i] != 0; }
    bool haveAllStarted() const { return allStarted != 0; }
    bool isChairRemoved(int j) const { return valid(j, kChairs) && chairRemoved[j] != 0; }
    bool isChairTaken(int j) const { return valid(j, kChairs) && chairTaken[j] != 0; }
    int position(int i) const { return valid(i, kKids) ? pos[i] : -1; }
    eng::Vec2 waypointAt(int i) const { return valid(i, kKids) ? waypoint[i] : eng::Vec2(); }
    eng::Vec2 seatAt(int j) const { return valid(j, kChairs) ? seat[j] : eng::Vec2(); }
    unsigned lastVoiceId() const { return voiceId; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    static constexpr bool valid(int i, int n) { return i >= 0 && i < n; }
    // The layer's endless [wait 2 to 4 s; blink child i].
    void startBlinkRepeater(int index);
    // The gate: false while busy; otherwise busy for 2 s from now.
    bool takeVoiceGate();
    // The round's music gives way to the level theme (0.2, or 0 with the music off).
    void endRoundMusic();
    void sendOut(int index);

    eng::Vec2 touchPoint;
    eng::Sprite* background = nullptr;
    eng::Sprite* sofa = nullptr;
    eng::Sprite* lamp = nullptr;
    eng::Sprite* toysTable = nullptr;
    eng::Sprite* football = nullptr;
    eng::Sprite* radioTable = nullptr;
    eng::Sprite* radio = nullptr;
    eng::Sprite* chairs[kChairs] = {};
    eng::SkeletonAnimation* kids[kKids] = {};
    int animState = 0;
    int eliminated[kKids] = {};
    int started[kKids] = {};
    float stepTime[kKids] = {};
    int chairRemoved[kChairs] = {};
    int chairTaken[kChairs] = {};
    eng::Vec2 waypoint[kKids];
    eng::Vec2 seat[kChairs];
    int pos[kKids] = {};
    uint8_t allStarted = 0;
    eng::Sprite* notes[kNotes] = {};
    eng::Sprite* winnerBanner = nullptr;
    int roundActive = 0;
    eng::MenuItemImage* completeItem = nullptr;
    eng::Menu* completeMenu = nullptr;
    int musicOn = 0;
    int voiceBusy = 0;
    unsigned voiceId = 0;
};
