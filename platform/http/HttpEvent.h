#pragma once
// One entry of the HTTP client's trace, reported to its observer on the main
// thread: once when a request is sent and once when its completion runs.
#include <string>

namespace eng {

struct HttpEvent {
    enum class Kind { Sent, Completed };

    Kind kind = Kind::Sent;
    std::string url;
    std::string tag;
    // Completed only: the status code received (0 when none) and whether the
    // transport failed.
    long responseCode = 0;
    bool failed = false;
};

} // namespace eng
