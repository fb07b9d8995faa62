#pragma once
// The runner's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace runner {

struct RunnerOptions {
    std::string scriptPath;              // --script FILE; empty: no script
    std::string untilMark;               // --until NAME: the script up to its line `mark NAME`
    std::string tracePath = "-";         // --trace FILE; "-" is standard output
    std::optional<uint64_t> seed;        // --seed N; absent: a fresh seed, written into the trace
    int monkeyEvents = 0;                // --monkey N
    std::optional<uint64_t> monkeySeed;  // --monkey-seed N; absent: the run's seed
    bool stay = false;                   // --stay: the monkey plays the scene it starts in
    std::optional<double> seconds;       // --seconds S
    int frameWidth = 1024;               // --frame WxH, pixels
    int frameHeight = 768;
    std::string deviceLanguage = "en";   // --device-language CODE
    std::string dataDir;                 // --data DIR; empty: the build's generated data
    std::string writableDir;             // --writable DIR; empty: a fresh temporary directory
    std::string shotsDir;                // --shots DIR; empty: no screenshots
    bool render = true;                  // --no-render turns drawing off
    bool renderAll = false;              // --render-all: draw every frame, not only the frames saved
    int replayCount = 1;                 // --replay N FROM: the part from `mark FROM` played N times in all
    std::string replayFrom;
    bool jvm = true;                     // --no-jvm runs without a Java VM
    bool jvmCheck = false;               // --jvm-check: the VM checks every JNI call
    bool help = false;                   // --help
};

// Parses the arguments after the program name. False, with `error` naming
// the option and what is wrong with it, on an unknown option, a missing or
// malformed value, or options that contradict each other.
bool parseRunnerOptions(int argc, const char* const* argv, RunnerOptions& out, std::string& error);

// Makes the --writable directory when it does not exist yet. False, with
// `error` naming the option, when it names something else than a directory
// or one that cannot be made or written to: every save would fail in it.
bool prepareWritableDir(const std::string& dir, std::string& error);

// The --help text.
const char* runnerUsage();

} // namespace runner
