/*
 * Serves canned HTTP answers from a background thread, and offers a second class whose port
 * refuses connections. The constructor binds and listens before it starts the thread, which then
 * accepts a connection, reads its request head, records the request line, waits out any delay,
 * answers and closes. The answers, the recorded lines and the stop flag are shared with the test's
 * thread under one mutex, and a condition variable announces new requests and the stop.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>  // POLLRDHUP needs _GNU_SOURCE, which g++ defines
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace test {

namespace {

// Binds a TCP socket to an ephemeral port on 127.0.0.1 and returns the port.
int bindLoopback(int fd) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so getsockname has to be asked afterwards which one
    // it was.
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind failed");
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

const char* reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
    }
}

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a write to a closed
// connection into an error return, where a SIGPIPE would by default end the whole test process.
void writeAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // The client may have hung up already (time-out, body bound).
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

} // namespace

LoopbackServer::LoopbackServer() {
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    port_ = bindLoopback(listenFd_);
    listen(listenFd_, 8);
    // Started last, so the thread finds a listening socket. A client that connects before the
    // first accept waits in the backlog.
    thread_ = std::thread(&LoopbackServer::serve, this);
}

LoopbackServer::~LoopbackServer() {
    {
        // The lock is confined to this block because serve() takes the same mutex to read the
        // flag. Joining while holding it would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    // Closed only after the join, as the thread polls and accepts on this descriptor until it
    // ends.
    close(listenFd_);
}

void LoopbackServer::answer(const std::string& path, Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string LoopbackServer::url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

std::vector<std::string> LoopbackServer::requestLines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requestLines_;
}

bool LoopbackServer::waitForRequests(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns false if the limit passes first. The count covers requests since construction, so a
    // test waiting for a second request passes 2, not 1.
    return changed_.wait_for(lock, limit, [&] { return requestLines_.size() >= count; });
}

void LoopbackServer::serve() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        // Short polls so that the destructor is noticed promptly.
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        handle(fd);
        close(fd);
    }
}

void LoopbackServer::handle(int fd) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        // The two seconds apply to each wait for data, not to the whole request. A client that
        // goes quiet before the blank line is dropped without being recorded.
        if (poll(&p, 1, 2000) <= 0) return;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    const std::string line = request.substr(0, request.find("\r\n"));
    // "GET /path?query HTTP/1.1": the target sits between the two spaces.
    const size_t start = line.find(' ') + 1;
    // For "GET /ok?a=1 HTTP/1.1" start is 4 and the next space is at 11, so the target is the
    // seven characters "/ok?a=1" and the path "/ok". Without a '?' find gives npos and the path is
    // the whole target.
    const std::string target = line.substr(start, line.find(' ', start) - start);
    const std::string path = target.substr(0, target.find('?'));

    Answer answer{500, "no answer set for " + path, "", {}};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the delay, so waitForRequests can return while the answer is still held
        // back. The answer is copied out, so the lock is free during the delay and the sending.
        requestLines_.push_back(line);
        if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
    }
    changed_.notify_all();
    // While delaying, watch for the client hanging up (its time-out, its
    // shutdown) so that the next connection is not kept waiting.
    const auto until = std::chrono::steady_clock::now() + answer.delay;
    while (std::chrono::steady_clock::now() < until) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        pollfd p{fd, POLLIN | POLLRDHUP, 0};
        // MSG_PEEK leaves any bytes unread, and a result of 0 means the client has closed its
        // side. The 20 ms limit also brings the loop back to the stop flag.
        if (poll(&p, 1, 20) > 0 && recv(fd, buffer, sizeof buffer, MSG_PEEK | MSG_DONTWAIT) <= 0) return;
    }
    char head[256];
    std::snprintf(head, sizeof head, "HTTP/1.1 %d %s\r\nContent-Type: text/plain\r\nContent-Length: %zu\r\nConnection: close\r\n",
                  answer.status, reason(answer.status), answer.body.size());
    // The head ends after its last header line, so extra headers can follow it. The separate
    // "\r\n" then makes the blank line before the body.
    writeAll(fd, head + answer.headers + "\r\n" + answer.body);
}

ClosedPort::ClosedPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    port_ = bindLoopback(fd_);
}

ClosedPort::~ClosedPort() { close(fd_); }

std::string ClosedPort::url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

} // namespace test
