/*
 * Holds the settings as one JSON object in memory, reading it from disk on first use and writing
 * it back only on flush(). Getters look the key up and pass the value through the as* converters,
 * which return nothing when the value has no reading, so the caller's default is used. Setters go
 * through setValue(), which marks a changed object dirty and then tells the observer. One mutex
 * guards this state; the functions ending in Locked expect it to be held already and must not take
 * it again, as it is not recursive.
 */
#include "platform/settings/UserSettings.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

namespace eng {

using nlohmann::json;

namespace {

const char* const kFileName = "settings.json";

// Whole-string parses only: "12abc" is not a number.
std::optional<int64_t> parseInteger(const std::string& s) {
    int64_t v = 0;
    // from_chars ignores the locale and takes no leading space or plus sign, so " 5" and "+5" are
    // refused; a value beyond 64 bits is refused as out of range.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<double> parseReal(const std::string& s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<double> asReal(const json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    // Test unsigned first: is_number_integer() is true for unsigned values too, and those above
    // the int64_t maximum would not fit the cast made there.
    if (v.is_number_unsigned()) return static_cast<double>(v.get<uint64_t>());
    if (v.is_number_integer()) return static_cast<double>(v.get<int64_t>());
    if (v.is_number_float()) return v.get<double>();
    if (v.is_string()) return parseReal(v.get<std::string>());
    return std::nullopt;
}

std::optional<bool> asBool(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        if (s == "true" || s == "yes") return true;
        if (s == "false" || s == "no") return false;
    }
    // Numbers and numeric text end here: "0.0" is false, "2" is true, "maybe" has no reading.
    if (auto r = asReal(v)) return *r != 0.0;
    return std::nullopt;
}

int clampToInt(double d) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (std::isnan(d)) return 0;
    return static_cast<int>(std::clamp(std::trunc(d), lo, hi));
}

std::optional<int> asInt(const json& v) {
    if (v.is_number_unsigned()) {
        return static_cast<int>(std::min<uint64_t>(v.get<uint64_t>(), std::numeric_limits<int>::max()));
    }
    if (v.is_number_integer()) {
        return static_cast<int>(std::clamp<int64_t>(v.get<int64_t>(), std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    }
    if (v.is_string()) {
        // Integer text first: a double cannot hold every 64-bit value exactly.
        if (auto i = parseInteger(v.get<std::string>())) {
            return static_cast<int>(std::clamp<int64_t>(*i, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
        }
    }
    // Text such as "2.9" or "1e3" and integer text too long for 64 bits get here and are read as a
    // double, then truncated and clamped.
    if (auto r = asReal(v)) return clampToInt(*r);
    return std::nullopt;
}

template <class T>
std::string shortestText(T value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::optional<std::string> asText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return std::string(v.get<bool>() ? "true" : "false");
    if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number_float()) {
        // A value set as a float reads back as "0.3", not as its double expansion.
        double d = v.get<double>();
        float f = static_cast<float>(d);
        // to_chars gives the shortest text that reads back to the same value, so the narrower type
        // is used if it loses nothing: 0.3f is stored as 0.30000001192092896 and still prints 0.3.
        return static_cast<double>(f) == d ? shortestText(f) : shortestText(d);
    }
    return std::nullopt;
}

} // namespace

UserSettings& UserSettings::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static UserSettings& settings = *new UserSettings();
    return settings;
}

UserSettings::UserSettings() : values_(std::make_unique<json>(json::object())) {}

// Defined here because unique_ptr needs the full json type to delete it, and the header only
// forward-declares it.
UserSettings::~UserSettings() = default;

void UserSettings::ensureLoadedLocked() {
    if (!loaded_) loadLocked();
}

void UserSettings::loadLocked() {
    // Set before anything can fail, so a bad file is dealt with once and not on every access.
    loaded_ = true;
    dirty_ = false;
    *values_ = json::object();
    FileUtils& files = FileUtils::instance();
    path_ = files.writableDirectory() + kFileName;
    if (!files.isFileExist(path_)) return; // first launch: nothing stored yet

    const char* problem = nullptr;
    auto bytes = files.readFile(path_);
    if (!bytes) {
        problem = "unreadable";
    } else {
        // The last false turns exceptions off; bad text comes back as a discarded value instead.
        json parsed = json::parse(bytes->begin(), bytes->end(), nullptr, false);
        if (parsed.is_discarded()) problem = "not valid JSON";
        else if (!parsed.is_object()) problem = "not a JSON object";
        else {
            *values_ = std::move(parsed);
            return;
        }
    }

    // Keep the bad file under a fresh name, so whatever it still holds can be
    // recovered by hand and the next flush does not write over it.
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".corrupt-" + std::to_string(n);
        // symlink_status() does not follow links, so a dangling link also counts as a taken name.
        // With .corrupt-1 present, the file becomes .corrupt-2.
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        logError("settings file %s is %s and could not be moved aside (%s); starting with empty settings",
                 path_.c_str(), problem, ec.message().c_str());
    } else {
        logError("settings file %s is %s; kept it as %s and starting with empty settings", path_.c_str(),
                 problem, aside.c_str());
    }
}

bool UserSettings::getBool(const std::string& key, bool def) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    auto it = values_->find(key);
    if (it == values_->end()) return def;
    return asBool(*it).value_or(def);
}

int UserSettings::getInt(const std::string& key, int def) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    auto it = values_->find(key);
    if (it == values_->end()) return def;
    return asInt(*it).value_or(def);
}

float UserSettings::getFloat(const std::string& key, float def) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    auto it = values_->find(key);
    if (it == values_->end()) return def;
    auto r = asReal(*it);
    return r ? static_cast<float>(*r) : def;
}

std::string UserSettings::getString(const std::string& key, const std::string& def) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    auto it = values_->find(key);
    if (it == values_->end()) return def;
    return asText(*it).value_or(def);
}

bool UserSettings::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    return values_->contains(key);
}

void UserSettings::setValue(const std::string& key, json value) {
    // Taken now, because value may be moved from below.
    std::string text = asText(value).value_or(std::string());
    WriteObserver observer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ensureLoadedLocked();
        json& slot = (*values_)[key];
        // Storing an equal value leaves dirty_ alone and saves a disk write, yet the observer is
        // still called. A new key starts as null, which differs from what the setters pass, so it
        // is stored.
        if (slot != value) {
            slot = std::move(value);
            dirty_ = true;
        }
        observer = observer_;
    }
    // Outside the lock, so an observer may read the settings back.
    if (observer) observer(key, text);
}

void UserSettings::setBool(const std::string& key, bool value) { setValue(key, json(value)); }
void UserSettings::setInt(const std::string& key, int value) { setValue(key, json(value)); }
// Widening float to double is exact, which lets asText() recognise the value as a float later.
void UserSettings::setFloat(const std::string& key, float value) { setValue(key, json(static_cast<double>(value))); }
void UserSettings::setString(const std::string& key, const std::string& value) { setValue(key, json(value)); }

bool UserSettings::flush() {
    // The lock is held through the write, so no set can slip in between the dump and the clearing
    // of dirty_ and then go unsaved.
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    if (!dirty_) return true;
    // Text that is not UTF-8 cannot go into JSON as it is; its bad bytes are
    // written as U+FFFD rather than failing the whole write.
    std::string text = values_->dump(2, ' ', false, json::error_handler_t::replace);
    text.push_back('\n');
    if (!FileUtils::instance().writeFileAtomic(path_, text)) {
        logError("settings not saved; they stay pending for the next flush");
        return false;
    }
    dirty_ = false;
    return true;
}

std::string UserSettings::filePath() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    return path_;
}

// A set on another thread may have copied the old observer already and can still call it after
// this returns.
void UserSettings::setWriteObserver(WriteObserver observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

void UserSettings::reloadForTests() {
    std::lock_guard<std::mutex> lock(mutex_);
    loaded_ = false;
    dirty_ = false;
    *values_ = json::object();
}

} // namespace eng
