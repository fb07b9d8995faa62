/*
 * Turns the runner's command line into a RunnerOptions, readies a named writable directory and
 * holds the usage text. The parser walks the arguments once, checking each value as it is read,
 * and after the loop checks the combinations that contradict or need each other. Numbers go
 * through small strict helpers that take the whole text or refuse it. Failures come back as false
 * with a message in `error`; nothing here prints or exits. The directory step is a separate call,
 * so parsing alone never touches the disk.
 */
#include "tools/runner/RunnerOptions.h"

#include "tools/runner/Script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace runner {

namespace {

// Digits only up to `max`, with `out` written only on success. The first test is needed because
// strtoull accepts a sign and wraps a negative number, so "-1" would become a huge value, and
// because it reads empty text as 0 with `end` already on the terminator.
bool parseUnsigned(const std::string& text, uint64_t max, uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // Trailing text such as "12x" leaves `end` on the x. On overflow strtoull returns its largest
    // value, which `v > max` cannot catch when `max` is that same value, as it is for seeds; errno
    // tells the two apart.
    if (*end != '\0' || errno == ERANGE || v > max) return false;
    out = v;
    return true;
}

bool parseFrame(const std::string& text, int& w, int& h) {
    // Splits at the first x: "1024x768" gives "1024" and "768". A second x stays in the right
    // half, so "10x20x30" fails there on "20x30".
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t pw = 0, ph = 0;
    // A frame larger than any screen is a typo, and the GL frame would be huge.
    constexpr uint64_t kMaxSide = 8192;
    if (!parseUnsigned(text.substr(0, x), kMaxSide, pw) || !parseUnsigned(text.substr(x + 1), kMaxSide, ph))
        return false;
    // Both sides are now 1 to 8192, so the casts to int lose nothing; `w` and `h` keep their old
    // values on every failure.
    if (pw == 0 || ph == 0) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

} // namespace

// Reading starts at argv[0], so the caller passes the arguments without the program name.
// Everything is gathered in a local that replaces `out` only at the end, which leaves `out` as it
// was after a failure. When a single-valued option is repeated, the last one wins.
bool parseRunnerOptions(int argc, const char* const* argv, RunnerOptions& out, std::string& error) {
    RunnerOptions o;
    for (int i = 0; i < argc; ++i) {
        const std::string_view opt = argv[i];
        // The value of an option that takes one.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = std::string(opt) + " needs a value";
                return false;
            }
            // Advancing the loop's own `i` keeps the value from being read as an option next. The
            // value is taken whatever it looks like: "--script --stay" names a script called
            // "--stay".
            v = argv[++i];
            return true;
        };
        std::string v;
        // Help does not end the parse, so a bad option after it still makes the call fail.
        if (opt == "--help" || opt == "-h") {
            o.help = true;
        } else if (opt == "--no-render") {
            o.render = false;
        } else if (opt == "--stay") {
            o.stay = true;
        } else if (opt == "--render-all") {
            o.renderAll = true;
        } else if (opt == "--replay") {
            uint64_t n = 0;
            if (!value(v)) return false;
            // The INT_MAX bound keeps the later cast to int exact.
            if (!parseUnsigned(v, INT_MAX, n) || n == 0) {
                error = "--replay expects a count of plays (1 or more) and a mark name, got '" + v + "'";
                return false;
            }
            if (!value(o.replayFrom)) return false;
            o.replayCount = static_cast<int>(n);
        } else if (opt == "--no-jvm") {
            o.jvm = false;
        } else if (opt == "--jvm-check") {
            o.jvmCheck = true;
        } else if (opt == "--script") {
            if (!value(o.scriptPath)) return false;
        } else if (opt == "--until") {
            if (!value(o.untilMark)) return false;
            // An empty name would look the same as no --until in the checks after the loop, so it
            // is refused here.
            if (o.untilMark.empty()) {
                error = "--until needs the NAME of a mark";
                return false;
            }
        } else if (opt == "--trace") {
            if (!value(o.tracePath)) return false;
            if (o.tracePath.empty()) {
                error = "--trace needs a file name (or - for standard output)";
                return false;
            }
        } else if (opt == "--seed" || opt == "--monkey-seed") {
            uint64_t seed = 0;
            if (!value(v)) return false;
            // Any 64-bit value is a seed, 0 included; the fields are optional, so a seed of 0
            // differs from none given.
            if (!parseUnsigned(v, UINT64_MAX, seed)) {
                error = std::string(opt) + " expects a whole number of 0 or more, got '" + v + "'";
                return false;
            }
            (opt == "--seed" ? o.seed : o.monkeySeed) = seed;
        } else if (opt == "--monkey") {
            uint64_t n = 0;
            if (!value(v)) return false;
            if (!parseUnsigned(v, INT_MAX, n)) {
                error = "--monkey expects a count of events, got '" + v + "'";
                return false;
            }
            o.monkeyEvents = static_cast<int>(n);
        } else if (opt == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            errno = 0;
            const double s = std::strtod(v.c_str(), &end);
            // strtod also reads "inf" and "nan" without a range error, and NaN passes `s < 0`,
            // hence the isfinite test.
            if (v.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(s) || s < 0) {
                error = "--seconds expects game seconds (0 or more), got '" + v + "'";
                return false;
            }
            if (s > Script::kMaxSeconds) {
                error = "--seconds " + v + " is too large (at most " + Script::maxSecondsText() + ")";
                return false;
            }
            o.seconds = s;
        } else if (opt == "--frame") {
            if (!value(v)) return false;
            if (!parseFrame(v, o.frameWidth, o.frameHeight)) {
                error = "--frame expects WxH in pixels (1 to 8192 each), got '" + v + "'";
                return false;
            }
        } else if (opt == "--device-language") {
            if (!value(o.deviceLanguage)) return false;
            if (o.deviceLanguage.empty()) {
                error = "--device-language needs a language code";
                return false;
            }
        } else if (opt == "--data") {
            // An empty value here acts as if the option were absent: the runner falls back to the
            // data directory set at build time.
            if (!value(o.dataDir)) return false;
        } else if (opt == "--writable") {
            if (!value(o.writableDir)) return false;
        } else if (opt == "--shots") {
            if (!value(o.shotsDir)) return false;
        } else {
            error = "unknown option '" + std::string(opt) + "' (see --help)";
            return false;
        }
    }
    // The combinations wait until the loop is over because options may come in any order: "--until
    // a --script f" is fine.
    if (!o.untilMark.empty() && o.scriptPath.empty()) {
        error = "--until needs a --script to cut";
        return false;
    }
    // With both options given and no monkey events, the message names --stay. "--monkey 0" counts
    // as no monkey.
    if ((o.stay || o.monkeySeed) && o.monkeyEvents == 0) {
        error = std::string(o.stay ? "--stay" : "--monkey-seed") + " is for the monkey: it needs --monkey N";
        return false;
    }
    if (o.jvmCheck && !o.jvm) {
        error = "--jvm-check and --no-jvm contradict each other";
        return false;
    }
    if (o.renderAll && !o.render) {
        error = "--render-all and --no-render contradict each other";
        return false;
    }
    if (!o.replayFrom.empty() && o.scriptPath.empty()) {
        error = "--replay needs a --script holding the mark to replay from";
        return false;
    }
    if (!o.shotsDir.empty() && !o.render) {
        error = "--shots needs drawing, which --no-render turns off";
        return false;
    }
    out = std::move(o);
    return true;
}

bool prepareWritableDir(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    // Nothing to prepare: the runner makes its own temporary directory when none is named.
    if (dir.empty()) return true;
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status) && !fs::is_directory(status)) {
        error = "--writable " + dir + ": not a directory";
        return false;
    }
    // A status that could not be read also counts as not existing, so create_directories runs and
    // its error supplies the message. Missing parents are made too.
    if (!fs::exists(status)) {
        fs::create_directories(dir, ec);
        if (ec) {
            error = "--writable " + dir + ": cannot make the directory: " + ec.message();
            return false;
        }
    }
    // Every save of the game would fail in it.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        // Creating a file takes both write and search permission on its directory. One made just
        // above is tested as well.
        error = "--writable " + dir + ": the directory is not writable";
        return false;
    }
    return true;
}

const char* runnerUsage() {
    // One string literal, so the caller frees nothing. Its defaults and limits are plain text and
    // must be edited along with the options.
    return "usage: quintaloo_runner [options]\n"
           "Runs the game headless: loads the library as the host would, steps frames at a\n"
           "fixed 60 per game second as fast as it can and writes a JSON-lines trace.\n"
           "\n"
           "  --script FILE          commands to play (listed in README.md, section Runner)\n"
           "  --until NAME           play the script only up to its line 'mark NAME'\n"
           "  --trace FILE           where the trace goes; - is standard output (default)\n"
           "  --seed N               seeds the game's random draws and the monkey\n"
           "  --monkey N             N random events after the script\n"
           "  --monkey-seed N        seeds the monkey apart from the game (default: the seed)\n"
           "  --stay                 the monkey plays the scene it starts in: no back key,\n"
           "                         no exits touched for its first 3/4 of events\n"
           "  --seconds S            with --monkey: the cap on the run's game seconds;\n"
           "                         otherwise: game seconds to run after the script\n"
           "  --frame WxH            frame size in pixels (default 1024x768)\n"
           "  --device-language C    the device's language code (default en)\n"
           "  --data DIR             the data directory (default: the build's generated data)\n"
           "  --writable DIR         the writable directory (default: a fresh temporary one)\n"
           "  --shots DIR            save a PNG at each new screen and at each 'shot'\n"
           "  --render-all           draw every frame, as a device does (by default only the\n"
           "                         frames saved by --shots and 'shot' are drawn)\n"
           "  --replay N FROM        after the script, play it again from 'mark FROM' to its\n"
           "                         end until that part has been played N times\n"
           "  --no-render            draw nothing (no GL context)\n"
           "  --no-jvm               run without a Java VM (the library skips host calls)\n"
           "  --jvm-check            the VM checks every JNI call (-Xcheck:jni)\n"
           "\n"
           "Exit status: 0 at the end of the run, 2 on a bad option or a malformed script,\n"
           "3 when an expectation of the script fails, 1 when the run could not start,\n"
           "128 + N when signal N (SIGINT, SIGTERM) stopped it.\n";
}

} // namespace runner
