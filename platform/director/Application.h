#pragma once
// The game's application object. The game derives from it; constructing the
// derived object registers it as the one instance, and run() calls the
// finish-launching operation.
namespace eng {

class Application {
public:
    Application();
    virtual ~Application();

    static Application* getInstance();

    // Calls applicationDidFinishLaunching; returns its result.
    bool run();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(double seconds);
};

} // namespace eng
