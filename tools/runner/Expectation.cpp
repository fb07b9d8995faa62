#include "tools/runner/Expectation.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace runner {

namespace {

using Json = nlohmann::ordered_json;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Splits into words; a word starting with a double quote runs to the next
// one, blanks included (no escapes: the game's names hold no quotes).
bool splitQuoted(std::string_view text, std::vector<std::string>& words, std::string& what) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i == text.size()) break;
        if (text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) {
                what = "unterminated quote: " + std::string(text.substr(i));
                return false;
            }
            if (close + 1 < text.size() && !isBlank(text[close + 1])) {
                what = "a blank must follow the closing quote: " + std::string(text.substr(i));
                return false;
            }
            words.emplace_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const size_t start = i;
            while (i < text.size() && !isBlank(text[i])) ++i;
            words.emplace_back(text.substr(start, i - start));
        }
    }
    return true;
}

// What follows the first word, leading blanks trimmed.
std::string_view afterFirstWord(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    while (i < text.size() && isBlank(text[i])) ++i;
    return text.substr(i);
}

// A kind's name is also the event name of the trace lines it is checked against.
struct KindSpec {
    std::string_view name;
    Expectation::Kind kind;
    size_t minArgs, maxArgs;         // expect KIND ...
    size_t minNegated, maxNegated;   // expect no KIND ...; max 0 means `no` is not allowed
    const char* usage;
    const char* plural; // what "saw ..." lists
};

constexpr KindSpec kKinds[] = {
    {"scene", Expectation::Kind::Scene, 1, 1, 0, 0, "scene NAME", "scenes"},
    {"setting", Expectation::Kind::Setting, 2, 2, 1, 2, "setting KEY VALUE", "settings stored"},
    {"effect", Expectation::Kind::Effect, 1, 1, 0, 1, "effect FILE", "effects played"},
    {"music", Expectation::Kind::Music, 2, 2, 0, 2, "music OP ARG", "music calls"},
    {"host", Expectation::Kind::Host, 1, 2, 0, 2, "host METHOD [ARG]", "host calls"},
    {"log", Expectation::Kind::Log, 1, 1, 1, 1, "log TEXT", "log lines"},
    {"file", Expectation::Kind::File, 1, 1, 0, 1, "file PATH", "files written"},
};

const KindSpec& specOf(Expectation::Kind kind) {
    for (const KindSpec& s : kKinds)
        if (s.kind == kind) return s;
    return kKinds[0];
}

// The operations the trace's music and effect lines carry.
constexpr std::string_view kAudioOps[] = {"play",      "stop",       "stop_all", "pause_all",
                                          "resume_all", "pause", "resume",   "volume"};

bool isAudioOp(std::string_view op) {
    for (std::string_view o : kAudioOps)
        if (o == op) return true;
    return false;
}

bool parseVolume(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string quoted(const std::string& text) {
    if (!text.empty() && text.find_first_of(" \t") == std::string::npos) return text;
    return "\"" + text + "\"";
}

std::string field(const Json& e, const char* key) {
    const auto it = e.find(key);
    if (it == e.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

bool any(const std::string& pattern) { return pattern == "*"; }

// An event of the kind the expectation is about (for effects: one played),
// whatever its details: what "saw" lists when the claim fails.
bool isCandidate(Expectation::Kind kind, const Json& e) {
    if (field(e, "event") != specOf(kind).name) return false;
    return kind != Expectation::Kind::Effect || field(e, "op") == "play";
}

std::string firstHostArg(const Json& e) {
    const auto it = e.find("args");
    if (it == e.end() || !it->is_array() || it->empty() || !(*it)[0].is_string()) return {};
    return (*it)[0].get<std::string>();
}

bool hasHostArg(const Json& e) {
    const auto it = e.find("args");
    return it != e.end() && it->is_array() && !it->empty();
}

bool sameVolume(const Json& e, const std::string& pattern) {
    double want = 0;
    const auto it = e.find("volume");
    if (!parseVolume(pattern, want) || it == e.end() || !it->is_number()) return false;
    return std::llround(it->get<double>() * 10000) == std::llround(want * 10000);
}

// The event in the words of an expect line, for "saw ...".
std::string describeEvent(Expectation::Kind kind, const Json& e) {
    switch (kind) {
    case Expectation::Kind::Scene: return quoted(field(e, "name"));
    case Expectation::Kind::Setting: return quoted(field(e, "key")) + " " + quoted(field(e, "value"));
    case Expectation::Kind::Effect: return quoted(field(e, "file"));
    case Expectation::Kind::Music:
        if (field(e, "op") == "volume") return "volume " + field(e, "volume");
        return field(e, "op") + " " + quoted(field(e, "file"));
    case Expectation::Kind::Host:
        return field(e, "method") + (hasHostArg(e) ? " " + quoted(firstHostArg(e)) : std::string());
    case Expectation::Kind::Log: return "\"" + field(e, "text") + "\"";
    case Expectation::Kind::File: return quoted(field(e, "path"));
    }
    return {};
}

} // namespace

bool Expectation::parse(std::string_view text, Expectation& out, std::string& what) {
    std::vector<std::string> words;
    if (!splitQuoted(text, words, what)) return false;
    Expectation e;
    size_t next = 0;
    if (next < words.size() && words[next] == "no") {
        e.negated = true;
        ++next;
    }
    if (next == words.size()) {
        what = "expect needs what to expect: scene, setting, effect, music, host, log or file";
        return false;
    }
    const KindSpec* spec = nullptr;
    for (const KindSpec& s : kKinds)
        if (s.name == words[next]) spec = &s;
    if (!spec) {
        what = "unknown expectation '" + words[next] + "' (expected scene, setting, effect, music, host, log or file)";
        return false;
    }
    e.kind = spec->kind;
    if (e.negated && spec->maxNegated == 0) {
        what = "'expect no " + std::string(spec->name) + "' is not an expectation (a scene is always running)";
        return false;
    }
    if (e.kind == Kind::Log) {
        // The text is the rest of the line, quoted or not.
        std::string_view rest = text;
        for (size_t skip = e.negated ? 2 : 1; skip > 0; --skip) rest = afterFirstWord(rest);
        if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
        if (rest.empty()) {
            what = "expect log needs the TEXT to look for";
            return false;
        }
        e.args = {std::string(rest)};
        out = std::move(e);
        return true;
    }
    e.args.assign(words.begin() + static_cast<long>(next) + 1, words.end());
    const size_t lo = e.negated ? spec->minNegated : spec->minArgs;
    const size_t hi = e.negated ? spec->maxNegated : spec->maxArgs;
    if (e.args.size() < lo || e.args.size() > hi) {
        what = std::string(e.args.size() < lo ? "too few" : "too many") + " arguments; expected 'expect " +
               (e.negated ? "no " : "") + spec->usage + "'";
        return false;
    }
    if (e.kind == Kind::Music && !e.args.empty()) {
        if (!any(e.args[0]) && !isAudioOp(e.args[0])) {
            what = "unknown music OP '" + e.args[0] + "' (expected play, stop, volume, pause, resume, ... or *)";
            return false;
        }
        double volume = 0;
        if (e.args.size() > 1 && e.args[0] == "volume" && !any(e.args[1]) && !parseVolume(e.args[1], volume)) {
            what = "the volume is not a number: '" + e.args[1] + "'";
            return false;
        }
    }
    out = std::move(e);
    return true;
}

std::string Expectation::describe() const {
    std::string text = std::string(negated ? "no " : "") + std::string(specOf(kind).name);
    for (const std::string& a : args) text += " " + (kind == Kind::Log ? "\"" + a + "\"" : quoted(a));
    return text;
}

namespace {

bool matches(const Expectation& x, const Json& e) {
    if (!isCandidate(x.kind, e)) return false;
    const auto arg = [&](size_t i) -> const std::string* { return i < x.args.size() ? &x.args[i] : nullptr; };
    const auto fits = [&](size_t i, const std::string& value) {
        const std::string* p = arg(i);
        return !p || any(*p) || *p == value;
    };
    switch (x.kind) {
    case Expectation::Kind::Scene: return fits(0, field(e, "name"));
    case Expectation::Kind::Setting: return fits(0, field(e, "key")) && fits(1, field(e, "value"));
    case Expectation::Kind::Effect: return fits(0, field(e, "file"));
    case Expectation::Kind::Music: {
        if (!fits(0, field(e, "op"))) return false;
        const std::string* p = arg(1);
        if (!p || any(*p)) return true;
        return field(e, "op") == "volume" ? sameVolume(e, *p) : *p == field(e, "file");
    }
    case Expectation::Kind::Host:
        if (!fits(0, field(e, "method"))) return false;
        if (!arg(1) || any(*arg(1))) return true;
        return hasHostArg(e) && firstHostArg(e) == *arg(1);
    case Expectation::Kind::Log: return field(e, "text").find(x.args[0]) != std::string::npos;
    case Expectation::Kind::File: return fits(0, field(e, "path"));
    }
    return false;
}

} // namespace

bool Expectation::holdsIn(const std::vector<Json>& window, const std::string& scene, std::string& saw) const {
    if (kind == Kind::Scene) {
        if (scene == args[0]) return true;
        saw = scene.empty() ? "no scene yet" : "scene " + quoted(scene);
        return false;
    }
    const Json* found = nullptr;
    std::vector<const Json*> candidates;
    for (const Json& e : window) {
        if (!isCandidate(kind, e)) continue;
        candidates.push_back(&e);
        if (!found && matches(*this, e)) found = &e;
    }
    if (negated) {
        if (!found) return true;
        saw = std::string(specOf(kind).name) + " " + describeEvent(kind, *found) + " at t " + field(*found, "t");
        return false;
    }
    if (found) return true;
    if (candidates.empty()) {
        saw = std::string("no ") + specOf(kind).plural;
        return false;
    }
    // The latest few: what led up to the check is what a reader looks for.
    constexpr size_t kShown = 8;
    const size_t first = candidates.size() > kShown ? candidates.size() - kShown : 0;
    saw = specOf(kind).plural + std::string(": ");
    if (first > 0) saw += "(" + std::to_string(first) + " earlier) ... ";
    for (size_t i = first; i < candidates.size(); ++i) {
        if (i > first) saw += ", ";
        saw += describeEvent(kind, *candidates[i]);
    }
    return false;
}

} // namespace runner
