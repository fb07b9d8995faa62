/*
 * Sends real requests to a loopback server and checks what the completion callback sees, on which
 * thread it runs and who keeps objects alive. A request is sent with send(), carried out on a
 * worker and completed when dispatchResponses() runs, which the tests call through
 * pumpUntilIdle(). Completions copy their data into Seen, and TargetLog outlives the target it
 * describes, so both can be read after the objects are gone. The fixture compares the number of
 * live objects before and after, so a reference lost on any tested path fails that test.
 */
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/http/HttpClient.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using eng::HttpClient;
using eng::HttpEvent;
using eng::HttpRequest;
using eng::HttpResponse;

// What a completion saw, copied out so it can be checked after the response is gone.
struct Seen {
    std::string tag;
    bool succeeded = false;
    // Differs from 0, which a failed transfer reports, so a code that was not filled in stands
    // out.
    long code = -1;
    std::string body;
    std::string error;
    void* userData = nullptr;
};

// Call it inside the completion, while the response and its request are still held. The body is
// copied by range, so zero bytes in it are kept.
Seen see(HttpResponse* response) {
    const auto& data = response->getResponseData();
    return Seen{response->getHttpRequest()->getTag(), response->isSucceed(), response->getResponseCode(),
                std::string(data.begin(), data.end()), response->getErrorBuffer(),
                response->getHttpRequest()->getUserData()};
}

// What happened to a Target, kept outside it so it can be read after the target is gone.
struct TargetLog {
    bool destroyed = false;
    int calls = 0;
    bool aliveInCallback = false;
};

// A completion target that reports its own destruction.
struct Target : eng::Ref {
    explicit Target(TargetLog* log) : log(log) {}
    ~Target() override { log->destroyed = true; }

    void onDone(HttpClient*, HttpResponse* response) {
        ++log->calls;
        // The destroyed flag is kept outside the target, so it tells whether the destructor ran
        // before the callback did.
        log->aliveInCallback = !log->destroyed && response->getHttpRequest()->getTarget() == this;
    }

    // Borrowed: the log must outlive the target, whose destructor writes to it.
    TargetLog* log;
};

class HttpClientTest : public ::testing::Test {
protected:
    // A proxy named in the environment would carry loopback requests off the machine.
    void SetUp() override {
        // For libcurl an asterisk here means no host goes through a proxy. The last argument
        // replaces a value that is already set.
        setenv("no_proxy", "*", 1);
        baseline_ = eng::Ref::liveObjects();
    }

    void TearDown() override {
        // The order matters: shutdown drops the requests the client still holds, the drain drops
        // the pool's references, and after both the count can be back at the baseline.
        client.shutdown();
        eng::AutoreleasePool::instance().drain();
        EXPECT_EQ(eng::Ref::liveObjects(), baseline_) << "requests, responses or targets leaked";
    }

    // Sends a GET to `url` whose completion appends to `seen`; gives up its own reference.
    void get(const std::string& url, const std::string& tag, std::vector<Seen>& seen, void* userData = nullptr) {
        auto* request = new HttpRequest();
        request->setRequestType(HttpRequest::Type::GET);
        request->setUrl(url);
        request->setTag(tag);
        request->setUserData(userData);
        // The callback refers to seen, so the vector must live until the request completes or the
        // client is shut down.
        request->setResponseCallback(nullptr, [&seen](HttpClient*, HttpResponse* r) { seen.push_back(see(r)); });
        client.send(request);
        // The client holds its own reference from send() on, so the request stays alive without
        // this one.
        request->release();
    }

    // Dispatches until every request sent has completed. The limit turns a hang
    // into a failure; it is not a measure of speed.
    bool pumpUntilIdle(HttpClient& c) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (c.pendingCount() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Raised around the dispatch alone, so a callback can record whether it ran inside it.
            inDispatch = true;
            c.dispatchResponses();
            inDispatch = false;
            // Leaves the worker time to make progress instead of spinning.
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    bool pumpUntilIdle() { return pumpUntilIdle(client); }

    // Declared before the client and so destroyed after it: the server is still there while the
    // client ends its transfers.
    test::LoopbackServer server;
    HttpClient client;
    bool inDispatch = false;

private:
    int64_t baseline_ = 0;
};

TEST_F(HttpClientTest, EveryReceivedAnswerSucceedsWhateverItsStatus) {
    struct Case {
        std::string path;
        test::LoopbackServer::Answer answer;
    };
    const std::vector<Case> cases = {
        {"/ok", {200, "hello body", "", {}}},
        {"/missing", {404, "nothing here", "", {}}},
        // A redirect is an answer in itself and is not followed; following
        // it would show as a fourth request and the other body.
        {"/moved", {302, "moved", "Location: " + server.url("/landed") + "\r\n", {}}},
    };
    // The redirect's goal has a valid answer, so following it would succeed and show up as a
    // different body and an extra request line.
    server.answer("/landed", {200, "landed", "", {}});
    std::vector<HttpEvent> events;
    client.setObserver([&](const HttpEvent& e) { events.push_back(e); });
    std::vector<Seen> seen;
    int userData = 0;
    for (const Case& c : cases) {
        server.answer(c.path, c.answer);
        get(server.url(c.path + "?v=1&cd=Scene"), "tag" + c.path, seen, &userData);
    }
    ASSERT_TRUE(pumpUntilIdle());

    ASSERT_EQ(seen.size(), cases.size());
    // One Sent and one Completed event per request: for three cases, 0 to 2 are the sends and 3 to
    // 5 the completions.
    ASSERT_EQ(events.size(), 2 * cases.size());
    const auto lines = server.requestLines();
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        // The query must arrive exactly as it was written, with nothing escaped or dropped.
        EXPECT_EQ(lines[i], "GET " + cases[i].path + "?v=1&cd=Scene HTTP/1.1");
        EXPECT_EQ(seen[i].tag, "tag" + cases[i].path);
        EXPECT_TRUE(seen[i].succeeded);
        EXPECT_EQ(seen[i].code, cases[i].answer.status);
        EXPECT_EQ(seen[i].body, cases[i].answer.body);
        EXPECT_EQ(seen[i].error, "");
        EXPECT_EQ(seen[i].userData, &userData);

        // All sends happened before the first dispatch, so the trace holds
        // the sends first, then the completions in order.
        const HttpEvent& sent = events[i];
        EXPECT_EQ(sent.kind, HttpEvent::Kind::Sent);
        EXPECT_EQ(sent.url, server.url(cases[i].path + "?v=1&cd=Scene"));
        EXPECT_EQ(sent.tag, "tag" + cases[i].path);
        const HttpEvent& done = events[cases.size() + i];
        EXPECT_EQ(done.kind, HttpEvent::Kind::Completed);
        EXPECT_EQ(done.url, sent.url);
        EXPECT_EQ(done.responseCode, cases[i].answer.status);
        EXPECT_FALSE(done.failed);
    }
}

TEST_F(HttpClientTest, TransportFailuresFailWithAnErrorText) {
    test::ClosedPort closed;
    server.answer("/slow", {200, "too late", "", 10s});
    // The first value limits the connection and the second the whole transfer. The slow answer is
    // held for 10 seconds, so it runs into the 0.3 second limit.
    client.setTimeouts(2.0, 0.3);
    std::vector<HttpEvent> events;
    client.setObserver([&](const HttpEvent& e) { events.push_back(e); });
    std::vector<Seen> seen;
    get(closed.url("/refused"), "refused", seen);
    get(server.url("/slow"), "slow", seen);
    ASSERT_TRUE(pumpUntilIdle());

    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.tag);
        EXPECT_FALSE(s.succeeded);
        // No status was received in either case, so the code is 0 and the error text carries the
        // reason.
        EXPECT_EQ(s.code, 0);
        EXPECT_NE(s.error, "");
        EXPECT_EQ(s.body, "");
    }
    ASSERT_EQ(events.size(), 4u);
    // Events 0 and 1 are the sends, so the two completions are at 2 and 3.
    EXPECT_TRUE(events[2].failed);
    EXPECT_TRUE(events[3].failed);
}

TEST_F(HttpClientTest, TimeOutsOfZeroOrBelowAreRefusedSinceCurlReadsZeroAsNoLimit) {
    client.setTimeouts(3.0, 7.0);
    std::vector<std::string> errors;
    auto old = eng::setLogSink([&](eng::LogLevel level, std::string_view text) {
        if (level == eng::LogLevel::Error) errors.emplace_back(text);
    });
    // One bad value refuses the pair: the valid 5.0 here is dropped too, as is the one in the next
    // call, and 3.0 and 7.0 stay in force.
    client.setTimeouts(0.0, 5.0);
    client.setTimeouts(5.0, -1.0);
    eng::setLogSink(old);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(client.getConnectTimeout(), 3.0);
    EXPECT_EQ(client.getTotalTimeout(), 7.0);
}

TEST_F(HttpClientTest, CompletionRunsOnlyInsideDispatchOnTheDispatchingThread) {
    server.answer("/ok", {200, "x", "", {}});
    int calls = 0;
    bool wasInDispatch = false;
    std::thread::id callbackThread;
    auto* request = new HttpRequest();
    request->setUrl(server.url("/ok"));
    request->setResponseCallback(nullptr, [&](HttpClient* c, HttpResponse*) {
        ++calls;
        wasInDispatch = inDispatch;
        callbackThread = std::this_thread::get_id();
        EXPECT_EQ(c, &client);
    });
    client.send(request);
    request->release();
    // send() returns without calling back, and the request counts as pending until its completion
    // is dispatched.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.pendingCount(), 1u);

    // Answered by now, yet still waiting for the main thread.
    ASSERT_TRUE(server.waitForRequests(1, 10s));
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(wasInDispatch);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, TargetOutlivesItsLastOtherReferenceUntilTheCompletionHasRun) {
    server.answer("/ok", {200, "x", "", {}});
    TargetLog log;
    auto* target = new Target(&log);
    // create() leaves the reference to the pool, so the drain below stands for the end of the
    // frame and no release() is needed.
    auto* request = HttpRequest::create();
    request->setUrl(server.url("/ok"));
    request->setResponseCallback(target, &Target::onDone);
    client.send(request);
    // The frame that sent it ends and the scene lets go of the target.
    eng::AutoreleasePool::instance().drain();
    target->release();
    EXPECT_FALSE(log.destroyed);
    // The one reference left belongs to the request, which is also what keeps this pointer valid
    // after the release above.
    EXPECT_EQ(target->referenceCount(), 1u);

    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(log.calls, 1);
    EXPECT_TRUE(log.aliveInCallback);
    // The request lets go of the target once the completion has run, and that was the last
    // reference.
    EXPECT_TRUE(log.destroyed);
}

TEST_F(HttpClientTest, CallbackMaySendAgain) {
    server.answer("/first", {200, "1", "", {}});
    server.answer("/second", {200, "2", "", {}});
    std::vector<Seen> seen;
    auto* request = new HttpRequest();
    request->setUrl(server.url("/first"));
    // This callback sends during the dispatch. The new request is counted before
    // dispatchResponses() returns, so pumpUntilIdle() goes on until it has completed as well.
    request->setResponseCallback(nullptr, [&](HttpClient*, HttpResponse* r) {
        seen.push_back(see(r));
        get(server.url("/second"), "second", seen);
    });
    client.send(request);
    request->release();
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].body, "1");
    EXPECT_EQ(seen[1].body, "2");
}

TEST_F(HttpClientTest, ShutdownDropsUnfinishedRequestsWithoutCallingBackAndTheClientWorksAfter) {
    // Held far longer than the test should take, so these requests end through the shutdown and
    // not through an answer.
    server.answer("/stuck", {200, "never", "", 60s});
    server.answer("/ok", {200, "after", "", {}});
    TargetLog logA, logB;
    auto* a = new Target(&logA);
    auto* b = new Target(&logB);
    for (Target* t : {a, b}) {
        auto* request = new HttpRequest();
        request->setUrl(server.url("/stuck"));
        request->setResponseCallback(t, &Target::onDone);
        client.send(request);
        request->release();
    }
    // The first is in progress on the worker, the second still queued.
    ASSERT_TRUE(server.waitForRequests(1, 10s));
    client.shutdown();
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_EQ(logA.calls + logB.calls, 0);
    // Only the test's own reference is left: the requests are gone.
    EXPECT_EQ(a->referenceCount(), 1u);
    // The request's reference was dropped although its completion did not run.
    EXPECT_EQ(b->referenceCount(), 1u);
    a->release();
    b->release();
    EXPECT_TRUE(logA.destroyed);
    EXPECT_TRUE(logB.destroyed);
    client.dispatchResponses();  // nothing left over from before the shutdown

    std::vector<Seen> seen;
    get(server.url("/ok"), "after", seen);
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, "after");
}

TEST_F(HttpClientTest, DestroyingAClientReleasesWhatItStillHeld) {
    server.answer("/stuck", {200, "never", "", 60s});
    TargetLog log;
    {
        // A client of its own, so that its destructor runs at the end of the block while the log
        // is still there to be read.
        HttpClient own;
        auto* target = new Target(&log);
        auto* request = new HttpRequest();
        request->setUrl(server.url("/stuck"));
        request->setResponseCallback(target, &Target::onDone);
        own.send(request);
        request->release();
        // From here on the request held by the client is all that keeps the target alive.
        target->release();
        ASSERT_TRUE(server.waitForRequests(1, 10s));
        EXPECT_FALSE(log.destroyed);
    }
    // The destructor released the request, and with it the target, without running the completion.
    EXPECT_TRUE(log.destroyed);
    EXPECT_EQ(log.calls, 0);
}

TEST_F(HttpClientTest, BodyLongerThanTheBoundIsCutThereAndLogged) {
    std::string big(HttpResponse::kMaxBodyBytes + 5000, '\0');
    // A repeating alphabet makes lost, doubled or shifted bytes visible; equal bytes would let
    // just the length be checked.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    server.answer("/big", {200, big, "", {}});
    std::vector<std::string> lines;
    auto old = eng::setLogSink([&](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    bool truncated = false;
    std::vector<Seen> seen;
    auto* request = new HttpRequest();
    request->setUrl(server.url("/big"));
    request->setResponseCallback(nullptr, [&](HttpClient*, HttpResponse* r) {
        truncated = r->isTruncated();
        seen.push_back(see(r));
    });
    client.send(request);
    request->release();
    // The result is kept so that the sink, which refers to the local lines, is put back before a
    // failed assertion can leave the test.
    const bool idle = pumpUntilIdle();
    eng::setLogSink(old);
    ASSERT_TRUE(idle);

    ASSERT_EQ(seen.size(), 1u);
    // A cut body is still a received answer: it succeeds with its status, and the truncated flag
    // tells the difference.
    EXPECT_TRUE(seen[0].succeeded);
    EXPECT_EQ(seen[0].code, 200);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(seen[0].body.size(), HttpResponse::kMaxBodyBytes);
    // Compared inside EXPECT_TRUE so that a mismatch does not print both large bodies.
    EXPECT_TRUE(seen[0].body == big.substr(0, HttpResponse::kMaxBodyBytes));
    // One line for the whole response, however many bytes were dropped after the bound.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(server.url("/big")), std::string::npos);
}

} // namespace
