#pragma once
// Connects the engine's observers to the trace: log lines, sound calls,
// settings written, HTTP requests and their completions, message boxes and
// saved files. Each event carries the director's game time at the moment it
// happens; the host's bridge thread reports through the same hooks while the
// main thread waits for it.
#include "tools/runner/TraceWriter.h"

#include <atomic>
#include <string>
#include <thread>

namespace runner {

class EngineTrace {
public:
    // Saved files under `writableDir` are traced relative to it, so traces of
    // runs in different temporary directories compare equal.
    EngineTrace(TraceWriter& trace, std::string writableDir);
    ~EngineTrace();
    EngineTrace(const EngineTrace&) = delete;
    EngineTrace& operator=(const EngineTrace&) = delete;

    // Log text naming `dir` (a fresh temporary directory each run) names
    // `token` instead, so two runs of the same script trace the same lines.
    void writeDirectoryAs(std::string dir, std::string token);

    void install();
    // Hands every hook back; from then on only error log lines are shown, on
    // standard error (the run's teardown is not part of the trace).
    void uninstall();

    // Files saved while this is set are not traced (the runner traces its
    // screenshots as "shot" events of their own).
    void setIgnoreFiles(bool ignore) { ignoreFiles_ = ignore; }

    // The game time events are stamped with: the director's on the thread
    // that installed the trace (the main thread, which steps the director),
    // on any other thread the time published after the last frame, so a
    // host or worker thread never reads the director while a frame runs.
    static double now();
    // Called on the main thread after every frame.
    static void publishTime();

private:
    TraceWriter& trace_;
    std::string writableDir_;
    std::string tokenDir_, token_;
    std::atomic<bool> ignoreFiles_{false};
    bool installed_ = false;
};

} // namespace runner
