#pragma once
// The top-level dictionary of an XML property list, the format that particle
// descriptions are saved in:
//
//   <plist version="1.0"><dict>
//     <key>maxParticles</key><integer>50</integer>
//     <key>textureFileName</key><string>star.png</string>
//     <key>yCoordFlipped</key><true/>
//   </dict></plist>
//
// Only the first level is kept: <real>, <integer>, <string>, <true/> and
// <false/> values. Nested <dict>, <array>, <data> and <date> values are
// stepped over (their keys are known, their content is not), which is all
// that emitter descriptions need.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace eng {

class PropertyList {
public:
    using Value = std::variant<bool, double, std::string>;

    // The dictionary, or nothing when the text is not a property list with a
    // dictionary at its top; `error` then says what is wrong (for the log).
    static std::optional<PropertyList> parse(std::string_view xml, std::string& error);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    size_t size() const { return values_.size(); }

    // A number under `key`. Booleans count as 0 and 1, and strings holding a
    // number are read as that number (hand-edited files store some that way);
    // anything else, or no entry, gives `fallback`.
    double number(const std::string& key, double fallback = 0) const;
    // A string under `key`; numbers and booleans are not converted.
    std::string string(const std::string& key, const std::string& fallback = {}) const;
    bool boolean(const std::string& key, bool fallback = false) const;

private:
    std::unordered_map<std::string, std::optional<Value>> values_;
};

} // namespace eng
