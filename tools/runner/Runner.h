#pragma once
// One headless run of the game: starts the library as the Android host
// would (a Java VM holding the stand-in host, JNI_OnLoad, the device
// language, nativeInit), then steps frames at the director's fixed interval
// as fast as the machine allows while the script and the monkey play, and
// writes what happens into the trace.
//
// Host calls the library makes are traced the moment they are made (the
// stand-in host reports each one), so they sit among the engine's events as
// they happened. After every frame the runner traces a change of the active
// scene and, with a shots directory, saves the first settled frame of each
// new screen.
//
// Frames are drawn only when one is saved, unless --render-all asks for all;
// either way the game steps the same frames and writes the same trace.
#include "tools/runner/RunnerOptions.h"
#include "tools/runner/Script.h"
#include "tools/runner/Session.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace runner {

class EmbeddedJvm;
class EngineTrace;
class FrameCapture;
class HostSide;
struct HostRecord;
class LibraryHost;
class TraceWriter;

class Runner : public Session {
public:
    explicit Runner(RunnerOptions options);
    ~Runner() override;
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // The whole run; the process exit status (0 at the end of the run, 1
    // when it could not start, 3 when an expectation failed: the run ends
    // there; a malformed script is caught before that; 128 + N when signal
    // N stopped it). The status is noted in the trace just before its last
    // line.
    int run(const std::vector<ScriptCommand>& script);

    // SIGINT and SIGTERM stop a run between two frames; it ends as at the
    // end of its script (the trace written whole, the temporary writable
    // directory removed) with the status 128 + N.
    static void catchStopSignals();

    // Session
    eng::Size designSize() const override;
    double frameSeconds() const override;
    double elapsedSeconds() const override;
    // Steps frames until every HTTP request sent so far has completed (bounded).
    void settleRequests();
    void stepFrames(long frames) override;
    void touchDown(int id, eng::Vec2 p) override;
    void touchMove(const std::vector<std::pair<int, eng::Vec2>>& moved) override;
    void touchUp(int id, eng::Vec2 p) override;
    void back() override;
    void background() override;
    void foreground() override;
    std::vector<eng::Rect> exitAreas() const override;
    // What the runner itself has to say, as a "log" line of the trace.
    void note(const std::string& text) override;

private:
    bool start(std::string& error);
    // Plays the script; false when an expectation failed (reported).
    bool playScript(const std::vector<ScriptCommand>& script);
    bool expectationHolds(const ScriptCommand& command);
    void play(const ScriptCommand& command);
    void shot(const std::string& name);
    void dump();
    // The GL context destroyed; in front it is made anew at once, in the
    // background when the app comes back. `where` names the script line.
    void contextLost(const std::string& where);
    // A new GL context, then the library's native init as the host calls it
    // for a new surface.
    void makeContext(const std::string& where);
    void host(const std::string& method, const std::string& arg);
    void afterFrame();
    // On the thread that made the call (the main or the host's bridge thread).
    void traceHostCall(const HostRecord& call);
    void traceSceneChange();
    // The end of every run: `status` and the peak memory noted, then
    // teardown(); returns the status.
    int finish(int status);
    // The game torn down, the trace closed, the temporary directory removed.
    void teardown();
    // Throws StopRequested once a stop signal came.
    static void checkStopSignal();

    RunnerOptions options_;
    std::unique_ptr<TraceWriter> trace_;
    std::unique_ptr<EngineTrace> engineTrace_;
    std::unique_ptr<EmbeddedJvm> jvm_;
    std::unique_ptr<HostSide> noVm_;
    HostSide* side_ = nullptr;
    std::unique_ptr<LibraryHost> host_;
    std::unique_ptr<FrameCapture> capture_;
    std::string writableDir_;
    bool ownsWritableDir_ = false;
    bool inBackground_ = false;
    uint64_t seed_ = 0;
    const eng::Scene* lastScene_ = nullptr;
    // Whether the frame holds the last frame stepped: a shot draws it first
    // when not (drawing on demand, or a new context).
    bool frameDrawn_ = false;
    bool screenShotPending_ = false;
    int screenShots_ = 0;
    // Expectations: the groups still to come, what the current group checks
    // and when the next group's window opened.
    int expectGroupsLeft_ = 0;
    Evidence evidence_;
    double nextWindowStart_ = 0;
};

} // namespace runner
