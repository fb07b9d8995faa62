/*
 * Reads the top-level dictionary of an XML property list into a map and answers typed lookups on
 * it. Parsing is all or nothing: the first structural error ends it with a message and no list.
 * Lookups, by contrast, never fail; they convert where a sensible reading exists and otherwise
 * return the caller's fallback.
 */
#include "platform/particles/PropertyList.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// strtod that must consume the whole (trimmed) text to count as a number.
std::optional<double> parseNumber(const char* text) {
    // Null is what GetText gives for an element without text, such as an empty <real/>.
    if (!text) return std::nullopt;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    // Without this check, blank text would pass as 0, since strtod consumes nothing and the end
    // test below would succeed.
    if (!*text) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Leftover text rejects the whole value: ' 12 ' is 12, but '12px' is no number.
    if (*end) return std::nullopt;
    return v;
}

} // namespace

std::optional<PropertyList> PropertyList::parse(std::string_view xml, std::string& error) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not well-formed XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "unknown error");
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "plist") != 0) {
        error = "the root element is not <plist>";
        return std::nullopt;
    }
    const tinyxml2::XMLElement* dict = root->FirstChildElement();
    if (!dict || std::strcmp(dict->Name(), "dict") != 0) {
        error = "the property list does not hold a <dict>";
        return std::nullopt;
    }

    PropertyList list;
    // Each pass consumes a key and the value after it: the body moves e to the value, and the loop
    // step then goes on to the next key.
    for (const tinyxml2::XMLElement* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "key") != 0) {
            error = std::string("<") + e->Name() + "> where a <key> was expected";
            return std::nullopt;
        }
        const char* keyText = e->GetText();
        const std::string key = keyText ? keyText : "";
        const tinyxml2::XMLElement* v = e->NextSiblingElement();
        if (!v) {
            error = "key '" + key + "' has no value";
            return std::nullopt;
        }
        const char* type = v->Name();
        // Stays empty for element types that are not kept. The entry is stored all the same, so
        // has() reports the key while the typed lookups give their fallback. A repeated key keeps
        // its last value.
        std::optional<Value> value;
        if (std::strcmp(type, "real") == 0 || std::strcmp(type, "integer") == 0) {
            const std::optional<double> n = parseNumber(v->GetText());
            if (!n) {
                error = "key '" + key + "' holds <" + type + "> that is not a number";
                return std::nullopt;
            }
            value = *n;
        } else if (std::strcmp(type, "string") == 0) {
            value = std::string(v->GetText() ? v->GetText() : "");
        } else if (std::strcmp(type, "true") == 0) {
            value = true;
        } else if (std::strcmp(type, "false") == 0) {
            value = false;
        } else if (std::strcmp(type, "key") == 0) {
            // Two keys in a row mean a missing value. Taking the second key as the value would
            // shift every later pair.
            error = "key '" + key + "' has no value";
            return std::nullopt;
        }
        // Other element types (dict, array, data, date) are known but not kept.
        list.values_[key] = std::move(value);
        e = v;
    }
    return list;
}

// The final std::get cannot throw, because double and bool have been ruled out and a string is all
// that remains in the variant.
double PropertyList::number(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second) return fallback;
    const Value& v = *it->second;
    if (const double* d = std::get_if<double>(&v)) return *d;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto n = parseNumber(std::get<std::string>(v).c_str())) return *n;
    return fallback;
}

// A name written as <integer>7</integer> gives the fallback, not '7'.
std::string PropertyList::string(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second) return fallback;
    if (const std::string* s = std::get_if<std::string>(&*it->second)) return *s;
    return fallback;
}

// Any nonzero number is true. Strings must match exactly, case included, so 'yes' or 'True' gives
// the fallback.
bool PropertyList::boolean(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second) return fallback;
    const Value& v = *it->second;
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const double* d = std::get_if<double>(&v)) return *d != 0;
    const std::string& s = std::get<std::string>(v);
    if (s == "true" || s == "YES" || s == "1") return true;
    if (s == "false" || s == "NO" || s == "0") return false;
    return fallback;
}

} // namespace eng
