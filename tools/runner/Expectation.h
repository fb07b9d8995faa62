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
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace runner {

struct Expectation {
    enum class Kind { Scene, Setting, Effect, Music, Host, Log, File };

    Kind kind = Kind::Scene;
    bool negated = false;           // expect no ...
    std::vector<std::string> args;  // as written, quotes removed

    // Parses what follows the word `expect`. On failure, false and `what`
    // says what is wrong (with the expected form).
    static bool parse(std::string_view text, Expectation& out, std::string& what);

    // Checks the claim against the window (trace lines as objects) and the
    // name of the last traced scene. When it fails, `saw` tells what was
    // there instead.
    bool holdsIn(const std::vector<nlohmann::ordered_json>& window, const std::string& scene,
                 std::string& saw) const;

    // The claim as a reader would say it: `effect "pop.mp3"`, `no host exitGame`.
    std::string describe() const;
};

} // namespace runner
