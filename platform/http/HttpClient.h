#pragma once
// The engine's asynchronous HTTP client.
//
// send() retains the request and queues it for one worker thread, started on
// the first send, which performs the requests one after another. Completed
// requests wait in a queue until the director calls dispatchResponses() on
// the main thread, once per frame; that is where every completion callback
// runs, never inside send(). After its callback the response and the request
// are released, and with the request its callback target.
//
// Threads: everything here except the worker's own loop runs on the main
// thread. Reference counts are not thread-safe, so the worker never sees a
// Ref: it gets a copy of the URL and the time-outs and writes its findings
// into a plain result.
//
// shutdown() (and the destructor) aborts the transfer in progress, joins the
// worker and drops every request whose completion has not run: no callback is
// made for those, and they are released there and then. The client can be
// used again afterwards; the next send() starts a new worker.
//
//     auto* req = new eng::HttpRequest();
//     req->setUrl(url);
//     req->setTag("hit");
//     req->setResponseCallback(this, &MyLayer::onDone);
//     eng::HttpClient::getInstance()->send(req);
//     req->release();
#include "platform/http/HttpEvent.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"
#include "platform/http/HttpTransfer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

class HttpClient {
public:
    using Observer = std::function<void(const HttpEvent&)>;

    static constexpr double kDefaultConnectTimeoutSeconds = 10.0;
    static constexpr double kDefaultTotalTimeoutSeconds = 30.0;

    // The client the game and the director share. Call shutdown() on it before
    // the scene graph is torn down: its destructor runs at process exit, too
    // late to release targets that live in the scene.
    static HttpClient* getInstance();

    // A client of one's own, e.g. in a test; it shares nothing with the
    // shared one.
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Retains `request` until its completion has run (or shutdown() drops it)
    // and queues it. A null request is logged and ignored.
    void send(HttpRequest* request);

    // Runs the callbacks of every request completed so far, in completion
    // order, then releases their responses and requests. A callback may send
    // new requests; those complete in a later call.
    void dispatchResponses();

    // Requests sent whose completion has not run yet.
    size_t pendingCount() const { return pending_.size(); }

    void shutdown();

    // Time-outs for requests sent from now on: one for setting up the
    // connection, one for the whole exchange. Both must be above 0 (curl reads
    // 0 as "no limit"); a call with either one at 0 or below is logged and
    // changes nothing.
    void setTimeouts(double connectSeconds, double totalSeconds);
    double getConnectTimeout() const { return connectTimeoutS_; }
    double getTotalTimeout() const { return totalTimeoutS_; }

    // Called on the main thread once per request inside send(), and once per
    // completion just before the request's callback. Requests dropped by
    // shutdown() report no completion. An empty observer turns reporting off.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:
    struct Job {
        uint64_t id;
        std::string url;
        long connectTimeoutMs;
        long totalTimeoutMs;
    };
    struct Done {
        uint64_t id;
        HttpTransferResult result;
    };

    void workerLoop();

    // Main thread only.
    std::map<uint64_t, HttpRequest*> pending_;
    uint64_t nextId_ = 1;
    double connectTimeoutS_ = kDefaultConnectTimeoutSeconds;
    double totalTimeoutS_ = kDefaultTotalTimeoutSeconds;
    Observer observer_;
    std::thread worker_;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<Done> done_;
    // Also read by the transfer in progress without the lock, to abort it.
    std::atomic<bool> stopping_{false};
};

} // namespace eng
