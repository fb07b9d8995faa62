#pragma once
// A minimal HTTP/1.1 server on 127.0.0.1 for the client's tests: an ephemeral
// port, one connection at a time, one request per connection, canned answers
// by path. Nothing it does leaves the machine.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        // Extra header lines, each ending in "\r\n".
        std::string headers;
        // Waits this long before answering (cut short when the server stops).
        std::chrono::milliseconds delay{0};
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Answer for a path (the part before any '?'). Unknown paths get a 500.
    void answer(const std::string& path, Answer answer);

    // "http://127.0.0.1:<port>" followed by `pathAndQuery`.
    std::string url(const std::string& pathAndQuery) const;

    // The request lines received so far, e.g. "GET /ok?a=1 HTTP/1.1".
    std::vector<std::string> requestLines() const;
    // Blocks until `count` requests have arrived or `limit` has passed.
    bool waitForRequests(size_t count, std::chrono::milliseconds limit) const;

private:
    void serve();
    void handle(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requestLines_;
};

// A port on 127.0.0.1 that refuses connections: bound, never listening, and
// held for the object's lifetime so that nobody else can take it meanwhile.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::string url(const std::string& pathAndQuery) const;

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace test
