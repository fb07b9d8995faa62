#include "tools/runner/Runner.h"

#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/http/HttpClient.h"
#include "platform/jni/DeviceInfo.h"
#include "platform/jni/JniHelper.h"
#include "platform/scene/Scene.h"
#include "tools/runner/EditBoxInput.h"
#include "tools/runner/EmbeddedJvm.h"
#include "tools/runner/EngineTrace.h"
#include "tools/runner/ExitAreas.h"
#include "tools/runner/FrameCapture.h"
#include "tools/runner/LibraryHost.h"
#include "tools/runner/LibraryNatives.h"
#include "tools/runner/Monkey.h"
#include "tools/runner/NoVmEnv.h"
#include "tools/runner/ProcessMemory.h"
#include "tools/runner/SceneDump.h"
#include "tools/runner/TraceWriter.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#ifndef QUINTALOO_RUNNER_DATA_DIR
#define QUINTALOO_RUNNER_DATA_DIR ""
#endif
#ifndef QUINTALOO_RUNNER_HOST_JAR
#define QUINTALOO_RUNNER_HOST_JAR ""
#endif

namespace runner {

namespace fs = std::filesystem;

namespace {

// How log lines write the run's own temporary writable directory.
constexpr const char* kWritableToken = "<writable>";

eng::Vec2 designPoint(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Two 32-bit draws fill 64 bits, and the mask drops the top 11.
uint64_t freshSeed() {
    std::random_device device;
    // Kept below 2^53 so the seed reads back exactly from any JSON tool.
    return ((uint64_t(device()) << 32) | device()) & ((uint64_t(1) << 53) - 1);
}

bool makeTempDir(std::string& out, std::string& error) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp needs the six X's at the end and replaces them in place, so the pattern must be a
    // writable string; afterwards it holds the real path.
    std::string pattern = (base / "quintaloo-runner-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot create a temporary writable directory in " + base.string();
        return false;
    }
    out = pattern;
    return true;
}

// Consecutive expect lines form one group.
bool startsExpectGroup(const std::vector<ScriptCommand>& script, size_t i) {
    using Kind = ScriptCommand::Kind;
    return script[i].kind == Kind::Expect && (i == 0 || script[i - 1].kind != Kind::Expect);
}

} // namespace

Runner::Runner(RunnerOptions options) : options_(std::move(options)) {}

Runner::~Runner() { teardown(); }

eng::Size Runner::designSize() const { return eng::Director::instance().getWinSize(); }

// The trace's clock: frames stepped in the background (none drawn) leave it.
double Runner::elapsedSeconds() const { return eng::Director::instance().getTotalTime(); }

// The fallback keeps the divisions by this value defined when the director reports no interval.
double Runner::frameSeconds() const {
    const double interval = eng::Director::instance().getAnimationInterval();
    return interval > 0 ? interval : 1.0 / 60.0;
}

namespace {

// The signal that asked the run to stop; 0 while none has.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) { stopSignal = signal; }

// Unwinds the script and the monkey from the frame loop to Runner::run.
struct StopRequested {};

} // namespace

void Runner::catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void Runner::checkStopSignal() {
    if (stopSignal != 0) throw StopRequested{};
}

int Runner::run(const std::vector<ScriptCommand>& script) {
    expectGroupsLeft_ = 0;
    for (size_t i = 0; i < script.size(); ++i)
        if (startsExpectGroup(script, i)) ++expectGroupsLeft_;
    std::string error;
    if (!start(error)) {
        std::fprintf(stderr, "quintaloo_runner: %s\n", error.c_str());
        return finish(1);
    }
    try {
        checkStopSignal();
        if (!playScript(script)) return finish(3);
        if (options_.monkeyEvents > 0) {
            Monkey(options_.monkeySeed.value_or(seed_), options_.monkeyEvents, options_.stay)
                .run(*this, options_.seconds);
        } else if (options_.seconds) {
            stepFrames(std::lround(*options_.seconds / frameSeconds()));
        }
        settleRequests();
    } catch (const StopRequested&) {
        const int signal = stopSignal;
        note(std::string("stopped by ") + (signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal"));
        return finish(128 + signal);
    }
    return finish(0);
}

bool Runner::playScript(const std::vector<ScriptCommand>& script) {
    for (size_t i = 0; i < script.size(); ++i) {
        const ScriptCommand& c = script[i];
        if (c.kind != ScriptCommand::Kind::Expect) {
            play(c);
            continue;
        }
        // A group's lines all check the window that ended when its first
        // line came; the next window starts there.
        if (startsExpectGroup(script, i)) {
            evidence_.window = trace_->takeWindow();
            evidence_.windowStart = nextWindowStart_;
            nextWindowStart_ = TraceWriter::roundedTime(EngineTrace::now());
            // After the last group nothing needs keeping (a long monkey run follows).
            if (--expectGroupsLeft_ == 0) trace_->keepWindow(false);
        }
        if (!expectationHolds(c)) return false;
    }
    return true;
}

bool Runner::expectationHolds(const ScriptCommand& c) {
    const Expectation& x = c.expectation;
    const std::string line = std::to_string(c.line);
    if (x.kind == Expectation::Kind::Host && !jvm_) {
        note("expect " + x.describe() + " skipped: no Java VM (line " + line + ")");
        return true;
    }
    std::string saw;
    if (x.holdsIn(evidence_, saw)) return true;
    const std::string message = options_.scriptPath + ":" + line + ": expected " + x.describe() + "; saw " + saw;
    note(message);
    trace_->flush();
    std::fprintf(stderr, "%s\n", message.c_str());
    return false;
}

void Runner::settleRequests() {
    // Analytics hits sent near the end would otherwise be cut off before
    // their completion reaches the trace. Frames go on (as the game would)
    // for at most a few real seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline uses the steady clock because requests take real time, whereas stepped frames
    // take almost none. The sleep keeps the loop from racing through thousands of game frames
    // while it waits.
    while (eng::HttpClient::getInstance()->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        stepFrames(1);
    }
}

bool Runner::start(std::string& error) {
    trace_ = std::make_unique<TraceWriter>();
    if (!trace_->open(options_.tracePath, error)) return false;
    // The first window of expectations starts with the run.
    if (expectGroupsLeft_ > 0) trace_->keepWindow(true);

    eng::FileUtils& files = eng::FileUtils::instance();
    std::string writable = options_.writableDir;
    if (writable.empty()) {
        if (!makeTempDir(writable, error)) return false;
        ownsWritableDir_ = true;
    }
    files.setWritableDirectory(writable);
    writableDir_ = files.writableDirectory();
    engineTrace_ = std::make_unique<EngineTrace>(*trace_, writableDir_);
    if (ownsWritableDir_) engineTrace_->writeDirectoryAs(writableDir_, kWritableToken);
    engineTrace_->install();

    std::string data = options_.dataDir.empty() ? QUINTALOO_RUNNER_DATA_DIR : options_.dataDir;
    std::error_code ec;
    if (data.empty() || !fs::is_directory(data, ec)) {
        std::fprintf(stderr,
                     "quintaloo_runner: warning: no data directory '%s'; the game's pictures and sounds will be "
                     "missing\n",
                     data.c_str());
    }
    files.setSearchPaths({data});

    if (!options_.shotsDir.empty()) {
        fs::create_directories(options_.shotsDir, ec);
        if (!fs::is_directory(options_.shotsDir)) {
            error = "cannot create the shots directory " + options_.shotsDir;
            return false;
        }
    }

    seed_ = options_.seed ? *options_.seed : freshSeed();
    if (!options_.seed) note("seed " + std::to_string(seed_) + " (--seed " + std::to_string(seed_) + " repeats this run)");
    eng::seedRandom(seed_);

    if (options_.jvm) {
        jvm_ = EmbeddedJvm::create(QUINTALOO_RUNNER_HOST_JAR, options_.jvmCheck, error);
        if (!jvm_) return false;
        side_ = jvm_.get();
        jvm_->setHostCallListener([this](const HostRecord& call) { traceHostCall(call); });
        // As the VM does when the host loads the library.
        JNI_OnLoad(jvm_->vm(), nullptr);
        if (!jvm_->setDeviceLanguage(options_.deviceLanguage)) {
            error = "TrellicActivity.setDeviceLanguage failed";
            return false;
        }
    } else {
        noVm_ = std::make_unique<NoVmEnv>();
        side_ = noVm_.get();
        eng::DeviceInfo::setLanguageOverride(options_.deviceLanguage);
    }

    if (options_.render) {
        capture_ = FrameCapture::create(options_.frameWidth, options_.frameHeight);
        if (!capture_) note("no GL context: frames are not drawn and shots are skipped");
    }

    host_ = std::make_unique<LibraryHost>(*side_);
    host_->init(options_.frameWidth, options_.frameHeight);
    // A frame costs milliseconds of drawing on a software GL and a trace
    // needs none: only the frames saved are drawn, unless --render-all asks
    // for every one. The renderer stays current either way, so the game's
    // own captures draw as they would.
    eng::Director::instance().setFrameDrawing(options_.renderAll);
    host_->setDesignSize(designSize());
    if (capture_) capture_->setDesignSize(designSize());
    traceSceneChange();
    trace_->flush();
    return true;
}

int Runner::finish(int status) {
    if (trace_) {
        // Scripts that check a run's trace can tell how it ended.
        note("exit status " + std::to_string(status));
        // Last, so it covers the whole run; memory checks read it from the trace.
        const uint64_t mb = (ProcessMemory::peakResidentBytes() + (1 << 19)) >> 20;
        note("peak resident memory " + std::to_string(mb) + " MB");
    }
    teardown();
    return status;
}

void Runner::teardown() {
    if (engineTrace_) engineTrace_->uninstall();
    // The teardown's host calls are not part of the trace either.
    if (jvm_) jvm_->setHostCallListener({});
    if (host_) {
        // Ends the scenes while the GL context and the VM they may still
        // use are there.
        eng::Director::instance().reset();
        host_.reset();
    }
    capture_.reset();
    if (jvm_) {
        eng::JniHelper::setJavaVM(nullptr);
        jvm_.reset();
    }
    noVm_.reset();
    side_ = nullptr;
    engineTrace_.reset();
    trace_.reset();
    if (ownsWritableDir_) {
        std::error_code ec;
        fs::remove_all(writableDir_, ec);
        ownsWritableDir_ = false;
    }
}

void Runner::note(const std::string& text) {
    if (trace_) trace_->log(EngineTrace::now(), false, "runner: " + text);
}

void Runner::play(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const std::string where = " (line " + std::to_string(c.line) + ")";
    switch (c.kind) {
    case Kind::Wait:
        stepFrames(std::lround(c.seconds / frameSeconds()));
        break;
    case Kind::Tap:
        touchDown(0, designPoint(c.x, c.y));
        stepFrames(1);
        touchUp(0, designPoint(c.x, c.y));
        break;
    case Kind::Down:
        touchDown(c.id, designPoint(c.x, c.y));
        break;
    case Kind::Move:
        touchMove({{c.id, designPoint(c.x, c.y)}});
        break;
    case Kind::Up:
        touchUp(c.id, designPoint(c.x, c.y));
        break;
    case Kind::Drag: {
        const eng::Vec2 from = designPoint(c.x, c.y), to = designPoint(c.x2, c.y2);
        const long n = std::max(1L, std::lround(c.seconds / frameSeconds()));
        touchDown(0, from);
        for (long i = 1; i <= n; ++i) {
            stepFrames(1);
            const double f = double(i) / double(n);
            touchMove({{0, designPoint(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f)}});
        }
        touchUp(0, to);
        break;
    }
    case Kind::Back:
        back();
        break;
    case Kind::Background:
        background();
        break;
    case Kind::Foreground:
        foreground();
        break;
    case Kind::Type:
        if (!EditBoxInput::type(c.text)) note("no edit box is open; type ignored" + where);
        break;
    case Kind::Done:
        if (!EditBoxInput::done()) note("no edit box is open; done ignored" + where);
        break;
    case Kind::Shot:
        shot(c.text);
        break;
    case Kind::Dump:
        dump();
        break;
    case Kind::Host:
        host(c.text, c.arg);
        break;
    case Kind::Cancel:
        host_->touchCancel(c.id, designPoint(c.x, c.y));
        break;
    case Kind::Expect: // checked by playScript
    case Kind::Mark:
        break;
    case Kind::ContextLost:
        contextLost(where);
        break;
    case Kind::Seed:
        // The game's draws only: a monkey keeps its own sequence.
        eng::seedRandom(c.seed);
        break;
    }
}

void Runner::stepFrames(long frames) {
    // The host's surface stops asking for frames while the app is in the
    // background: the time passes without one, and the game's clock (the
    // trace's t) stands still.
    checkStopSignal();
    if (inBackground_) return;
    for (long i = 0; i < frames; ++i) {
        checkStopSignal();
        host_->render();
        frameDrawn_ = capture_ && eng::Director::instance().isFrameDrawing();
        afterFrame();
    }
}

void Runner::touchDown(int id, eng::Vec2 p) {
    host_->touchDown(id, p);
}

void Runner::touchMove(const std::vector<std::pair<int, eng::Vec2>>& moved) {
    host_->touchMove(moved);
}

void Runner::touchUp(int id, eng::Vec2 p) {
    host_->touchUp(id, p);
}

void Runner::back() {
    host_->back();
}

void Runner::background() {
    inBackground_ = true;
    host_->pause();
}

void Runner::foreground() {
    // A context lost while away: the surface is created again as the app
    // comes back, and the library's native init runs on it first.
    if (capture_ && !capture_->hasContext()) makeContext("");
    host_->resume();
    inBackground_ = false;
}

std::vector<eng::Rect> Runner::exitAreas() const {
    const eng::Scene* scene = eng::Director::instance().getRunningScene();
    return scene ? ExitAreas::of(*scene) : std::vector<eng::Rect>();
}

void Runner::host(const std::string& method, const std::string& arg) {
    std::optional<std::string> text;
    if (!arg.empty()) text = arg;
    host_->bridge(method, text);
}

void Runner::shot(const std::string& name) {
    if (!capture_) {
        note("shot " + name + " skipped: " + (options_.render ? "no GL context" : "drawing is off (--no-render)"));
        return;
    }
    if (!capture_->hasContext()) {
        note("shot " + name + " skipped: the GL context is gone until the app comes back");
        return;
    }
    if (options_.shotsDir.empty()) {
        note("shot " + name + " skipped: no --shots directory");
        return;
    }
    const std::string path = (fs::path(options_.shotsDir) / (name + ".png")).string();
    if (!frameDrawn_) {
        eng::Director::instance().drawFrame();
        frameDrawn_ = true;
    }
    engineTrace_->setIgnoreFiles(true);
    const bool saved = capture_->save(path);
    engineTrace_->setIgnoreFiles(false);
    if (!saved) return; // the engine has logged why
    auto line = TraceWriter::begin(EngineTrace::now(), "shot");
    line["path"] = path;
    trace_->write(line);
}

void Runner::contextLost(const std::string& where) {
    if (!capture_) {
        note("contextlost ignored: " + std::string(options_.render ? "no GL context" : "drawing is off (--no-render)") +
             where);
        return;
    }
    if (!capture_->hasContext()) {
        note("contextlost: the GL context is already gone" + where);
        return;
    }
    capture_->loseContext();
    // Away, a device makes the new context when the app comes back (see
    // foreground); in front the host makes it at once.
    if (!inBackground_) makeContext(where);
}

void Runner::makeContext(const std::string& where) {
    // The new frame holds nothing until it is drawn.
    frameDrawn_ = false;
    if (!capture_->makeContext()) {
        capture_.reset();
        note("contextlost: no new GL context could be made; frames are not drawn from here on" + where);
    }
    // The host's surface is created again: the library re-inits on it.
    host_->surfaceCreated();
}

void Runner::dump() {
    auto line = TraceWriter::begin(EngineTrace::now(), "dump");
    const eng::Scene* scene = eng::Director::instance().getRunningScene();
    // With no running scene the line is still written, holding null.
    line["scene"] = scene ? SceneDump::of(*scene) : nullptr;
    trace_->write(line);
}

void Runner::afterFrame() {
    EngineTrace::publishTime();
    traceSceneChange();
    if (screenShotPending_ && capture_ && !options_.shotsDir.empty() && !eng::Director::instance().isInTransition()) {
        screenShotPending_ = false;
        char name[96];
        std::snprintf(name, sizeof name, "%03d-%s", ++screenShots_,
                      lastScene_ ? lastScene_->screenName().c_str() : "none");
        shot(name);
    }
    trace_->flush();
}

void Runner::traceHostCall(const HostRecord& r) {
    auto line = TraceWriter::begin(EngineTrace::now(), "host");
    line["class"] = r.className;
    line["method"] = r.method;
    line["signature"] = r.signature;
    line["args"] = r.args;
    line["thread"] = r.thread;
    trace_->write(line);
}

void Runner::traceSceneChange() {
    const eng::Scene* scene = eng::Director::instance().getActiveScene();
    if (scene == lastScene_) return;
    lastScene_ = scene;
    if (!scene) return;
    const double now = TraceWriter::roundedTime(EngineTrace::now());
    evidence_.scene = scene->screenName();
    // Timed expectations count from scenes traced before their window.
    if (expectGroupsLeft_ > 0) evidence_.scenes.push_back({now, evidence_.scene});
    auto line = TraceWriter::begin(now, "scene");
    line["name"] = evidence_.scene;
    trace_->write(line);
    screenShotPending_ = true;
}

} // namespace runner
