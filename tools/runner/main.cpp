// quintaloo_runner: the game, headless, as its Android host would run it.
#include "tools/runner/Runner.h"
#include "tools/runner/RunnerOptions.h"
#include "tools/runner/Script.h"

#include <cstdio>

int main(int argc, char** argv) {
    runner::RunnerOptions options;
    std::string error;
    if (!runner::parseRunnerOptions(argc - 1, argv + 1, options, error)) {
        std::fprintf(stderr, "quintaloo_runner: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(runner::runnerUsage(), stdout);
        return 0;
    }
    // The script is checked whole before the game starts.
    std::vector<runner::ScriptCommand> script;
    if (!options.scriptPath.empty() && !runner::Script::load(options.scriptPath, script, error)) {
        std::fprintf(stderr, "quintaloo_runner: %s\n", error.c_str());
        return 2;
    }
    if (!options.untilMark.empty() && !runner::Script::cutAtMark(script, options.untilMark)) {
        std::fprintf(stderr, "quintaloo_runner: --until %s: %s has no line 'mark %s'\n", options.untilMark.c_str(),
                     options.scriptPath.c_str(), options.untilMark.c_str());
        return 2;
    }
    if (!options.replayFrom.empty() &&
        !runner::Script::repeatFromMark(script, options.replayFrom, options.replayCount - 1)) {
        std::fprintf(stderr, "quintaloo_runner: --replay %d %s: %s has no line 'mark %s'\n", options.replayCount,
                     options.replayFrom.c_str(), options.scriptPath.c_str(), options.replayFrom.c_str());
        return 2;
    }
    runner::Runner run(std::move(options));
    return run.run(script);
}
