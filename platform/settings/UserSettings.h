#pragma once
// The game's stored key-value settings (language choice, progress flags, the
// host's ad flag), kept across launches in "settings.json" in the writable
// directory as one JSON object.
//
// Values live in memory; `flush()` writes them all to disk atomically, so a
// crash or a full disk during a write leaves the previous file whole. The file
// is read lazily on first use, from the writable directory current at that
// moment. A file that cannot be read or parsed is logged, moved aside as
// "settings.json.corrupt-N" (never overwritten, never deleted) and the
// settings start empty, so the game goes on with its defaults.
//
// Getters convert between the stored kinds: a number reads as a bool by being
// non-zero, a bool reads as 0 or 1, "true"/"false"/"yes"/"no" and numeric text
// read as bools, numeric text reads as a number (truncated toward zero and
// clamped for an int), and bools and numbers read as text ("true", "3", "0.3").
// A value with no sensible reading (text that is not a number, a JSON null,
// array or object put there by hand) gives the default; such values are kept
// in the file as they are. Floats that are not finite have no JSON form and
// are written as null; text that is not UTF-8 is written with U+FFFD in place
// of its bad bytes.
//
// Every member is safe to call from any thread (the host stores its ad flag
// from its own thread).
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class UserSettings {
public:
    // Called after every set with the key and the value as text (as getString
    // would give it), on the thread that made the set, outside the lock.
    using WriteObserver = std::function<void(const std::string& key, const std::string& valueText)>;

    static UserSettings& instance();

    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    bool getBool(const std::string& key, bool def = false);
    int getInt(const std::string& key, int def = 0);
    float getFloat(const std::string& key, float def = 0.0f);
    std::string getString(const std::string& key, const std::string& def = std::string());
    bool hasKey(const std::string& key);

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // Writes the settings if anything changed since the last good write.
    // False when the write failed (logged); the changes stay pending and the
    // next flush tries again.
    bool flush();

    // The file the settings were (or will be) loaded from.
    std::string filePath();

    void setWriteObserver(WriteObserver observer);

    // Forgets everything in memory, unflushed changes included; the next use
    // loads again from the writable directory current then. The observer stays.
    void reloadForTests();

private:
    UserSettings();
    ~UserSettings();

    void ensureLoadedLocked();
    void loadLocked();
    void setValue(const std::string& key, nlohmann::json value);

    std::mutex mutex_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::string path_;
    // Always an object once loaded; kept as JSON so values of kinds the game
    // never writes survive a rewrite untouched.
    std::unique_ptr<nlohmann::json> values_;
    WriteObserver observer_;
};

} // namespace eng
