#pragma once
// Collects every engine log line while it lives (from any thread), then puts
// the previous sink back.
#include "platform/base/Log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class LogCapture {
public:
    LogCapture() {
        previous_ = eng::setLogSink([this](eng::LogLevel level, std::string_view text) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.emplace_back(level, std::string(text));
        });
    }
    ~LogCapture() { eng::setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines at `level` that contain `part`.
    size_t count(const std::string& part, eng::LogLevel level = eng::LogLevel::Error) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& l) {
            return l.first == level && l.second.find(part) != std::string::npos;
        }));
    }
    size_t errors() const { return count(""); }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<eng::LogLevel, std::string>> lines_;
    eng::LogSink previous_;
};

} // namespace testing_support
