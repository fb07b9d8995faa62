#pragma once
// Runs the built quintaloo_runner as a child process, the way a developer or
// CI runs it, and reads back its exit status, its standard error and its
// trace (one JSON object a line).
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace runnertest {

struct RunResult {
    int exitCode = -1;
    std::string stderrText;
    std::string traceText;
    std::vector<nlohmann::json> trace;
    // Lines of the trace that are not JSON objects with "t" and "event".
    std::vector<std::string> badLines;

    // The events of one kind, in trace order.
    std::vector<nlohmann::json> events(const std::string& kind) const;
    // True when some "log" event's text contains `text`.
    bool logged(const std::string& text) const;
    // The trace's lines without the runner's peak memory note, the one line
    // that differs between two runs of the same seed, script and options.
    std::vector<std::string> repeatableLines() const;
};

// A fresh directory for one test, removed with it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Writes `text` into a file of the directory and returns its path.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

// How the child is run, where a test needs more than the plain way.
struct Spawn {
    // No --trace: the trace goes to standard output (the default), which the
    // test collects as the trace.
    bool traceOnStdout = false;
    // Sent once the trace holds its first scene line (the game is running).
    int signalOnceRunning = 0;
};

// Runs the runner with `args`, its trace going to a file of `dir`.
RunResult runRunner(const std::vector<std::string>& args, const TempDir& dir, const Spawn& how = {});

} // namespace runnertest
