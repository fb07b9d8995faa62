#pragma once
// The runner's trace: one JSON object a line, each starting with "t" (game
// seconds, rounded to the microsecond) and "event".
//
// Lines collect in memory and reach the file when flush() is called (the
// runner flushes after every frame) or when the buffer grows large: the game
// may log ten lines a frame, so a line costs an append, not a system call,
// while a crash still leaves everything up to the last frame on disk.
//
// Safe to call from any thread: the host's bridge thread logs too.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

class TraceWriter {
public:
    using Json = nlohmann::ordered_json;

    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // "-" is standard output, which the trace then has to itself: what
    // anything else prints to standard output (the game does) goes to
    // standard error until the writer is destroyed. False, with `error`
    // saying why, when the file cannot be created.
    bool open(const std::string& path, std::string& error);

    // Game seconds as the trace writes them: to the microsecond.
    static double roundedTime(double t);
    // An object holding "t" and "event", for the caller to add fields to.
    static Json begin(double t, const char* event);
    void write(const Json& line);
    // The "log" event: {"t":..,"event":"log","level":"normal"|"error","text":..}.
    void log(double t, bool error, std::string_view text);

    void flush();

    // While on, every line written is also kept as an object, for a script's
    // expectations to check; takeWindow() hands the kept lines over and
    // starts a fresh window.
    void keepWindow(bool on);
    std::vector<Json> takeWindow();

private:
    void appendLocked(std::string_view line);
    void appendTimeLocked(double t);
    void flushLocked();

    std::mutex mutex_;
    FILE* file_ = nullptr;
    bool stdoutTaken_ = false; // writing to a copy of standard output, which points at standard error
    std::string buffer_;
    // The last "t" and its text: consecutive lines of a frame share it.
    double lastT_ = -1;
    std::string lastTText_;
    bool keepWindow_ = false;
    std::vector<Json> window_;
};

} // namespace runner
