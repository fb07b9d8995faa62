/*
 * Plays effects and music through the one shared audio engine and checks the ids, states and
 * volumes it reports, then compares its whole record of calls with a list written out by hand. The
 * fixture empties the engine's state around each test and points the file search at a temporary
 * directory of zero-length files, so only a file's presence matters here, not its content. The two
 * small builders make expected entries, and because the lists are compared in order and in full,
 * an extra or missing call fails a test just as a wrong one does.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/files/FileUtils.h"
#include "tests/platform/files/LogCapture.h"
#include "tests/platform/files/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng {
// Readable failure messages.
void PrintTo(const AudioCall& c, std::ostream* os) {
    *os << audioChannelName(c.channel) << ' ' << audioOpName(c.op) << " \"" << c.file << "\" id=" << c.id
        << " loop=" << c.loop << " volume=" << c.volume;
}
} // namespace eng

namespace {

using eng::AudioCall;
using eng::AudioChannel;
using eng::AudioEngine;
using eng::AudioOp;
using eng::EffectState;

// Every file the tests play lies in a data directory alone on the search
// path; "misspelt.mp3" is the one that is not there.
class AudioEngineTest : public ::testing::Test {
protected:
    // The engine and the file lookup are process-wide, so the old search paths are saved before
    // they are replaced; otherwise later tests in the same process would look for their data in
    // this temporary directory.
    void SetUp() override {
        audio.resetForTests();
        savedPaths = files.searchPaths();
        for (const char* name : {"first.mp3", "other button.mp3", "x.mp3", "voice.mp3", "wobble.mp3",
                                 "very good.mp3", "MAIN SCREEN.mp3", "LEVEL SCREEN.mp3", "radio.mp3"})
            data.write(name, "");
        files.setSearchPaths({data.path()});
    }
    void TearDown() override {
        audio.resetForTests();
        files.setSearchPaths(savedPaths);
    }

    // Expected entry for an effect call. The defaults suit calls that concern no single effect,
    // such as PauseAll, and stops of an id that is no longer live, which are recorded with the id
    // alone. Effect volume is 1 throughout.
    static AudioCall effect(AudioOp op, unsigned id = 0, std::string file = {}, bool loop = false) {
        return AudioCall{AudioChannel::Effect, op, std::move(file), id, loop, 1.0f};
    }
    // Expected entry for a music call. Music has no ids, so the id is 0; loop and volume have no
    // defaults because each entry carries the engine's state at that moment.
    static AudioCall music(AudioOp op, std::string file, bool loop, float volume) {
        return AudioCall{AudioChannel::Music, op, std::move(file), 0, loop, volume};
    }

    AudioEngine& audio = AudioEngine::instance();
    eng::FileUtils& files = eng::FileUtils::instance();
    testing_support::TempDir data;
    std::vector<std::string> savedPaths;
};

// The set keeps the ids of stopped and of still playing effects alike, so a failed insert shows
// reuse of either kind.
TEST_F(AudioEngineTest, EffectIdsAreNeverZeroNorRepeatedAndStrayStopsAreHarmless) {
    std::unordered_set<unsigned> ids;
    const unsigned first = audio.playEffect("first.mp3");
    ids.insert(first);
    audio.stopEffect(first);
    for (int i = 0; i < 2000; ++i) {
        unsigned id = audio.playEffect("other button.mp3");
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(ids.insert(id).second) << id;
        // Only odd rounds stop their effect, which leaves 1000 of the 2000 playing while further
        // ids are handed out.
        if (i % 2) audio.stopEffect(id);
    }
    audio.stopAllEffects();
    EXPECT_TRUE(ids.insert(audio.playEffect("x.mp3")).second); // not reused after a stop either

    unsigned live = audio.playEffect("voice.mp3");
    // Two effects are live here, x.mp3 and voice.mp3. The count is taken before the stray stops so
    // that it can be compared after them.
    const size_t active = audio.activeEffectCount();
    audio.stopEffect(0);          // the setting panel's first press: no click played yet
    audio.stopEffect(live + 1000); // never handed out
    audio.stopEffect(first);      // stopped long ago
    EXPECT_EQ(audio.activeEffectCount(), active);
    EXPECT_EQ(audio.effectState(live), EffectState::Playing);
    // A stop that finds nothing is still recorded, but with no file name, since the id no longer
    // leads to an effect.
    EXPECT_EQ(audio.calls().back(), effect(AudioOp::Stop, first));
}

// The listener and the engine's own record must hear the same calls in the same order, which is
// why both are compared with one list at the end.
TEST_F(AudioEngineTest, EffectStatesFollowPauseResumeAndStopAndEveryCallIsRecorded) {
    std::vector<AudioCall> heard;
    audio.setListener([&](const AudioCall& c) { heard.push_back(c); });

    unsigned a = audio.playEffect("wobble.mp3", true);
    unsigned b = audio.playEffect("very good.mp3");
    audio.pauseEffect(a);
    EXPECT_EQ(audio.effectState(a), EffectState::Paused);
    EXPECT_EQ(audio.effectState(b), EffectState::Playing);
    // One effect is already paused on its own at this point. The resume of all that follows brings
    // it back too: an individual pause is not remembered separately.
    audio.pauseAllEffects();
    EXPECT_EQ(audio.effectState(b), EffectState::Paused);
    audio.resumeAllEffects();
    EXPECT_EQ(audio.effectState(a), EffectState::Playing);
    EXPECT_EQ(audio.effectState(b), EffectState::Playing);
    audio.pauseEffect(b);
    audio.resumeEffect(b);
    audio.stopEffect(a);
    EXPECT_EQ(audio.effectState(a), EffectState::None);
    audio.stopAllEffects();
    EXPECT_EQ(audio.effectState(b), EffectState::None);
    EXPECT_EQ(audio.activeEffectCount(), 0u);

    // The looping effect's entries differ by operation: play and stop carry its loop flag, while
    // its pause is recorded with the flag off.
    const std::vector<AudioCall> want = {
        effect(AudioOp::Play, a, "wobble.mp3", true),
        effect(AudioOp::Play, b, "very good.mp3"),
        effect(AudioOp::Pause, a, "wobble.mp3"),
        effect(AudioOp::PauseAll),
        effect(AudioOp::ResumeAll),
        effect(AudioOp::Pause, b, "very good.mp3"),
        effect(AudioOp::Resume, b, "very good.mp3"),
        effect(AudioOp::Stop, a, "wobble.mp3", true),
        effect(AudioOp::StopAll),
    };
    EXPECT_EQ(audio.calls(), want);
    EXPECT_EQ(heard, want);
    EXPECT_STREQ(eng::audioOpName(AudioOp::StopAll), "stop_all");
    EXPECT_STREQ(eng::audioChannelName(AudioChannel::Music), "music");

    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
}

// Volume belongs to the engine rather than to a track, so a value set while nothing plays applies
// to the next track, and neither a stop nor a replacement resets it.
TEST_F(AudioEngineTest, MusicVolumeIsStateThatHoldsAcrossStopAndPlay) {
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusicFile(), "");

    audio.setBackgroundMusicVolume(0.0f); // sound switched off before any music
    audio.playBackgroundMusic("MAIN SCREEN.mp3", true);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    audio.setBackgroundMusicVolume(0.3f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicLooping());
    EXPECT_EQ(audio.currentMusicFile(), "MAIN SCREEN.mp3");

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusicFile(), "");
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.3f);
    audio.stopBackgroundMusic(); // nothing running: harmless

    audio.playBackgroundMusic("LEVEL SCREEN.mp3", true);
    audio.playBackgroundMusic("radio.mp3", false); // replaces the running track
    EXPECT_EQ(audio.currentMusicFile(), "radio.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicLooping());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.3f);

    // Out-of-range values are clamped to 0..1, and the clamped value is what gets recorded: 1.5
    // appears as 1 and -0.5 as 0 in the list below.
    audio.setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.setBackgroundMusicVolume(-0.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);

    // A volume entry names the running track and its loop flag, and shows the volume after the
    // change. A stop names the track it ended but has the loop flag off, unlike an effect's stop.
    // Replacing a track adds no stop entry between the two plays.
    const std::vector<AudioCall> want = {
        music(AudioOp::Volume, "", false, 0.0f),
        music(AudioOp::Play, "MAIN SCREEN.mp3", true, 0.0f),
        music(AudioOp::Volume, "MAIN SCREEN.mp3", true, 0.3f),
        music(AudioOp::Stop, "MAIN SCREEN.mp3", false, 0.3f),
        music(AudioOp::Stop, "", false, 0.3f),
        music(AudioOp::Play, "LEVEL SCREEN.mp3", true, 0.3f),
        music(AudioOp::Play, "radio.mp3", false, 0.3f),
        music(AudioOp::Volume, "radio.mp3", false, 1.0f),
        music(AudioOp::Volume, "radio.mp3", false, 0.0f),
    };
    EXPECT_EQ(audio.calls(), want);
}

// A missing file still uses up an id, so a caller may keep that id and stop it later like any
// other.
TEST_F(AudioEngineTest, AMissingFileIsLoggedOnEveryCallPlaysNothingAndIsStillRecorded) {
    testing_support::LogCapture log;
    std::vector<AudioCall> heard;
    audio.setListener([&](const AudioCall& c) { heard.push_back(c); });

    const unsigned found = audio.playEffect("voice.mp3");
    const unsigned lost = audio.playEffect("misspelt.mp3", true);
    const unsigned again = audio.playEffect("misspelt.mp3");
    EXPECT_NE(lost, 0u);
    EXPECT_NE(lost, found);
    EXPECT_NE(again, lost);
    EXPECT_EQ(audio.effectState(found), EffectState::Playing);
    EXPECT_EQ(audio.effectState(lost), EffectState::None);
    EXPECT_EQ(audio.effectState(again), EffectState::None);
    EXPECT_EQ(audio.activeEffectCount(), 1u);
    audio.stopEffect(lost); // as for an id never handed out

    audio.playBackgroundMusic("radio.mp3", true);
    audio.setBackgroundMusicVolume(0.5f);
    // The failed play keeps the volume and is recorded with its requested loop flag, although the
    // engine reports that nothing is looping afterwards.
    audio.playBackgroundMusic("misspelt.mp3", true); // the running track ends, none replaces it
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isBackgroundMusicLooping());
    EXPECT_EQ(audio.currentMusicFile(), "");
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    audio.playBackgroundMusic("LEVEL SCREEN.mp3", true); // the next good track plays as usual
    EXPECT_EQ(audio.currentMusicFile(), "LEVEL SCREEN.mp3");

    // Two effect calls and one music call name the missing file. Three lines show that the error
    // is not reduced to one per file name.
    EXPECT_EQ(log.count("missing data file: misspelt.mp3"), 3u);
    EXPECT_EQ(log.errors(), 3u) << "the files found log nothing";
    const std::vector<AudioCall> want = {
        effect(AudioOp::Play, found, "voice.mp3"),
        effect(AudioOp::Play, lost, "misspelt.mp3", true),
        effect(AudioOp::Play, again, "misspelt.mp3"),
        effect(AudioOp::Stop, lost),
        music(AudioOp::Play, "radio.mp3", true, 1.0f),
        music(AudioOp::Volume, "radio.mp3", true, 0.5f),
        music(AudioOp::Play, "misspelt.mp3", true, 0.5f),
        music(AudioOp::Play, "LEVEL SCREEN.mp3", true, 0.5f),
    };
    EXPECT_EQ(audio.calls(), want);
    EXPECT_EQ(heard, want);
}

// One file lies only in the second directory and the other only in the first, so the lookup has to
// go past a directory without the file. The first name also includes a subdirectory.
TEST_F(AudioEngineTest, FilesAreFoundThroughEverySearchDirectoryAndFoundFilesLogNothing) {
    testing_support::TempDir second;
    second.write("sfx/later.mp3", "");
    files.setSearchPaths({data.path(), second.path()});
    testing_support::LogCapture log;

    EXPECT_EQ(audio.effectState(audio.playEffect("sfx/later.mp3")), EffectState::Playing);
    EXPECT_EQ(audio.effectState(audio.playEffect("wobble.mp3")), EffectState::Playing);
    audio.playBackgroundMusic("sfx/later.mp3");
    EXPECT_EQ(audio.currentMusicFile(), "sfx/later.mp3");
    EXPECT_EQ(log.errors(), 0u);
}

} // namespace
