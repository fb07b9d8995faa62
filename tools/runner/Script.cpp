/*
 * Turns script text into a checked list of ScriptCommand and edits such lists around their marks.
 * Script::load reads a file and passes its text to Script::parse, which cuts it into lines and has
 * parseLine fill one command from each line that is not blank, using the kCommands table and a
 * switch on the kind. Errors travel upwards as text: parseLine says what is wrong and parse puts
 * the script's name and line number in front. The mark functions work on a list already parsed and
 * share findMark.
 */
#include "tools/runner/Script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace runner {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The line without its comment and without surrounding blanks.
std::string_view stripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // A '#' inside a word stays: `type a#1 # note` becomes `type a#1`. There is no escape, so
        // typed text cannot hold a word that starts with '#'.
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) {
            line = line.substr(0, i);
            break;
        }
    }
    while (!line.empty() && (isBlank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    return line;
}

// The words are views into `line`, valid only as long as the text behind it. Runs of blanks count
// as one separator.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        // Trailing blanks would otherwise add an empty last word and upset the argument counts.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// What follows the first word, blanks trimmed.
std::string_view restAfterFirstWord(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && !isBlank(line[i])) ++i;
    while (i < line.size() && isBlank(line[i])) ++i;
    return line.substr(i);
}

bool parseNumber(std::string_view word, double& out) {
    // strtod needs a terminated string, which a view does not promise.
    const std::string s(word);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // The whole word must be used up, so `12px` fails. NaN has to be refused here: comparisons
    // with it are false, so it would pass both bounds checks on seconds.
    if (end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseId(std::string_view word, int& out) {
    const std::string s(word);
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    // Where long is wider than int, strtol accepts values that the cast below would change, hence
    // the INT_MAX test.
    if (end == s.c_str() || *end != '\0' || errno == ERANGE || v < 0 || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseSeed(std::string_view word, uint64_t& out) {
    const std::string s(word);
    if (s.empty() || s[0] < '0' || s[0] > '9') return false; // strtoull would take a sign
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    // The first character is known to be a digit, so something was surely read and only leftovers
    // and overflow need a test. Without that check `-1` would come back as 18446744073709551615.
    if (*end != '\0' || errno == ERANGE) return false;
    out = v;
    return true;
}

// Shot and mark names: safe as a file name, easy to give on a command line.
bool isPlainName(std::string_view name) {
    // With no leading '.' and, below, no '/', a name cannot be `..` or lead into another
    // directory.
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

struct CommandSpec {
    std::string_view name;
    ScriptCommand::Kind kind;
    const char* usage; // the words after the name
};

// A new command needs a row here and a case in parseLine's switch. The usage string appears only
// in error messages; the argument count is checked separately in each case, so the two must be
// kept in step.
constexpr CommandSpec kCommands[] = {
    {"wait", ScriptCommand::Kind::Wait, "S"},
    {"tap", ScriptCommand::Kind::Tap, "X Y"},
    {"down", ScriptCommand::Kind::Down, "ID X Y"},
    {"move", ScriptCommand::Kind::Move, "ID X Y"},
    {"up", ScriptCommand::Kind::Up, "ID X Y"},
    {"drag", ScriptCommand::Kind::Drag, "X1 Y1 X2 Y2 S"},
    {"back", ScriptCommand::Kind::Back, ""},
    {"background", ScriptCommand::Kind::Background, ""},
    {"foreground", ScriptCommand::Kind::Foreground, ""},
    {"type", ScriptCommand::Kind::Type, "TEXT"},
    {"done", ScriptCommand::Kind::Done, ""},
    {"shot", ScriptCommand::Kind::Shot, "NAME"},
    {"dump", ScriptCommand::Kind::Dump, ""},
    {"host", ScriptCommand::Kind::Host, "METHOD [ARG]"},
    {"expect", ScriptCommand::Kind::Expect, "[no] KIND ..."},
    {"mark", ScriptCommand::Kind::Mark, "NAME"},
    {"cancel", ScriptCommand::Kind::Cancel, "ID X Y"},
    {"contextlost", ScriptCommand::Kind::ContextLost, ""},
    {"seed", ScriptCommand::Kind::Seed, "N"},
};

// Fills `cmd` from the words of one line; on failure says what is wrong.
bool parseLine(std::string_view line, ScriptCommand& cmd, std::string& what) {
    // The line must hold at least one word, since words[0] is read unchecked. parse ensures this
    // by skipping lines that are empty after stripping.
    const std::vector<std::string_view> words = splitWords(line);
    const CommandSpec* spec = nullptr;
    for (const CommandSpec& s : kCommands)
        if (s.name == words[0]) spec = &s;
    if (!spec) {
        what = "unknown command '" + std::string(words[0]) + "'";
        return false;
    }
    cmd.kind = spec->kind;
    const std::string usage = std::string(spec->name) + (*spec->usage ? " " : "") + spec->usage;
    // `n` counts the arguments without the command name: `tap 10 20` has three words and n is 2.
    // It has to run before `number` or `seconds`, which index `words` without a bounds check; the
    // && chains below keep that order.
    auto expectWords = [&](size_t n) {
        if (words.size() == n + 1) return true;
        what = std::string(words.size() < n + 1 ? "too few" : "too many") + " arguments; expected '" + usage + "'";
        return false;
    };
    auto number = [&](size_t i, double& out, const char* name) {
        if (parseNumber(words[i], out)) return true;
        what = std::string(name) + " is not a number: '" + std::string(words[i]) + "' (expected '" + usage + "')";
        return false;
    };
    auto seconds = [&](size_t i) {
        if (!number(i, cmd.seconds, "S")) return false;
        if (cmd.seconds < 0) {
            what = "S must not be negative: '" + std::string(words[i]) + "'";
            return false;
        }
        if (cmd.seconds > Script::kMaxSeconds) {
            what = "S is too large: '" + std::string(words[i]) + "' (at most " + Script::maxSecondsText() + " seconds)";
            return false;
        }
        return true;
    };

    switch (spec->kind) {
    case ScriptCommand::Kind::Wait:
        return expectWords(1) && seconds(1);
    case ScriptCommand::Kind::Tap:
        return expectWords(2) && number(1, cmd.x, "X") && number(2, cmd.y, "Y");
    case ScriptCommand::Kind::Down:
    case ScriptCommand::Kind::Move:
    case ScriptCommand::Kind::Up:
    case ScriptCommand::Kind::Cancel:
        if (!expectWords(3)) return false;
        if (!parseId(words[1], cmd.id)) {
            what = "ID is not a finger number (0 or more): '" + std::string(words[1]) + "'";
            return false;
        }
        return number(2, cmd.x, "X") && number(3, cmd.y, "Y");
    case ScriptCommand::Kind::Drag:
        return expectWords(5) && number(1, cmd.x, "X1") && number(2, cmd.y, "Y1") && number(3, cmd.x2, "X2") &&
               number(4, cmd.y2, "Y2") && seconds(5);
    case ScriptCommand::Kind::Back:
    case ScriptCommand::Kind::Background:
    case ScriptCommand::Kind::Foreground:
    case ScriptCommand::Kind::Done:
    case ScriptCommand::Kind::Dump:
    case ScriptCommand::Kind::ContextLost:
        return expectWords(0);
    case ScriptCommand::Kind::Type:
        // Taken from the line and not from `words`, so blanks inside the text survive: `type a  b`
        // types both spaces.
        cmd.text = std::string(restAfterFirstWord(line));
        if (!cmd.text.empty()) return true;
        what = "type needs the TEXT to type";
        return false;
    case ScriptCommand::Kind::Shot:
    case ScriptCommand::Kind::Mark:
        if (!expectWords(1)) return false;
        if (isPlainName(words[1])) {
            cmd.text = std::string(words[1]);
            return true;
        }
        what = std::string(spec->name) + " NAME may hold letters, digits, '_', '-' and '.' (not first): '" +
               std::string(words[1]) + "'";
        return false;
    case ScriptCommand::Kind::Seed:
        if (!expectWords(1)) return false;
        if (parseSeed(words[1], cmd.seed)) return true;
        what = "N is not a whole number (0 or more): '" + std::string(words[1]) + "'";
        return false;
    case ScriptCommand::Kind::Expect:
        // Only the word `expect` is removed; the rest of the line, and the wording of any error,
        // is left to Expectation::parse.
        return Expectation::parse(restAfterFirstWord(line), cmd.expectation, what);
    case ScriptCommand::Kind::Host: {
        if (words.size() < 2) {
            what = "host needs a METHOD: ScaleMyView ARG, isAdColonyAdAvailable or AdColonyVideoShown";
            return false;
        }
        bool takesArgument = false;
        if (!Script::isHostMethod(words[1], &takesArgument)) {
            what = "unknown host method '" + std::string(words[1]) +
                   "' (expected ScaleMyView, isAdColonyAdAvailable or AdColonyVideoShown)";
            return false;
        }
        cmd.text = std::string(words[1]);
        // The first call drops `host`, the second the method. The argument is all that remains,
        // inner blanks included, which is why the word count is not checked as it is for other
        // commands.
        cmd.arg = std::string(restAfterFirstWord(restAfterFirstWord(line)));
        if (takesArgument && cmd.arg.empty()) {
            what = "host " + cmd.text + " needs an ARG";
            return false;
        }
        if (!takesArgument && !cmd.arg.empty()) {
            what = "host " + cmd.text + " takes no argument";
            return false;
        }
        return true;
    }
    }
    // Reached only if a kind in the table has no case above. `what` would then be empty and the
    // error would show no reason.
    return false;
}

} // namespace

std::string Script::maxSecondsText() {
    char text[32];
    // 1e17 prints as 100000000000000000, 18 digits, which fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "%.0f", kMaxSeconds);
    return text;
}

bool Script::isHostMethod(std::string_view method, bool* takesArgument) {
    const bool scale = method == "ScaleMyView";
    // Written for unknown methods too, as false, so the result must be checked before the flag
    // means anything.
    if (takesArgument) *takesArgument = scale;
    return scale || method == "isAdColonyAdAvailable" || method == "AdColonyVideoShown";
}

bool Script::parse(std::string_view text, const std::string& name, std::vector<ScriptCommand>& out,
                   std::string& error) {
    // Collected apart from `out`, so a failed parse leaves the caller's list as it was.
    std::vector<ScriptCommand> commands;
    // Editors on some systems start a UTF-8 file with a byte order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // substr shortens the range at the end of the text, so scripts under three bytes are fine
    // here.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    size_t pos = 0;
    // With `<=` the last line is read even without a newline: for `back`, end is 4, pos becomes 5
    // and the loop stops. Text that ends in a newline gives one more, empty line, which is
    // skipped. Empty text is a valid script with no commands.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // The C strings the numbers are read through would end at it, and
        // `wait 1<NUL>2` would run as `wait 1`.
        if (raw.find('\0') != std::string_view::npos) {
            error = name + ":" + std::to_string(lineNumber) + ": the line holds a NUL byte";
            return false;
        }
        // Stripping also removes a trailing '\r', so files with CRLF line ends parse alike. Blank
        // and comment lines still count in lineNumber.
        const std::string_view line = stripComment(raw);
        if (line.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNumber;
        std::string what;
        if (!parseLine(line, cmd, what)) {
            error = name + ":" + std::to_string(lineNumber) + ": " + what;
            return false;
        }
        if (cmd.kind == ScriptCommand::Kind::Mark) {
            // `--until NAME` must know which line it means.
            for (const ScriptCommand& earlier : commands) {
                if (earlier.kind == ScriptCommand::Kind::Mark && earlier.text == cmd.text) {
                    error = name + ":" + std::to_string(lineNumber) + ": mark " + cmd.text +
                            " is already on line " + std::to_string(earlier.line);
                    return false;
                }
            }
        }
        commands.push_back(std::move(cmd));
    }
    out = std::move(commands);
    return true;
}

bool Script::load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Checked before opening, because opening a pipe could block until something writes to it. A
    // missing path passes this test and is reported by the failed open below.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = path + ": cannot read the script: not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only a real read error counts. An empty file sets the fail bit on `text`, not the bad bit on
    // `in`, and so loads as an empty script.
    if (in.bad()) {
        error = path + ": cannot read the script";
        return false;
    }
    return parse(text.str(), path, out, error);
}

namespace {

// Where the line `mark NAME` stands; the end when there is none.
size_t findMark(const std::vector<ScriptCommand>& commands, const std::string& name) {
    // The first match wins. parse refuses duplicate marks, but a list that went through
    // repeatFromMark can hold the same mark several times.
    for (size_t i = 0; i < commands.size(); ++i)
        if (commands[i].kind == ScriptCommand::Kind::Mark && commands[i].text == name) return i;
    return commands.size();
}

} // namespace

bool Script::hasMark(const std::vector<ScriptCommand>& commands, const std::string& name) {
    return findMark(commands, name) != commands.size();
}

bool Script::cutAtMark(std::vector<ScriptCommand>& commands, const std::string& name) {
    const size_t mark = findMark(commands, name);
    if (mark == commands.size()) return false;
    // The mark itself goes too: `wait 1`, `mark a`, `back` cut at `a` leaves only `wait 1`.
    commands.resize(mark);
    return true;
}

bool Script::repeatFromMark(std::vector<ScriptCommand>& commands, const std::string& name, int times) {
    const size_t mark = findMark(commands, name);
    if (mark == commands.size()) return false;
    // A separate copy is needed because a vector's insert may not take its source range from the
    // same vector: growing it would invalidate those iterators.
    const std::vector<ScriptCommand> part(commands.begin() + static_cast<std::ptrdiff_t>(mark), commands.end());
    // With times 2, the list A, mark, B becomes A, mark, B, mark, B, mark, B, so the part plays
    // three times in all. Zero or a negative number adds nothing and still returns true.
    for (int k = 0; k < times; ++k) commands.insert(commands.end(), part.begin(), part.end());
    return true;
}

} // namespace runner
