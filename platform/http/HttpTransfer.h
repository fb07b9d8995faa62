#pragma once
// One blocking GET through libcurl's easy interface, run on the HTTP client's
// worker thread. It works on plain copies only (no Ref is reachable from
// here), which is what lets it run off the main thread.
#include <atomic>
#include <string>
#include <vector>

namespace eng {

struct HttpTransferResult {
    bool succeeded = false;
    long responseCode = 0;
    bool truncated = false;
    std::string error;
    std::vector<char> body;
};

class HttpTransfer {
public:
    // Fetches `url` without following redirects, within the two time-outs
    // (milliseconds, both above 0), keeping at most `maxBodyBytes` of the body.
    // A body cut at the bound still counts as received. Setting `abort` makes
    // a transfer in progress give up within about a second.
    static HttpTransferResult get(const std::string& url, long connectTimeoutMs, long totalTimeoutMs,
                                  size_t maxBodyBytes, const std::atomic<bool>& abort);

    // libcurl's process-wide set-up; call once on the main thread before any
    // worker starts, since it is not safe to race with transfers.
    static void initGlobal();
};

} // namespace eng
