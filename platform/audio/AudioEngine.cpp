/*
 * Keeps the state of effects and music in memory and logs play, stop, pause, resume and volume
 * requests as AudioCall records. Each such method takes mutex_, changes the state, appends a
 * record and copies the listener, then calls that copy after unlocking. File lookups come before
 * the lock. Queries take the same lock and return values, never references into the state. The
 * mutex is not recursive, so code that holds it must not call the public methods that lock it.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"

#include <utility>

namespace eng {

const char* audioChannelName(AudioChannel channel) {
    return channel == AudioChannel::Effect ? "effect" : "music";
}

const char* audioOpName(AudioOp op) {
    switch (op) {
    case AudioOp::Play: return "play";
    case AudioOp::Stop: return "stop";
    case AudioOp::StopAll: return "stop_all";
    case AudioOp::PauseAll: return "pause_all";
    case AudioOp::ResumeAll: return "resume_all";
    case AudioOp::Pause: return "pause";
    case AudioOp::Resume: return "resume";
    case AudioOp::Volume: return "volume";
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new AudioOp has no name here.
    return "?";
}

namespace {

// Reads no engine state, so it may run with or without the lock. The volume keeps its default of
// 1.0.
AudioCall effectCall(AudioOp op, unsigned id = 0, std::string file = {}, bool loop = false) {
    AudioCall c;
    c.channel = AudioChannel::Effect;
    c.op = op;
    c.file = std::move(file);
    c.id = id;
    c.loop = loop;
    return c;
}

} // namespace

AudioEngine& AudioEngine::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static AudioEngine& engine = *new AudioEngine();
    return engine;
}

// The caller must hold mutex_. Handing back a copy keeps the function alive if setListener
// replaces it before the call; the old listener may then still receive this one record.
AudioEngine::Listener AudioEngine::recordLocked(AudioCall call) {
    calls_.push_back(std::move(call));
    return listener_;
}

bool AudioEngine::findFile(const std::string& file) {
    // Logged here rather than by FileUtils, which reports a name only once:
    // every call that would be silent on a device gets its own line.
    if (FileUtils::instance().isFileExist(file)) return true;
    logError("missing data file: %s", file.c_str());
    return false;
}

// A snapshot of the music state, taken under the caller's lock. Its place among the assignments
// decides what gets recorded.
AudioCall AudioEngine::musicCallLocked(AudioOp op) const {
    AudioCall c;
    c.channel = AudioChannel::Music;
    c.op = op;
    c.file = musicFile_;
    c.loop = musicLoop_;
    c.volume = musicVolume_;
    return c;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    const bool found = findFile(file);
    Listener listener;
    AudioCall call;
    unsigned id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // After a wrap of the counter, skip 0 and ids still held by a caller's
        // running effect, so stopping an old id never hits a new sound.
        do {
            // Unsigned overflow is well defined: with 32 bits, 4294967295 steps to 0, which is
            // skipped, then to 1, or to 2 if effect 1 is still held.
            id = ++lastId_;
        } while (id == 0 || effects_.count(id) != 0);
        if (found) effects_[id] = Effect{file, loop, false};
        call = effectCall(AudioOp::Play, id, file, loop);
        listener = recordLocked(call);
    }
    if (listener) listener(call);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    Listener listener;
    AudioCall call;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string file;
        bool loop = false;
        // File and loop are copied out before erase invalidates the iterator. Stopping one id
        // twice makes two records, the second with no file.
        if (auto it = effects_.find(id); it != effects_.end()) {
            file = it->second.file;
            loop = it->second.loop;
            effects_.erase(it);
        }
        call = effectCall(AudioOp::Stop, id, file, loop);
        listener = recordLocked(call);
    }
    if (listener) listener(call);
}

void AudioEngine::pauseEffect(unsigned id) {
    Listener listener;
    AudioCall call;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string file;
        // Uses find, not operator[], which would add an entry for an unknown id and make it count
        // as active.
        if (auto it = effects_.find(id); it != effects_.end()) {
            it->second.paused = true;
            file = it->second.file;
        }
        call = effectCall(AudioOp::Pause, id, file);
        listener = recordLocked(call);
    }
    if (listener) listener(call);
}

void AudioEngine::resumeEffect(unsigned id) {
    Listener listener;
    AudioCall call;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string file;
        if (auto it = effects_.find(id); it != effects_.end()) {
            it->second.paused = false;
            file = it->second.file;
        }
        call = effectCall(AudioOp::Resume, id, file);
        listener = recordLocked(call);
    }
    if (listener) listener(call);
}

void AudioEngine::stopAllEffects() {
    Listener listener;
    AudioCall call = effectCall(AudioOp::StopAll);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Leaves lastId_ and the music alone.
        effects_.clear();
        listener = recordLocked(call);
    }
    if (listener) listener(call);
}

void AudioEngine::pauseAllEffects() {
    Listener listener;
    AudioCall call = effectCall(AudioOp::PauseAll);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The flag belongs to each effect, so one started after this call plays normally.
        for (auto& [id, e] : effects_) e.paused = true;
        listener = recordLocked(call);
    }
    if (listener) listener(call);
}

void AudioEngine::resumeAllEffects() {
    Listener listener;
    AudioCall call = effectCall(AudioOp::ResumeAll);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Also resumes effects that were paused singly with pauseEffect.
        for (auto& [id, e] : effects_) e.paused = false;
        listener = recordLocked(call);
    }
    if (listener) listener(call);
}

EffectState AudioEngine::effectState(unsigned id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = effects_.find(id);
    if (it == effects_.end()) return EffectState::None;
    return it->second.paused ? EffectState::Paused : EffectState::Playing;
}

size_t AudioEngine::activeEffectCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return effects_.size();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const bool found = findFile(file);
    Listener listener;
    AudioCall call;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        musicFile_ = file;
        musicLoop_ = loop;
        musicPlaying_ = true;
        // Taken before the missing-file branch clears the fields, so the record keeps the
        // requested name and loop flag even when nothing plays.
        call = musicCallLocked(AudioOp::Play);
        if (!found) {
            musicFile_.clear();
            musicLoop_ = false;
            musicPlaying_ = false;
        }
        listener = recordLocked(call);
    }
    if (listener) listener(call);
}

void AudioEngine::stopBackgroundMusic() {
    Listener listener;
    AudioCall call;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The record names the track that was stopped, if any.
        call = musicCallLocked(AudioOp::Stop);
        if (!musicPlaying_) call.file.clear();
        musicFile_.clear();
        musicLoop_ = false;
        musicPlaying_ = false;
        // The snapshot carried over the track's loop flag; a stop is recorded with false.
        call.loop = false;
        listener = recordLocked(call);
    }
    if (listener) listener(call);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    Listener listener;
    AudioCall call;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Clamps: -0.5 becomes 0, 1.7 becomes 1, 0.3 stays. The snapshot follows, so 1.7 is
        // recorded as 1.
        musicVolume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
        call = musicCallLocked(AudioOp::Volume);
        listener = recordLocked(call);
    }
    if (listener) listener(call);
}

float AudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicVolume_;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicPlaying_;
}

bool AudioEngine::isBackgroundMusicLooping() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicPlaying_ && musicLoop_;
}

std::string AudioEngine::currentMusicFile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicPlaying_ ? musicFile_ : std::string();
}

std::vector<AudioCall> AudioEngine::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The copy is complete before the lock is released, so the caller can walk it while other
    // threads add records.
    return calls_;
}

void AudioEngine::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

// An empty function turns notifications off. A listener may replace itself from within its own
// call, since a copy runs outside the lock.
void AudioEngine::setListener(Listener listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
}

// One lock spans the whole reset, so no other thread sees it half done. It adds no record and
// calls no listener.
void AudioEngine::resetForTests() {
    std::lock_guard<std::mutex> lock(mutex_);
    effects_.clear();
    musicFile_.clear();
    musicPlaying_ = false;
    musicLoop_ = false;
    musicVolume_ = 1.0f;
    calls_.clear();
    listener_ = nullptr;
}

} // namespace eng
