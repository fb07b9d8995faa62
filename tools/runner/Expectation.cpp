/*
 * Parses the words after `expect` into a claim and tests that claim against the trace's JSON
 * events. parse() splits the text, finds the kind in kKinds, takes the timing off the end and only
 * then counts the arguments. holdsIn() walks the evidence window twice over in one pass: events of
 * the claim's kind are kept as text for the failure message, and those whose arguments fit too
 * decide the result, by count or by time. Both return false with a message for the reader when
 * they fail.
 */
#include "tools/runner/Expectation.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace runner {

namespace {

using Json = nlohmann::ordered_json;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Splits into words; a word starting with a double quote runs to the next
// one, blanks included (no escapes: the game's names hold no quotes).
// `quoted` says, word by word, which were written in quotes.
bool splitQuoted(std::string_view text, std::vector<std::string>& words, std::vector<bool>& quoted,
                 std::string& what) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i == text.size()) break;
        // A quote opens a quoted word only at the word's start; inside a plain word it is an
        // ordinary character. An empty pair of quotes gives an empty word, the only way to write
        // one.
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
            quoted.push_back(true);
            i = close + 1;
        } else {
            const size_t start = i;
            while (i < text.size() && !isBlank(text[i])) ++i;
            words.emplace_back(text.substr(start, i - start));
            quoted.push_back(false);
        }
    }
    return true;
}

// What follows the first word, leading blanks trimmed.
std::string_view afterFirstWord(std::string_view text) {
    // Quotes mean nothing here, which is enough for the words it is used to skip: `no` and the
    // kind.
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
    // Both ranges are inclusive and count the words after the kind, once the timing has been taken
    // off.
    size_t minArgs, maxArgs;         // expect KIND ...
    size_t minNegated, maxNegated;   // expect no KIND ...; max 0 means `no` is not allowed
    bool timed;                      // takes `at S [after scene NAME]`
    const char* usage;
    const char* negatedUsage; // after `expect no`: the arguments that may be left off in brackets
    const char* plural;       // what "saw ..." lists
};

// parse(), describe() and the "saw" texts all read this table. A new kind needs a row here and a
// case in both describeEvent() and matches().
constexpr KindSpec kKinds[] = {
    {"scene", Expectation::Kind::Scene, 1, 1, 0, 0, false, "scene NAME", "", "scenes"},
    {"setting", Expectation::Kind::Setting, 2, 2, 0, 2, true, "setting KEY VALUE", "setting [KEY [VALUE]]",
     "settings stored"},
    {"effect", Expectation::Kind::Effect, 1, 1, 0, 1, true, "effect FILE", "effect [FILE]", "effects played"},
    {"music", Expectation::Kind::Music, 2, 2, 0, 2, true, "music OP ARG", "music [OP [ARG]]", "music calls"},
    {"host", Expectation::Kind::Host, 1, 2, 0, 2, true, "host METHOD [ARG]", "host [METHOD [ARG]]", "host calls"},
    {"log", Expectation::Kind::Log, 1, 1, 1, 1, false, "log TEXT", "log TEXT", "log lines"},
    {"file", Expectation::Kind::File, 1, 1, 0, 1, false, "file PATH", "file [PATH]", "files written"},
};

const KindSpec& specOf(Expectation::Kind kind) {
    for (const KindSpec& s : kKinds)
        if (s.kind == kind) return s;
    // Reached only by a kind that has no row above.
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

bool parseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must be one finite number: "1.5s" fails on the rest after the number, "1e999"
    // on ERANGE, "inf" and "nan" on isfinite. `out` keeps its value on failure.
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string quoted(const std::string& text) {
    // Empty text is quoted too, so that it stays visible in a message.
    if (!text.empty() && text.find_first_of(" \t") == std::string::npos) return text;
    return "\"" + text + "\"";
}

std::string field(const Json& e, const char* key) {
    const auto it = e.find(key);
    // A missing key reads the same as an empty string. Values that are not strings come back as
    // their JSON text, so the number 3 compares equal to the word 3.
    if (it == e.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

// Quoting does not turn the wildcard off: the arguments no longer know whether they were written
// in quotes.
bool any(const std::string& pattern) { return pattern == "*"; }

// An event of the kind the expectation is about (for effects: one played),
// whatever its details: what "saw" lists when the claim fails.
bool isCandidate(Expectation::Kind kind, const Json& e) {
    if (field(e, "event") != specOf(kind).name) return false;
    // Effect lines with another op, such as stop, neither satisfy the claim nor show up in "saw".
    return kind != Expectation::Kind::Effect || field(e, "op") == "play";
}

std::string firstHostArg(const Json& e) {
    const auto it = e.find("args");
    if (it == e.end() || !it->is_array() || it->empty() || !(*it)[0].is_string()) return {};
    return (*it)[0].get<std::string>();
}

// Tells a call without arguments from one whose first argument is empty or not a string;
// firstHostArg() returns an empty string for all of them.
bool hasHostArg(const Json& e) {
    const auto it = e.find("args");
    return it != e.end() && it->is_array() && !it->empty();
}

bool sameVolume(const Json& e, const std::string& pattern) {
    double want = 0;
    const auto it = e.find("volume");
    if (!parseNumber(pattern, want) || it == e.end() || !it->is_number()) return false;
    // Volumes are compared as whole ten-thousandths, so 0.7 fits a traced 0.70004 (both give 7000)
    // but not 0.7002 (7002).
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

// Takes a trailing `at S` or `at S after scene NAME` (from the first unquoted
// `at` at or after `first`) off the words. False, with `what` set, when the
// words after `at` are not of that form.
bool takeTiming(std::vector<std::string>& words, const std::vector<bool>& quoted, size_t first,
                Expectation::Timing& at, std::string& what) {
    // An argument that is itself the word at must be written in quotes, or the timing would start
    // there.
    size_t atWord = first;
    while (atWord < words.size() && !(words[atWord] == "at" && !quoted[atWord])) ++atWord;
    if (atWord == words.size()) return true;
    // For `effect a.mp3 at 2.5 after scene Main`, atWord is 2 and four words follow it, the length
    // of the long form; the short form leaves one.
    const size_t tail = words.size() - atWord - 1;
    const bool afterScene = tail == 4 && words[atWord + 2] == "after" && words[atWord + 3] == "scene" &&
                            !quoted[atWord + 2] && !quoted[atWord + 3];
    if (tail != 1 && !afterScene) {
        what = "expected 'at S' or 'at S after scene NAME' at the end of the line";
        return false;
    }
    const std::string& s = words[atWord + 1];
    double seconds = 0;
    if (!parseNumber(s, seconds) || seconds < 0) {
        what = "the time after 'at' is not a number of seconds (0 or more): '" + s + "'";
        return false;
    }
    at.given = true;
    at.seconds = seconds;
    at.written = s;
    if (afterScene) at.afterScene = words[atWord + 4];
    // Only the words are cut; `quoted` keeps its old length, so its later entries no longer belong
    // to a word.
    words.resize(atWord);
    return true;
}

} // namespace

bool Expectation::parse(std::string_view text, Expectation& out, std::string& what) {
    std::vector<std::string> words;
    std::vector<bool> quotedWords;
    if (!splitQuoted(text, words, quotedWords, what)) return false;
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
    // `spec` points into the constant table, so it stays valid for the rest of the call.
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
    // Log text is handled before the timing is looked for, so an `at 3` inside it is part of the
    // text. The split above has still run, so an unterminated quote is refused here as well.
    if (e.kind == Kind::Log) {
        // The text is the rest of the line, quoted or not.
        std::string_view rest = text;
        // Skips `no log` or just `log`, working on the original text so that the blanks between
        // the words of TEXT survive.
        for (size_t skip = e.negated ? 2 : 1; skip > 0; --skip) rest = afterFirstWord(rest);
        if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
        if (rest.empty()) {
            what = "expect log needs the TEXT to look for";
            return false;
        }
        // A log claim holds exactly one argument, and matches() reads args[0] without checking.
        e.args = {std::string(rest)};
        out = std::move(e);
        return true;
    }
    // The search starts after the kind, so `words` keeps at least next + 1 entries and the range
    // copied into the arguments below stays valid.
    if (!takeTiming(words, quotedWords, next + 1, e.at, what)) return false;
    if (e.at.given && (e.negated || !spec->timed)) {
        what = e.negated ? "'expect no' takes no time: it claims that no such event came at all"
                         : "'at' goes with effect, music, host and setting, not " + std::string(spec->name);
        return false;
    }
    e.args.assign(words.begin() + static_cast<long>(next) + 1, words.end());
    // For example, `setting KEY` is too short with one argument where two are needed, while `no
    // setting KEY` passes, as the negated form takes zero to two.
    const size_t lo = e.negated ? spec->minNegated : spec->minArgs;
    const size_t hi = e.negated ? spec->maxNegated : spec->maxArgs;
    if (e.args.size() < lo || e.args.size() > hi) {
        what = std::string(e.args.size() < lo ? "too few" : "too many") + " arguments; expected 'expect " +
               (e.negated ? std::string("no ") + spec->negatedUsage : std::string(spec->usage)) + "'";
        return false;
    }
    // `expect no music` arrives here without arguments and claims that there was no music call of
    // any kind.
    if (e.kind == Kind::Music && !e.args.empty()) {
        if (!any(e.args[0]) && !isAudioOp(e.args[0])) {
            what = "unknown music OP '" + e.args[0] + "' (expected play, stop, volume, pause, resume, ... or *)";
            return false;
        }
        double volume = 0;
        // Only volume takes a number; for the other operations ARG is compared with the file name,
        // so any text is accepted.
        if (e.args.size() > 1 && e.args[0] == "volume" && !any(e.args[1]) && !parseNumber(e.args[1], volume)) {
            what = "the volume is not a number: '" + e.args[1] + "'";
            return false;
        }
    }
    // `out` is written only once everything has passed; a failed parse leaves it as it was.
    out = std::move(e);
    return true;
}

std::string Expectation::describe() const {
    std::string text = std::string(negated ? "no " : "") + std::string(specOf(kind).name);
    for (const std::string& a : args) text += " " + (kind == Kind::Log ? "\"" + a + "\"" : quoted(a));
    // Shows the seconds as they were typed, not as they were parsed.
    if (at.given) text += " at " + at.written + " s" + (at.afterScene.empty() ? "" : " after scene " + quoted(at.afterScene));
    return text;
}

namespace {

bool matches(const Expectation& x, const Json& e) {
    if (!isCandidate(x.kind, e)) return false;
    // Null stands for an argument that was left off, which fits any value just as * does.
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
        // The event's own op decides how ARG is read, so with * as OP a volume line is compared by
        // number and a play line by file name.
        return field(e, "op") == "volume" ? sameVolume(e, *p) : *p == field(e, "file");
    }
    case Expectation::Kind::Host:
        if (!fits(0, field(e, "method"))) return false;
        if (!arg(1) || any(*arg(1))) return true;
        // Without the hasHostArg() test, an empty ARG would also fit a call that has no arguments.
        return hasHostArg(e) && firstHostArg(e) == *arg(1);
    // Log text matches anywhere in the line, case included, and * has no special meaning here.
    case Expectation::Kind::Log: return field(e, "text").find(x.args[0]) != std::string::npos;
    case Expectation::Kind::File: return fits(0, field(e, "path"));
    }
    return false;
}

} // namespace

namespace {

std::string secondsText(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    // Three decimals are always printed, so the point stops the loop that strips zeros: 10.000
    // becomes 10. and then 10, never 1, and 2.500 becomes 2.5.
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

// The latest few of a list: what led up to the check is what a reader looks for.
std::string latest(const std::vector<std::string>& items) {
    constexpr size_t kShown = 8;
    // With ten items `first` is 2: the text opens with "(2 earlier) ... " and lists the last
    // eight.
    const size_t first = items.size() > kShown ? items.size() - kShown : 0;
    std::string text = first > 0 ? "(" + std::to_string(first) + " earlier) ... " : "";
    for (size_t i = first; i < items.size(); ++i) text += (i > first ? ", " : "") + items[i];
    return text;
}

double timeOf(const Json& e) {
    const auto it = e.find("t");
    // An event without a numeric time counts as time 0.
    return it != e.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The time a timed claim counts from for the event at `t`: the window's
// start, or the last `scene NAME` traced at or before `t`; false when the
// run has no such scene before it.
bool referenceTime(const Expectation::Timing& at, const Evidence& evidence, double t, double& out) {
    if (at.afterScene.empty()) {
        out = evidence.windowStart;
        return true;
    }
    bool found = false;
    // The scenes must be in order of time, since the loop stops at the first one later than the
    // event. A later entry of the same name overwrites an earlier one: with Main at 1 and 9, an
    // event at 11 counts from 9.
    for (const SceneChange& c : evidence.scenes) {
        if (c.t > t) break;
        if (c.name == at.afterScene) {
            out = c.t;
            found = true;
        }
    }
    return found;
}

// Whether one of the matching events came on time; otherwise `saw` lists
// when they came.
bool onTime(const Expectation::Timing& at, const Evidence& evidence, const std::vector<const Json*>& matched,
            std::string& saw) {
    // Times are traced to the microsecond.
    constexpr double kRounding = 1e-6;
    std::vector<std::string> seen;
    for (const Json* e : matched) {
        const double t = timeOf(*e);
        double from = 0;
        // The reference is looked up for each event anew, as two matching events can follow
        // different entries of the same scene.
        if (!referenceTime(at, evidence, t, from)) {
            seen.push_back("at t " + secondsText(t) + " with no scene " + quoted(at.afterScene) + " before it");
            continue;
        }
        // One event on time is enough, and being early counts the same as being late. With a start
        // of 10 and `at 2.5`, an event at t 12.5 is exactly on time.
        if (std::fabs(t - from - at.seconds) <= Expectation::kTimeTolerance + kRounding) return true;
        seen.push_back(secondsText(t - from) + " s after " +
                       (at.afterScene.empty() ? "the window opened" : "scene " + quoted(at.afterScene)) + " (at t " +
                       secondsText(t) + ")");
    }
    saw = "it " + latest(seen);
    return false;
}

} // namespace

bool Expectation::holdsIn(const Evidence& evidence, std::string& saw) const {
    // A scene claim is judged by the evidence's current scene alone, not by the events in the
    // window. It needs no negated form, because parse() refuses `expect no scene`.
    if (kind == Kind::Scene) {
        if (evidence.scene == args[0]) return true;
        saw = evidence.scene.empty() ? "no scene yet" : "scene " + quoted(evidence.scene);
        return false;
    }
    // These pointers lead into the evidence's window, which must stay unchanged until the check
    // returns.
    std::vector<const Json*> matched;
    std::vector<std::string> candidates;
    for (const Json& e : evidence.window) {
        if (!isCandidate(kind, e)) continue;
        candidates.push_back(describeEvent(kind, e));
        if (matches(*this, e)) matched.push_back(&e);
    }
    // One matching event breaks a negated claim, and the first one is reported. Time plays no
    // part, since parse() refuses `at` together with `no`.
    if (negated) {
        if (matched.empty()) return true;
        const Json& first = *matched.front();
        saw = std::string(specOf(kind).name) + " " + describeEvent(kind, first) + " at t " + field(first, "t");
        return false;
    }
    // Without a time, any match will do; with one, onTime() decides and fills `saw` itself when it
    // fails.
    if (!matched.empty()) return !at.given || onTime(at, evidence, matched, saw);
    if (candidates.empty()) {
        saw = std::string("no ") + specOf(kind).plural;
        return false;
    }
    // Nothing matched, so the events of the same kind are listed to show what came instead, such
    // as a misspelt file name.
    saw = specOf(kind).plural + std::string(": ") + latest(candidates);
    return false;
}

} // namespace runner
