#pragma once
// The sound service: sound effects with ids and one background-music track.
//
// There is no sound device behind it. It keeps the state a player would have
// (which effects are playing or paused, which track runs, its volume) and
// records every call, in order, for tests and the runner's trace; an optional
// listener sees each record as it is made.
//
// Every file an effect or a track names is looked up on the data search path
// (eng::FileUtils), as a player opening it would, on each call. A name that is
// not found logs "missing data file: NAME" at the error level, once for each
// call, and plays nothing; the call is still recorded as the game made it:
// - playEffect hands out a fresh id as usual, but that effect is never
//   playing or paused (effectState None, not counted as active); stopping or
//   pausing it later is recorded as for an unknown id, without the file;
// - playBackgroundMusic ends the running track, as the player would on
//   opening a new one, and leaves none running (currentMusicFile() empty);
//   the volume is kept.
//
// Effects have no length here: an effect, looped or not, counts as playing
// until it is stopped (by id or by stopAllEffects), and a track likewise until
// stopBackgroundMusic or the next playBackgroundMusic. The music volume is
// state of its own: it starts at 1.0, holds across stop and play, and is kept
// within [0, 1]. Effects always play at full volume.
//
// Safe to call from any thread; the listener runs on the calling thread,
// outside the lock, so it may query the engine.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

enum class AudioChannel { Effect, Music };

enum class AudioOp { Play, Stop, StopAll, PauseAll, ResumeAll, Pause, Resume, Volume };

// Trace names: "effect" / "music"; "play", "stop", "stop_all", "pause_all",
// "resume_all", "pause", "resume", "volume".
const char* audioChannelName(AudioChannel channel);
const char* audioOpName(AudioOp op);

struct AudioCall {
    AudioChannel channel = AudioChannel::Effect;
    AudioOp op = AudioOp::Play;
    std::string file; // the effect's or the track's file, when the call names one
    unsigned id = 0;  // the effect id played, stopped, paused or resumed; 0 otherwise
    bool loop = false;
    float volume = 1.0f; // music: the volume after the call; effects: 1.0

    bool operator==(const AudioCall&) const = default;
};

enum class EffectState { None, Playing, Paused };

class AudioEngine {
public:
    using Listener = std::function<void(const AudioCall&)>;

    static AudioEngine& instance();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Returns a new id, never 0 and never one still in use (also for a file
    // that is missing).
    unsigned playEffect(const std::string& file, bool loop = false);
    // An id that is unknown or already stopped is recorded and otherwise ignored.
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    EffectState effectState(unsigned id) const;
    // Effects playing or paused.
    size_t activeEffectCount() const;

    // Starts `file` from its beginning, replacing any running track (a
    // missing file replaces it with none).
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;
    bool isBackgroundMusicPlaying() const;
    bool isBackgroundMusicLooping() const;
    // The running track, or empty when none runs.
    std::string currentMusicFile() const;

    std::vector<AudioCall> calls() const;
    void clearCalls();
    void setListener(Listener listener);

    // Silence, volume 1.0, no records, no listener. Ids keep counting, so an
    // id from before never comes back.
    void resetForTests();

private:
    AudioEngine() = default;

    struct Effect {
        std::string file;
        bool loop = false;
        bool paused = false;
    };

    // Appends the record under the lock and hands back the listener to call
    // once the lock is released.
    Listener recordLocked(AudioCall call);
    // Looks `file` up on the data search path, outside the lock; false when
    // it is missing, which is then logged.
    static bool findFile(const std::string& file);
    AudioCall musicCallLocked(AudioOp op) const;

    mutable std::mutex mutex_;
    unsigned lastId_ = 0;
    std::unordered_map<unsigned, Effect> effects_;
    std::string musicFile_;
    bool musicPlaying_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    std::vector<AudioCall> calls_;
    Listener listener_;
};

} // namespace eng
