#pragma once
// One `expect` line of a runner script: a claim about what the game did,
// checked against the trace lines written since the previous group of
// expectations (the window), so a level script fails on a wrong game, not
// only on a crash.
//
//     expect scene NAME          the last traced scene is NAME now (not windowed)
//     expect setting KEY VALUE   KEY was stored with VALUE
//     expect effect FILE         the sound effect FILE was played
//     expect music OP ARG        a music call OP; ARG is the file, for OP volume the
//                                volume (compared to 4 decimals)
//     expect host METHOD [ARG]   the host method was called (ARG: its first argument)
//     expect log TEXT            a log line containing TEXT (the rest of the line)
//     expect file PATH           the file PATH was written
//     expect no KIND ...         no such event; for `no`, arguments left off (all but
//                                log's TEXT) match any
//
// Names with blanks are written in double quotes; `*` as VALUE, OP or ARG
// matches any.
//
// An effect, music, host or setting expectation may also say when the event
// came, so a voice line a second late fails even though it is in the window:
//
//     expect effect pop.mp3 at 0.5                 0.5 s after the window opened
//     expect effect pop.mp3 at 1.1 after scene X   1.1 s after the last `scene X`
//                                                  traced before the event (or in its frame)
//
// A matching event holds the claim when it lies within kTimeTolerance of
// that time.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace runner {

// A scene line of the trace: when, and the screen's name.
struct SceneChange {
    double t = 0;
    std::string name;
};

// What a group of expectations is checked against.
struct Evidence {
    std::vector<nlohmann::ordered_json> window; // trace lines since the previous group
    double windowStart = 0;                     // the game time the window opened
    std::string scene;                          // the last traced scene's name
    std::vector<SceneChange> scenes;            // every scene line of the run so far
};

struct Expectation {
    enum class Kind { Scene, Setting, Effect, Music, Host, Log, File };

    // Three frames at the game's 60 a second: a timer that fires a frame
    // late, or a frame's rounding on each side, still passes; a line that
    // comes a tenth of a second off does not.
    static constexpr double kTimeTolerance = 0.05;

    // `at S [after scene NAME]`.
    struct Timing {
        bool given = false;
        double seconds = 0;
        std::string written;    // S as written, for messages
        std::string afterScene; // empty: from the window's start
    };

    Kind kind = Kind::Scene;
    bool negated = false;           // expect no ...
    std::vector<std::string> args;  // as written, quotes removed
    Timing at;

    // Parses what follows the word `expect`. On failure, false and `what`
    // says what is wrong (with the expected form).
    static bool parse(std::string_view text, Expectation& out, std::string& what);

    // Checks the claim. When it fails, `saw` tells what was there instead.
    bool holdsIn(const Evidence& evidence, std::string& saw) const;

    // The claim as a reader would say it: `effect "pop.mp3"`, `no host exitGame`,
    // `effect "pop.mp3" at 0.5 s after scene X`.
    std::string describe() const;
};

} // namespace runner
