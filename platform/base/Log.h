#pragma once
// Engine log: printf-style formats at two levels.
//
// Every line goes to one sink. The default sink writes to standard error; tests
// and the runner install their own. Formatting happens into a stack buffer, so
// per-frame log lines cost one vsnprintf and one sink call.
#include <cstdarg>
#include <functional>
#include <string_view>

namespace eng {

enum class LogLevel { Normal, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Installs a sink and returns the previous one. An empty sink restores the default.
LogSink setLogSink(LogSink sink);

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logv(LogLevel level, const char* fmt, va_list args);
// Sends text as it stands, with no formatting.
void logText(LogLevel level, std::string_view text);

// A failed assertion logs the message, then the source file, function and line,
// all at the error level, and execution carries on.
void assertFailed(const char* message, const char* file, const char* function, int line);

} // namespace eng

#define ENG_ASSERT(cond, message)                                          \
    do {                                                                    \
        if (!(cond)) ::eng::assertFailed((message), __FILE__, __func__, __LINE__); \
    } while (0)
