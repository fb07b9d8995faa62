#pragma once
// One screen-view hit per scene set-up, sent through the engine's HTTP client.
//
// The scene adds the layer as a child and keeps no reference; the request
// holds a second one until its completion has run, so the completion finds
// the layer alive even when the scene was left meanwhile, and the layer goes
// when the last of the two lets go.
//
// The collection endpoint and the tracking identifier are build settings
// (QUINTALOO_ANALYTICS_ENDPOINT, QUINTALOO_ANALYTICS_TRACKING_ID), which the
// environment variables of the same names override. With no endpoint no hit
// leaves the machine and one log line says so.
#include "platform/scene/Layer.h"

#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
} // namespace eng

class GoogleAnalytics : public eng::Layer {
public:
    static GoogleAnalytics* create();
    bool init() override;

    void call_google_analytics(const char* screenName);
    void onHttpRequestCompleted(eng::HttpClient* sender, eng::HttpResponse* response);

    // The hit's URL for a screen, as sent (exposed for tests).
    static std::string hitUrl(const std::string& endpoint, const std::string& trackingId, int width, int height,
                              const char* screenName);
    static std::string endpoint();
    static std::string trackingId();
};
