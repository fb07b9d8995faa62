#include "platform/base/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

namespace {

void defaultSink(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "ERROR: " : "",
                 static_cast<int>(text.size()), text.data());
}

// The sink may be called from the host's threads (the bridge logs there), so
// it is swapped under a lock and each line takes a shared handle on it: no
// allocation per line, and a sink being replaced stays alive until the lines
// already using it are done.
std::mutex g_sinkMutex;
std::shared_ptr<const LogSink> g_sink;

} // namespace

LogSink setLogSink(LogSink sink) {
    std::shared_ptr<const LogSink> fresh;
    if (sink) fresh = std::make_shared<const LogSink>(std::move(sink));
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    LogSink old = g_sink ? *g_sink : LogSink();
    g_sink = std::move(fresh);
    return old;
}

void logText(LogLevel level, std::string_view text) {
    std::shared_ptr<const LogSink> sink;
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        sink = g_sink;
    }
    if (sink) (*sink)(level, text);
    else defaultSink(level, text);
}

void logv(LogLevel level, const char* fmt, va_list args) {
    char stack[512];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(stack, sizeof stack, fmt, copy);
    va_end(copy);
    if (n < 0) {
        logText(LogLevel::Error, "log: bad format");
        return;
    }
    if (static_cast<size_t>(n) < sizeof stack) {
        logText(level, std::string_view(stack, static_cast<size_t>(n)));
        return;
    }
    std::vector<char> heap(static_cast<size_t>(n) + 1);
    std::vsnprintf(heap.data(), heap.size(), fmt, args);
    logText(level, std::string_view(heap.data(), static_cast<size_t>(n)));
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    logv(LogLevel::Normal, fmt, args);
    va_end(args);
}

void logError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    logv(LogLevel::Error, fmt, args);
    va_end(args);
}

void assertFailed(const char* message, const char* file, const char* function, int line) {
    logError("Assert failed: %s", message ? message : "");
    logError("%s function:%s line:%d", file, function, line);
}

} // namespace eng
