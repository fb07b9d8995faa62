/*
 * Plays the musical chairs room from set-up to the winner with simulated taps and a simulated
 * clock, and checks children, chairs, music and voices at chosen moments. The tests open the room
 * through the fixture, and most wait a second for touch before they tap. Where the length of a
 * round or the choice of a line matters, the random draws are scripted just before the step that
 * uses them. sound_flag and the audio engine live outside the room, so loops over several cases
 * reset the engine first, and call logs are cleared right before the stretch being checked. Waits
 * add up, so a changed wait shifts the checks after it.
 */
#include "Classes/core/GameState.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/musicalchairs/ChairsRoomLayout.h"
#include "Classes/musicalchairs/P4_V12_MusicalChair.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/musicalchairs/MusicalChairsFixture.h"

namespace {

using chairstest::ChairsTest;
using chairstest::kMaxDraw;
using eng::Vec2;
using Room = P4_V12_MusicalChair;
using Layout = ChairsRoomLayout;

constexpr Vec2 kRadio(161, 600);
constexpr Vec2 kCompletion(847, 693);

class ChairsRoomTest : public ChairsTest {
protected:
    // Null when the room's set-up failed: callers assert on it before use.
    Room* open() { return start<Room>(Room::scene()); }
    // Opens the room and waits for touch to come on.
    Room* openReady() {
        // A null from open() is not caught here: the clock still runs and the caller gets the null
        // back.
        Room* s = open();
        wait(1.0f);
        return s;
    }
    // Taps the radio with the draws of the round's start scripted: the
    // notes' eight, then the stop's (0: after 7 s, kMaxDraw: after 15 s).
    void startRound(uint32_t stopDraw) {
        // The script must be queued before the tap, because starting the round uses it up. The
        // stop value has to be the ninth: with fewer zeros in front, a note would take it and the
        // length of the round would be left open.
        eng::scriptRandom({0, 0, 0, 0, 0, 0, 0, 0, stopDraw});
        tap(kRadio);
    }
    static int eliminatedCount(const Room* s) {
        int n = 0;
        // A true result adds 1, so after round n of a full game the sum is n.
        for (int i = 0; i < Room::kKids; ++i) n += s->isEliminated(i);
        return n;
    }
    static int removedCount(const Room* s) {
        int n = 0;
        for (int j = 0; j < Room::kChairs; ++j) n += s->isChairRemoved(j);
        return n;
    }
    static std::vector<eng::Sprite*> pillows(const Room* s) {
        std::vector<eng::Sprite*> out;
        // Pillows are found by picture name among the room's direct children, so a pillow attached
        // to a chair or another node would not be counted.
        for (eng::Node* n : s->getChildren())
            if (auto* sp = dynamic_cast<eng::Sprite*>(n); sp && pictureOf(sp) == "P4_V12_pillow.png") out.push_back(sp);
        return out;
    }
    static float musicVolume() { return eng::AudioEngine::instance().getBackgroundMusicVolume(); }
    static std::string musicFile() { return eng::AudioEngine::instance().currentMusicFile(); }
};

TEST_F(ChairsRoomTest, SetUpLaysOutTheRoom) {
    // Some theme has to be playing before the room opens, so that the checks below can see it
    // carried on at the lower volume.
    eng::AudioEngine::instance().playBackgroundMusic("LEVEL SCREENQuintaloo.mp3", true);
    Room* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(musicVolume(), 0.1f) << "the level theme goes on, quieter";
    EXPECT_EQ(musicFile(), "LEVEL SCREENQuintaloo.mp3");
    EXPECT_FALSE(s->isTouchEnabled());
    for (int j = 0; j < Room::kChairs; ++j) {
        EXPECT_EQ(s->chair(j)->getPosition(), Layout::kChairPositions[j]) << j;
        // Depth runs from back to front: children in the back row 3, back chairs 0 to 3 at 4, the
        // other chairs at 6, children in the front row 7. That keeps standing children behind the
        // back chairs and in front of the front ones.
        EXPECT_EQ(s->chair(j)->getZOrder(), j <= 3 ? 4 : 6) << j;
        EXPECT_EQ(s->seatAt(j), Layout::kSeats[j]) << j;
    }
    for (int i = 0; i < Room::kKids; ++i) {
        EXPECT_EQ(s->kid(i)->getPosition(), Layout::kWaypoints[i]) << i;
        EXPECT_EQ(s->position(i), i);
        // A negative x scale mirrors the figure: children 0 to 3 face right, 4 to 7 face left.
        EXPECT_FLOAT_EQ(s->kid(i)->getScaleX(), i < 4 ? 0.6f : -0.6f) << i;
        EXPECT_EQ(s->kid(i)->getZOrder(), i < 4 ? 3 : 7) << i;
        EXPECT_EQ(s->kid(i)->currentAnimationName(0), i == 0 ? "Idle" : "Idle_happy") << i;
    }
    EXPECT_EQ(s->animStateValue(), Room::kStanding);
    EXPECT_EQ(s->numberOfRunningActions(), 8u) << "one blink repeater a child";
    for (int n = 0; n < Room::kNotes; ++n) {
        // The notes wait at the radio with no width; 613 is the height they are later seen to rise
        // above.
        EXPECT_EQ(s->note(n)->getScaleX(), 0);
        EXPECT_EQ(s->note(n)->getPosition(), Vec2(134, 613));
    }
    EXPECT_EQ(pictureOf(s->bannerSprite()), "P4_V12_Winner_10.png");
    // The banner is parked high up at y 1200 and stands at 700 once the winner is found.
    EXPECT_EQ(s->bannerSprite()->getPosition(), Vec2(512, 1200));
    EXPECT_EQ(s->completionItem()->getScaleX(), 0);

    wait(0.25f);
    EXPECT_EQ(played(), chairstest::Strings{"v7_tap on the music player.mp3"});
    EXPECT_TRUE(s->isVoiceBusy());
    // Touch is still off at 0.5 s, as a later test shows, and on by 0.95 s, which is why
    // openReady() waits a full second.
    wait(0.7f); // 0.95 s
    EXPECT_TRUE(s->isTouchEnabled());
    EXPECT_GT(s->radioSprite()->getScaleY(), 0) << "the radio pulses up from flat";
}

// Set-up normally turns the theme down to 0.1. With sound_flag at 0 it must not write that value,
// or a silent game would become audible on entering the room.
TEST_F(ChairsRoomTest, MusicSwitchedOffKeepsTheVolume) {
    sound_flag = 0;
    eng::AudioEngine::instance().setBackgroundMusicVolume(0);
    open();
    EXPECT_FLOAT_EQ(musicVolume(), 0);
}

TEST_F(ChairsRoomTest, PropsReactAndTheRadioStillHearsTheTap) {
    Room* s = openReady();
    ASSERT_NE(s, nullptr);
    wait(0.5f);
    const struct {
        Vec2 point;
        // A pointer to the getter lets one loop check three different props; it is called on the
        // room through (s->*c.prop)().
        eng::Sprite* (Room::*prop)() const;
    } cases[] = {{{718, 600}, &Room::lampSprite}, {{488, 518}, &Room::sofaSprite}, {{790, 485}, &Room::footballSprite}};
    for (const auto& c : cases) {
        tap(c.point);
        // There is no step between tap and check, so the reaction has to start inside the touch
        // handling itself.
        EXPECT_GT((s->*c.prop)()->numberOfRunningActions(), 0u);
    }
    // A busy prop ignores the tap: the football's bounce is not restarted.
    wait(0.5f);
    // The height is taken in mid-bounce. A restarted bounce would put the ball back near its
    // resting height of 485, while an undisturbed one moves less than 10 in a single step.
    const float y = s->footballSprite()->getPositionY();
    tap(Vec2(790, 485));
    step();
    EXPECT_NE(s->footballSprite()->getPositionY(), 485);
    EXPECT_NEAR(s->footballSprite()->getPositionY(), y, 10);
    EXPECT_FALSE(s->isRoundActive());
}

TEST_F(ChairsRoomTest, TapsBeforeTouchComesOnAreIgnored) {
    Room* s = open();
    ASSERT_NE(s, nullptr);
    wait(0.5f);
    tap(kRadio);
    step();
    EXPECT_FALSE(s->isRoundActive());
    EXPECT_FALSE(s->isMusicOn());
}

TEST_F(ChairsRoomTest, ARoundRunsToTheMusicWhateverTheSwitchSays) {
    sound_flag = 0;
    Room* s = openReady();
    ASSERT_NE(s, nullptr);
    // Drops the opening prompt from the log, so that the cheers counted further down come from
    // this round.
    clearAudio();
    startRound(0); // the music stops 7 s after the tap
    EXPECT_TRUE(s->isRoundActive());
    EXPECT_EQ(s->radioSprite()->numberOfRunningActions(), 0u) << "the pulse stops";
    EXPECT_EQ(s->radioSprite()->getScaleX(), 1);
    EXPECT_EQ(s->animStateValue(), Room::kRunning);
    step();
    EXPECT_TRUE(s->isMusicOn());
    EXPECT_EQ(sound_flag_effect, 1);
    EXPECT_EQ(musicFile(), Room::kRoundMusic);
    EXPECT_TRUE(eng::AudioEngine::instance().isBackgroundMusicLooping());
    EXPECT_FLOAT_EQ(musicVolume(), 1.0f);
    for (int i = 0; i < Room::kKids; ++i) {
        EXPECT_TRUE(logged("Value_Get = " + std::to_string(i)));
        EXPECT_TRUE(s->hasStarted(i));
        // position() names the waypoint a child is heading for, not the one it has reached. Child
        // 0 goes to 1 and child 7 wraps round to 0.
        EXPECT_EQ(s->position(i), (i + 1) % 8) << i;
    }
    // Being sent off and having all started are separate states: the second becomes true within
    // the following second.
    EXPECT_FALSE(s->haveAllStarted());
    EXPECT_EQ(s->kid(0)->currentAnimationName(0), "fast walk_Happy");
    // Waypoint 1 is along the back, facing right; 5 along the front, facing left.
    EXPECT_EQ(s->kid(0)->getZOrder(), 3);
    EXPECT_FLOAT_EQ(s->kid(0)->getScaleX(), 0.6f);
    EXPECT_EQ(s->kid(4)->getZOrder(), 7);
    EXPECT_FLOAT_EQ(s->kid(4)->getScaleX(), -0.6f);

    // A second tap while the round runs starts nothing more.
    tap(kRadio);
    wait(1.0f);
    EXPECT_EQ(s->position(0), 2) << "one step a second";
    // At the second step child 0 already has position 2 but still stands close to waypoint 1, the
    // end of its first leg.
    EXPECT_LT(s->kid(0)->getPosition().distance(Layout::kWaypoints[1]), 5) << "just off towards waypoint 2";
    EXPECT_TRUE(s->haveAllStarted());
    // The line is logged once per leg: at the tap and again one second later.
    EXPECT_EQ(countLogged("Value_Get = 0"), 2u);
    EXPECT_GT(s->note(0)->getPositionY(), 613) << "the notes fly";

    // The blinks now restore the run.
    const size_t before = s->kid(3)->queuedCount(0);
    // The blink is called directly instead of waiting for its timer. It must queue three entries
    // on top of the run, not replace what is queued.
    s->Char_EyeBlink_Common(s->kid(3), 3);
    EXPECT_EQ(s->kid(3)->queuedCount(0), before + 3);

    // A cheer every 5 s, through the gate.
    wait(4.1f); // 5.1 s after the tap
    size_t cheers = 0;
    // rfind with start 0 tests for a prefix, so this counts the files whose names begin with v12_.
    for (const std::string& f : played()) cheers += f.rfind("v12_", 0) == 0;
    EXPECT_EQ(cheers, 1u);
    EXPECT_NE(s->lastVoiceId(), 0u);
    EXPECT_FLOAT_EQ(musicVolume(), 1.0f) << "still full volume with the music switched off";
}

TEST_F(ChairsRoomTest, TheStopSeatsAllButOneAndTheResetTakesAChairAway) {
    const struct {
        int soundFlag;
        float themeVolume;
    } cases[] = {{1, 0.2f}, {0, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soundFlag);
        // The second case needs a fresh engine, or the music, volume and scene of the first would
        // carry over. The switch is set before the room opens because set-up already reads it.
        resetEngine();
        sound_flag = c.soundFlag;
        Room* s = openReady();
        ASSERT_NE(s, nullptr);
        startRound(0);
        wait(6.0f);
        EXPECT_TRUE(s->isMusicOn());
        // The voice id is saved before the stop, since the consolation that follows becomes the
        // last voice and replaces it.
        const unsigned cheer = s->lastVoiceId();
        clearAudio();
        // Queued at 6 s, after the round's own draws are used up, so the next draw is the choice
        // of consolation at 7 s.
        eng::scriptRandom({1}); // the consolation: odd
        wait(1.1f);             // the stop at 7 s
        EXPECT_FALSE(s->isMusicOn());
        EXPECT_EQ(sound_flag_effect, 0);
        EXPECT_EQ(musicFile(), Room::kLevelTheme);
        EXPECT_FLOAT_EQ(musicVolume(), c.themeVolume);
        EXPECT_TRUE(wasPlayed("v12_it's ok next time.mp3")) << "the consolation always plays";
        bool stoppedCheer = false;
        for (const eng::AudioCall& a : eng::AudioEngine::instance().calls())
            stoppedCheer = stoppedCheer || (a.op == eng::AudioOp::Stop && a.id == cheer);
        // Id 0 means no voice has been played, so there is nothing to stop.
        EXPECT_TRUE(stoppedCheer || cheer == 0);
        EXPECT_FALSE(s->isTouchEnabled());
        EXPECT_EQ(s->animStateValue(), Room::kSeated);
        EXPECT_EQ(s->note(0)->getPosition(), Vec2(100000, 100000));
        EXPECT_EQ(eliminatedCount(s), 1);

        wait(1.2f); // everyone is on a chair or walking off
        for (int i = 0; i < Room::kKids; ++i) {
            if (s->isEliminated(i)) {
                EXPECT_EQ(s->kid(i)->currentAnimationName(0), "slow_walk_Sad");
                continue;
            }
            // After the stop, position() of a seated child is a chair index. During the walk and
            // again after the reset it is a waypoint index, so the value must be read together
            // with the state of the round.
            const int chair = s->position(i);
            ASSERT_GE(chair, 0);
            ASSERT_LT(chair, Room::kChairs);
            EXPECT_TRUE(s->isChairTaken(chair));
            EXPECT_EQ(s->kid(i)->getPosition(), s->seatAt(chair)) << i;
            // A child on a back chair moves forward from 3 to 4, level with the chair; on a front
            // chair it stays at 7, above the chair's 6.
            EXPECT_EQ(s->kid(i)->getZOrder(), chair > 3 ? 7 : 4) << i;
        }

        clearAudio();
        // 7.1 + 1.2 + 3.9 makes 12.2 s after the tap, just past the reset at 12 s and before touch
        // returns at 13 s.
        wait(3.9f); // the reset, 5 s after the stop
        EXPECT_EQ(removedCount(s), 1);
        ASSERT_EQ(pillows(s).size(), 1u);
        for (int j = 0; j < Room::kChairs; ++j) {
            if (!s->isChairRemoved(j)) {
                // A chair that stays must be free again, or the next round would find no seat
                // there.
                EXPECT_FALSE(s->isChairTaken(j)) << j;
                continue;
            }
            eng::Sprite* pillow = pillows(s).front();
            EXPECT_EQ(pillow->getPosition(), Layout::kChairPositions[j] + Vec2(0, 50));
            EXPECT_EQ(pillow->getZOrder(), Layout::chairZ(j));
        }
        for (int i = 0; i < Room::kKids; ++i) {
            if (s->isEliminated(i)) continue;
            EXPECT_EQ(s->kid(i)->getPosition(), Layout::kWaypoints[s->position(i)]) << i;
            EXPECT_EQ(s->kid(i)->currentAnimationName(0), "Idle_happy") << i;
            EXPECT_FALSE(s->hasStarted(i));
        }
        EXPECT_FALSE(s->isRoundActive());
        EXPECT_EQ(s->animStateValue(), Room::kStanding);
        EXPECT_EQ(played(), chairstest::Strings{"v7_tap on the music player.mp3"});
        EXPECT_TRUE(s->isVoiceBusy());
        EXPECT_GT(s->radioSprite()->numberOfRunningActions(), 0u);
        EXPECT_FALSE(s->isTouchEnabled());
        wait(1.1f);
        EXPECT_TRUE(s->isTouchEnabled()) << "touch is back 6 s after the stop";
    }
}

TEST_F(ChairsRoomTest, SevenRoundsFindTheWinner) {
    Room* s = openReady();
    ASSERT_NE(s, nullptr);
    for (int round = 1; round <= 7; ++round) {
        SCOPED_TRACE(round);
        // Checked before the tap, because a tap while touch is off is lost and every later count
        // would then be wrong by one.
        ASSERT_TRUE(s->isTouchEnabled());
        ASSERT_FALSE(s->isRoundActive());
        tap(kRadio);
        ASSERT_TRUE(s->isRoundActive());
        // The length is not scripted here, so the waits cover the worst case: stop at 15 s, reset
        // at 20 s, touch at 21 s, against 15.2 + 6.0 = 21.2 s. A shorter round simply idles until
        // the next tap.
        wait(15.2f); // the longest round
        EXPECT_EQ(eliminatedCount(s), round);
        EXPECT_FALSE(s->isMusicOn());
        wait(6.0f); // reset and touch on
        EXPECT_EQ(removedCount(s), round);
        EXPECT_EQ(pillows(s).size(), static_cast<size_t>(round));
    }
    EXPECT_TRUE(storedFlag("Level_8_Status"));
    // Reading the settings again shows that the flag was written out and not just held in memory.
    eng::UserSettings::instance().reloadForTests();
    EXPECT_TRUE(storedFlag("Level_8_Status")) << "flushed";
    EXPECT_TRUE(wasPlayed("v7_congratulation you won the game.mp3"));
    // The round stays marked as active after the win, which keeps the radio from starting an
    // eighth.
    EXPECT_TRUE(s->isRoundActive()) << "the radio is done";
    EXPECT_EQ(s->bannerSprite()->getPosition(), Vec2(534, 700));
    EXPECT_GT(s->completionItem()->getScaleX(), 0);

    clearAudio();
    tap(kRadio);
    step();
    EXPECT_FALSE(s->isMusicOn());
    EXPECT_TRUE(musicCalls().empty());

    tap(kCompletion);
    EXPECT_EQ(played(), chairstest::Strings{"V7_next tap button.mp3"});
    // The tap sound comes at once, the change of scene a moment later; the level map already
    // exists while the transition runs.
    wait(0.25f);
    EXPECT_TRUE(eng::Director::instance().isInTransition());
    EXPECT_NE(layer<QuintalooLevel>(), nullptr);
}

TEST_F(ChairsRoomTest, VoiceGateLetsOneLineThroughEveryTwoSeconds) {
    Room* s = openReady();
    ASSERT_NE(s, nullptr);
    wait(1.5f); // the first prompt's gate is open again
    ASSERT_FALSE(s->isVoiceBusy());
    clearAudio();
    eng::scriptRandom({3});
    s->Appriciation_Vocal();
    const unsigned first = s->lastVoiceId();
    s->Appriciation_Vocal();
    // Praise and consolation share one gate, so the open line blocks both calls.
    s->Fail_Vocal();
    EXPECT_EQ(played(), chairstest::Strings{"v12_oho i had so much fun.mp3"});
    wait(2.05f);
    // Draw 1 gave the other consolation in the round test; this one selects the second line.
    eng::scriptRandom({kMaxDraw - 1});
    s->Fail_Vocal();
    ASSERT_FALSE(played().empty());
    EXPECT_EQ(played().back(), "v12_awww you lost.mp3");
    EXPECT_EQ(eng::AudioEngine::instance().effectState(first), eng::EffectState::None) << "the last voice is cut";
}

TEST_F(ChairsRoomTest, LeavingDuringARoundEndsItsMusic) {
    const struct {
        bool running;
        int soundFlag;
        bool home;
    } cases[] = {{true, 0, false}, {true, 1, false}, {true, 0, true}, {true, 1, true}, {false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.running << " " << c.soundFlag << " " << c.home);
        resetEngine();
        sound_flag = c.soundFlag;
        eng::AudioEngine::instance().resetForTests();
        Room* s = openReady();
        ASSERT_NE(s, nullptr);
        if (c.running) {
            // The longest round is chosen so that its music is certain to be playing when the room
            // is left at 2 s.
            startRound(kMaxDraw);
            wait(2.0f);
            ASSERT_TRUE(s->isMusicOn());
        }
        clearAudio();
        if (c.home)
            Setting5->ActionOnSettingPanel(Setting5->home());
        else
            eng::Director::instance().handleBackKey();
        step();
        step();
        ASSERT_NE(layer<QuintalooLevel>(), nullptr);
        EXPECT_EQ(sound_flag_effect, 0);
        if (c.running) {
            EXPECT_EQ(musicFile(), Room::kLevelTheme);
            EXPECT_FLOAT_EQ(musicVolume(), c.soundFlag ? 0.2f : 0.0f);
            // One play of the theme: the level map's with the music on, the
            // room's own with it off; never a restart after the map's.
            const std::vector<eng::AudioCall> calls = musicCalls();
            int plays = 0;
            for (const eng::AudioCall& call : calls) plays += call.op == eng::AudioOp::Play;
            EXPECT_EQ(plays, 1);
            // With no call at all the count has failed already; the next case still runs.
            if (!calls.empty()) {
                // With the music on, the last call sets the map's volume. With it off, the play
                // comes last, so the volume is already 0 when the theme starts and nothing is
                // heard.
                EXPECT_EQ(calls.back().op, c.soundFlag ? eng::AudioOp::Volume : eng::AudioOp::Play);
            }
        } else {
            EXPECT_TRUE(musicCalls().empty()) << "with no round the music is left alone";
        }
    }
}

} // namespace
