// quintaloo_runner: the game, headless, as its Android host would run it.
#include "tools/runner/Runner.h"
#include "tools/runner/RunnerOptions.h"
#include "tools/runner/Script.h"

#include <cstdio>

// Turns the command line into one run: the options are parsed, the script is loaded and edited in
// memory, and a Runner plays the result. A step that fails before the Runner exists prints one
// line to standard error and returns 2; after that the exit code is whatever run() returns.
int main(int argc, char** argv) {
    runner::RunnerOptions options;
    std::string error;
    if (!runner::parseRunnerOptions(argc - 1, argv + 1, options, error)) {
        std::fprintf(stderr, "quintaloo_runner: %s\n", error.c_str());
        return 2;
    }
    // Answered before the script and the writable directory are looked at, so --help needs neither
    // to be valid.
    if (options.help) {
        std::fputs(runner::runnerUsage(), stdout);
        return 0;
    }
    // The script is checked whole before the game starts.
    std::vector<runner::ScriptCommand> script;
    // Without a script path the list stays empty, and the mark steps below work on that empty
    // list.
    if (!options.scriptPath.empty() && !runner::Script::load(options.scriptPath, script, error)) {
        std::fprintf(stderr, "quintaloo_runner: %s\n", error.c_str());
        return 2;
    }
    if (!runner::prepareWritableDir(options.writableDir, error)) {
        std::fprintf(stderr, "quintaloo_runner: %s\n", error.c_str());
        return 2;
    }
    // Whether --replay's mark is there before --until cuts the script.
    const bool hadReplayMark = !options.replayFrom.empty() && runner::Script::hasMark(script, options.replayFrom);
    if (!options.untilMark.empty() && !runner::Script::cutAtMark(script, options.untilMark)) {
        std::fprintf(stderr, "quintaloo_runner: --until %s: %s has no line 'mark %s'\n", options.untilMark.c_str(),
                     options.scriptPath.c_str(), options.untilMark.c_str());
        return 2;
    }
    // The script already holds one pass, hence the - 1: --replay 3 asks for 2 repeats. This
    // follows the cut, so lines that --until removed are not repeated.
    if (!options.replayFrom.empty() &&
        !runner::Script::repeatFromMark(script, options.replayFrom, options.replayCount - 1)) {
        if (hadReplayMark) {
            std::fprintf(stderr,
                         "quintaloo_runner: --replay %d %s: the line 'mark %s' of %s comes after 'mark %s', which "
                         "--until cuts the script at\n",
                         options.replayCount, options.replayFrom.c_str(), options.replayFrom.c_str(),
                         options.scriptPath.c_str(), options.untilMark.c_str());
            return 2;
        }
        std::fprintf(stderr, "quintaloo_runner: --replay %d %s: %s has no line 'mark %s'\n", options.replayCount,
                     options.replayFrom.c_str(), options.scriptPath.c_str(), options.replayFrom.c_str());
        return 2;
    }
    // From here on SIGINT and SIGTERM end the run as its end does.
    runner::Runner::catchStopSignals();
    // The options are moved from here, so nothing after this may read them.
    runner::Runner run(std::move(options));
    return run.run(script);
}
