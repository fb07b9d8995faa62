/*
 * Builds a screen-view URL, sends it as a GET request through the engine's HTTP client and reports
 * the reply. call_google_analytics looks up the settings and the window size, then either logs
 * that the hit was not sent or queues a request that names onHttpRequestCompleted as its callback.
 * Settings are looked up again for each hit, and nothing is kept between hits. The reply reaches
 * only the log and standard output, and a failed hit is not sent again from here.
 */
#include "Classes/core/GoogleAnalytics.h"

#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

#include <cstdio>
#include <cstdlib>

#ifndef QUINTALOO_ANALYTICS_ENDPOINT
#define QUINTALOO_ANALYTICS_ENDPOINT ""
#endif
#ifndef QUINTALOO_ANALYTICS_TRACKING_ID
#define QUINTALOO_ANALYTICS_TRACKING_ID ""
#endif

namespace {
// Already percent-encoded, because hitUrl appends it unchanged.
constexpr const char* kAppName = "Quintaloo%20App";
constexpr const char* kAppId = "com.tarvello.quintalooapp";
constexpr const char* kAppVersion = "1.0.5";

// A variable that is set but empty still overrides the built-in value; only an unset one falls
// back to it.
std::string setting(const char* envName, const char* built) {
    const char* env = std::getenv(envName);
    return env ? std::string(env) : std::string(built);
}
} // namespace

GoogleAnalytics* GoogleAnalytics::create() { return eng::createWith<GoogleAnalytics>(); }

bool GoogleAnalytics::init() {
    if (!Layer::init()) return false;
    // Touch on with no handlers of its own: touches pass through unchanged.
    setTouchEnabled(true);
    return true;
}

std::string GoogleAnalytics::endpoint() { return setting("QUINTALOO_ANALYTICS_ENDPOINT", QUINTALOO_ANALYTICS_ENDPOINT); }

std::string GoogleAnalytics::trackingId() {
    return setting("QUINTALOO_ANALYTICS_TRACKING_ID", QUINTALOO_ANALYTICS_TRACKING_ID);
}

// Joins the parts without escaping, so tid and screenName must arrive URL-ready. A 1024 by 768
// window gives sr=1024x768, and a null screenName leaves cd empty.
std::string GoogleAnalytics::hitUrl(const std::string& base, const std::string& tid, int width, int height,
                                    const char* screenName) {
    std::string url = base;
    url += "?v=1&ul=en-us&t=appview&sr=";
    url += std::to_string(width) + "x" + std::to_string(height);
    url += "&an=";
    url += kAppName;
    url += "&a=448166238&tid=" + tid;
    url += "&aid=";
    url += kAppId;
    url += "&cid=";
    url += kAppName + tid;
    url += "&_u=.sB&av=";
    url += kAppVersion;
    url += "&_v=ma1b3&cd=";
    url += screenName ? screenName : "";
    url += "&qt=2500&z=185";
    return url;
}

void GoogleAnalytics::call_google_analytics(const char* screenName) {
    const eng::Size win = eng::Director::instance().getWinSize();
    const std::string base = endpoint();
    if (base.empty()) {
        eng::log("analytics: no endpoint configured; hit for %s not sent", screenName ? screenName : "");
        return;
    }
    eng::HttpRequest* request = new eng::HttpRequest();
    request->setRequestType(eng::HttpRequest::Type::GET);
    // The casts drop any fraction of the window size, so sr holds whole numbers.
    request->setUrl(hitUrl(base, trackingId(), static_cast<int>(win.width), static_cast<int>(win.height), screenName));
    request->setTag("POST test1");
    request->setResponseCallback(this, &GoogleAnalytics::onHttpRequestCompleted);
    eng::HttpClient::getInstance()->send(request);
    // Gives up the reference that came with new; the request must not be used here after this.
    request->release();
    // Names the screen in the log as the unsent branch does, so a play script
    // can tell which hit went out whether or not an endpoint is configured.
    eng::log("analytics: hit for %s sent", screenName ? screenName : "");
}

void GoogleAnalytics::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    if (!response) return;
    const std::string tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : std::string();
    if (!tag.empty()) eng::log("%s completed", tag.c_str());
    const int status = static_cast<int>(response->getResponseCode());
    eng::log("response code: %d", status);
    char statusText[64];
    // Cuts the text to 63 characters plus the terminator; status 200 with the tag set above takes
    // 39.
    std::snprintf(statusText, sizeof statusText, "HTTP Status Code: %d, tag = %s", status, tag.c_str());
    eng::log("response code: %s", statusText);
    if (status == 200) eng::log("Success. Thank You");
    // Tested apart from the status, so a failed response has its code logged first and its body is
    // never dumped.
    if (!response->isSucceed()) {
        eng::log("response failed");
        eng::log("error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    std::fputs("Http Test, dump data: ", stdout);
    const std::vector<char>& body = response->getResponseData();
    // Written by length, since the body has no terminator and may contain zero bytes.
    std::fwrite(body.data(), 1, body.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
