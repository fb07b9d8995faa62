/*
 * Turns the engine's callbacks into trace lines. install() hooks the log sink and five observers
 * with lambdas that hold `this`; each stamps its line through now() and hands it to the one
 * TraceWriter. The hooks must be gone before the object is, so the destructor calls uninstall().
 * Two atomics shared by the whole process carry the installing thread's id and the last published
 * game time to the other threads.
 */
#include "tools/runner/EngineTrace.h"

#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/http/HttpClient.h"
#include "platform/notify/MessageBox.h"
#include "platform/settings/UserSettings.h"
#include "tools/runner/SceneDump.h"

#include <cstdio>

namespace runner {

EngineTrace::EngineTrace(TraceWriter& trace, std::string writableDir)
    : trace_(trace), writableDir_(std::move(writableDir)) {
    // The closing slash makes the prefix test stop at a directory boundary: with /tmp/run/ the
    // path /tmp/run2/a stays whole, and /tmp/run/a is cut to a, without a leading slash.
    if (!writableDir_.empty() && writableDir_.back() != '/') writableDir_ += '/';
}

EngineTrace::~EngineTrace() { uninstall(); }

void EngineTrace::writeDirectoryAs(std::string dir, std::string token) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    tokenDir_ = std::move(dir);
    token_ = std::move(token);
}

namespace {

std::atomic<std::thread::id> mainThread;
std::atomic<double> publishedTime{0};

} // namespace

double EngineTrace::now() {
    if (std::this_thread::get_id() == mainThread.load(std::memory_order_relaxed))
        return eng::Director::instance().getTotalTime();
    return publishedTime.load(std::memory_order_acquire);
}

void EngineTrace::publishTime() {
    publishedTime.store(eng::Director::instance().getTotalTime(), std::memory_order_release);
}

void EngineTrace::install() {
    installed_ = true;
    mainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    publishTime();
    eng::setLogSink([this](eng::LogLevel level, std::string_view text) {
        const bool error = level == eng::LogLevel::Error;
        // An empty directory must not reach the loop below: find() would match it at every
        // position and the loop would never end.
        if (tokenDir_.empty() || text.find(tokenDir_) == std::string_view::npos) {
            trace_.log(now(), error, text);
            return;
        }
        std::string tokened(text);
        // The search goes on after the inserted token, so a token that itself holds the directory
        // is not replaced again.
        for (size_t at = tokened.find(tokenDir_); at != std::string::npos; at = tokened.find(tokenDir_, at + token_.size()))
            tokened.replace(at, tokenDir_.size(), token_);
        trace_.log(now(), error, tokened);
    });

    eng::AudioEngine::instance().setListener([this](const eng::AudioCall& call) {
        const bool music = call.channel == eng::AudioChannel::Music;
        auto line = TraceWriter::begin(now(), eng::audioChannelName(call.channel));
        line["op"] = eng::audioOpName(call.op);
        line["file"] = call.file;
        // Music lines carry a volume and no id, other lines an id and no volume.
        if (!music) line["id"] = call.id;
        line["loop"] = call.loop;
        if (music) line["volume"] = SceneDump::rounded(call.volume);
        trace_.write(line);
    });

    eng::UserSettings::instance().setWriteObserver([this](const std::string& key, const std::string& value) {
        auto line = TraceWriter::begin(now(), "setting");
        line["key"] = key;
        line["value"] = value;
        trace_.write(line);
    });

    eng::HttpClient::getInstance()->setObserver([this](const eng::HttpEvent& event) {
        auto line = TraceWriter::begin(now(), "http");
        line["url"] = event.url;
        // A line without status and failed marks an event that is not a completion.
        if (event.kind == eng::HttpEvent::Kind::Completed) {
            line["status"] = event.responseCode;
            line["failed"] = event.failed;
        }
        trace_.write(line);
    });

    eng::MessageBox::instance().setListener([this](const eng::MessageBoxRecord& box) {
        auto line = TraceWriter::begin(now(), "message_box");
        line["title"] = box.title;
        line["text"] = box.text;
        trace_.write(line);
    });

    eng::FileUtils::instance().setWriteObserver([this](const std::string& path) {
        if (ignoreFiles_) return;
        auto line = TraceWriter::begin(now(), "file");
        const bool inWritable = !writableDir_.empty() && path.compare(0, writableDir_.size(), writableDir_) == 0;
        line["path"] = inWritable ? path.substr(writableDir_.size()) : path;
        trace_.write(line);
    });
}

void EngineTrace::uninstall() {
    // A second call, such as the destructor's after an explicit uninstall(), must not clear hooks
    // set by someone else since.
    if (!installed_) return;
    installed_ = false;
    eng::FileUtils::instance().setWriteObserver({});
    eng::MessageBox::instance().setListener({});
    eng::HttpClient::getInstance()->setObserver({});
    eng::UserSettings::instance().setWriteObserver({});
    eng::AudioEngine::instance().setListener({});
    // This sink captures nothing, so it may stay installed after the object is gone.
    eng::setLogSink([](eng::LogLevel level, std::string_view text) {
        if (level == eng::LogLevel::Error)
            std::fprintf(stderr, "ERROR: %.*s\n", static_cast<int>(text.size()), text.data());
    });
    trace_.flush();
}

} // namespace runner
