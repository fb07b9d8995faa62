#include "platform/http/HttpTransfer.h"

#include <curl/curl.h>

#include <mutex>

namespace eng {

namespace {

struct BodySink {
    HttpTransferResult* result;
    size_t maxBytes;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t bytes = size * count;
    std::vector<char>& body = sink->result->body;
    const size_t room = sink->maxBytes - body.size();
    if (bytes <= room) {
        body.insert(body.end(), data, data + bytes);
        return bytes;
    }
    // Keep what fits and stop the download: there is no point in reading a
    // body we would throw away. The short return makes curl end with a write
    // error, which get() recognises through the flag.
    body.insert(body.end(), data, data + room);
    sink->result->truncated = true;
    return 0;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load(std::memory_order_relaxed) ? 1 : 0;
}

} // namespace

void HttpTransfer::initGlobal() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTransferResult HttpTransfer::get(const std::string& url, long connectTimeoutMs, long totalTimeoutMs,
                                     size_t maxBodyBytes, const std::atomic<bool>& abort) {
    HttpTransferResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "could not create a transfer handle";
        return result;
    }

    char errorBuffer[CURL_ERROR_SIZE] = {};
    BodySink sink{&result, maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Signals are how curl would otherwise time out name look-ups, and they
    // cannot be used from a thread that is not the process's main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort));

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.responseCode);
    result.succeeded = code == CURLE_OK || (code == CURLE_WRITE_ERROR && result.truncated);
    if (!result.succeeded) result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    curl_easy_cleanup(curl);
    return result;
}

} // namespace eng
