/*
 * Carries requests from the main thread to one worker and their results back. send() keeps the
 * request in pending_ under an id and queues a job with that id, workerLoop() turns jobs into
 * results, and dispatchResponses() matches each result to its request by id and runs the callback.
 * The mutex covers the two queues, while pending_ stays with the main thread and needs no lock.
 */
#include "platform/http/HttpClient.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

// Rounding may reach 0, which curl does not take as a very short limit: 0.0004 s rounds to 0 and
// is raised to 1 ms.
long toMilliseconds(double seconds) { return std::max(1L, std::lround(seconds * 1000.0)); }

} // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

HttpClient::HttpClient() { HttpTransfer::initGlobal(); }

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        logError("HttpClient::send: no request given");
        return;
    }
    request->retain();
    const uint64_t id = nextId_++;
    pending_.emplace(id, request);
    if (observer_) {
        Observer observer = observer_;
        observer(HttpEvent{HttpEvent::Kind::Sent, request->getUrl(), request->getTag(), 0, false});
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(Job{id, request->getUrl(), toMilliseconds(connectTimeoutS_), toMilliseconds(totalTimeoutS_)});
    }
    // Not joinable before the first send and again after shutdown(). If the worker is busy the
    // wake-up is not needed, as it checks the queue before it sleeps.
    if (!worker_.joinable()) worker_ = std::thread(&HttpClient::workerLoop, this);
    wake_.notify_one();
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_.load() || !jobs_.empty(); });
            // Tested before the queue, so jobs still waiting at shutdown are not started.
            if (stopping_.load()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so send() and dispatchResponses() do not wait for the network.
        HttpTransferResult result = HttpTransfer::get(job.url, job.connectTimeoutMs, job.totalTimeoutMs,
                                                      HttpResponse::kMaxBodyBytes, stopping_);
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(Done{job.id, std::move(result)});
    }
}

void HttpClient::dispatchResponses() {
    std::deque<Done> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole queue at once lets callbacks run unlocked, and results that arrive
        // meanwhile wait for the next call.
        batch.swap(done_);
    }
    for (Done& done : batch) {
        // A callback earlier in the batch may have shut the client down and
        // with it dropped this request.
        auto it = pending_.find(done.id);
        if (it == pending_.end()) continue;
        HttpRequest* request = it->second;
        // Removed before any callback runs, so a shutdown() made from one cannot release this
        // request a second time.
        pending_.erase(it);

        // The response takes over the client's reference on the request.
        auto* response = new HttpResponse(request);
        request->release();
        HttpTransferResult& result = done.result;
        response->succeeded_ = result.succeeded;
        response->responseCode_ = result.responseCode;
        response->truncated_ = result.truncated;
        response->error_ = std::move(result.error);
        response->data_ = std::move(result.body);
        if (response->truncated_) {
            log("HttpClient: the answer from %s is longer than %zu bytes; the rest was dropped",
                request->getUrl().c_str(), HttpResponse::kMaxBodyBytes);
        }

        // Copies, so that a callback may replace the observer or its own
        // callback without destroying the function that is running.
        if (observer_) {
            Observer observer = observer_;
            observer(HttpEvent{HttpEvent::Kind::Completed, request->getUrl(), request->getTag(),
                               response->responseCode_, !response->succeeded_});
        }
        if (HttpResponseCallback callback = request->getCallback()) callback(this, response);
        response->release();
    }
}

void HttpClient::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping_.store(true);
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.clear();
        done_.clear();
        // Cleared only after the join; earlier, the old worker could miss the stop and go on
        // running.
        stopping_.store(false);
    }
    // Releasing may free a target whose destructor sends again; work on a
    // detached copy so that such a request simply waits for the next worker.
    std::map<uint64_t, HttpRequest*> dropped;
    dropped.swap(pending_);
    if (!dropped.empty()) log("HttpClient: shut down with %zu request(s) not completed; dropped", dropped.size());
    for (auto& entry : dropped) entry.second->release();
}

void HttpClient::setTimeouts(double connectSeconds, double totalSeconds) {
    // Written as a negated test so that NaN is rejected too.
    if (!(connectSeconds > 0.0) || !(totalSeconds > 0.0)) {
        logError("HttpClient::setTimeouts: time-outs must be above 0 (got %g s and %g s); kept %g s and %g s",
                 connectSeconds, totalSeconds, connectTimeoutS_, totalTimeoutS_);
        return;
    }
    connectTimeoutS_ = connectSeconds;
    totalTimeoutS_ = totalSeconds;
}

} // namespace eng
