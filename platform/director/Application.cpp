/*
 * Keeps one process-wide pointer to the most recently constructed application, and forwards run()
 * to the launch hook and the interval to the director.
 */
#include "platform/director/Application.h"

#include "platform/base/Log.h"
#include "platform/director/Director.h"

namespace eng {

namespace {
Application* g_app = nullptr;
}

Application::Application() {
    if (g_app) logError("a second application object replaces the first");
    g_app = this;
}

Application::~Application() {
    // Destroying an application that was already replaced leaves the newer registration in place.
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

bool Application::run() { return applicationDidFinishLaunching(); }

void Application::setAnimationInterval(double seconds) { Director::instance().setAnimationInterval(seconds); }

} // namespace eng
