#include "tools/runner/TraceWriter.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <unistd.h>

namespace runner {

namespace {

constexpr size_t kFlushAt = 64 * 1024;

// Text that can go between quotes unchanged: printable ASCII without a quote
// or a backslash. Everything else is left to the JSON library.
bool isPlainText(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') return false;
    return true;
}

std::string dumpLine(const TraceWriter::Json& line) {
    // Engine text that is not UTF-8 must not make the trace unreadable.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

TraceWriter::~TraceWriter() {
    flush();
    if (!file_) return;
    if (stdoutTaken_) {
        // Standard output is the trace's again.
        std::fflush(stdout);
        ::dup2(::fileno(file_), STDOUT_FILENO);
    }
    std::fclose(file_);
}

bool TraceWriter::open(const std::string& path, std::string& error) {
    if (path == "-") {
        // The game prints to standard output too (the analytics completion
        // writes a response body there). The trace keeps the stream for
        // itself and anything else printed goes to standard error, so the
        // stream stays one JSON object a line.
        std::fflush(stdout);
        const int traceFd = ::dup(STDOUT_FILENO);
        if (traceFd < 0 || !(file_ = ::fdopen(traceFd, "wb"))) {
            if (traceFd >= 0) ::close(traceFd);
            error = std::string("cannot take standard output for the trace: ") + std::strerror(errno);
            return false;
        }
        if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
            error = std::string("cannot send the game's standard output to standard error: ") + std::strerror(errno);
            std::fclose(file_);
            file_ = nullptr;
            return false;
        }
        stdoutTaken_ = true;
        return true;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot create the trace file " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

double TraceWriter::roundedTime(double t) { return std::round(t * 1e6) / 1e6; }

TraceWriter::Json TraceWriter::begin(double t, const char* event) {
    Json line;
    line["t"] = roundedTime(t);
    line["event"] = event;
    return line;
}

void TraceWriter::write(const Json& line) {
    const std::string text = dumpLine(line);
    std::lock_guard<std::mutex> lock(mutex_);
    appendLocked(text);
    if (keepWindow_) window_.push_back(line);
}

void TraceWriter::log(double t, bool error, std::string_view text) {
    const auto asJson = [&] {
        Json line = begin(t, "log");
        line["level"] = error ? "error" : "normal";
        line["text"] = text;
        return line;
    };
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_) return;
    if (keepWindow_) window_.push_back(asJson());
    if (!isPlainText(text)) {
        appendLocked(dumpLine(asJson()));
        return;
    }
    buffer_ += "{\"t\":";
    appendTimeLocked(t);
    buffer_ += error ? ",\"event\":\"log\",\"level\":\"error\",\"text\":\"" : ",\"event\":\"log\",\"level\":\"normal\",\"text\":\"";
    buffer_.append(text);
    buffer_ += "\"}\n";
    if (buffer_.size() >= kFlushAt) flushLocked();
}

void TraceWriter::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    flushLocked();
}

void TraceWriter::keepWindow(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    keepWindow_ = on;
    if (!on) window_.clear();
}

std::vector<TraceWriter::Json> TraceWriter::takeWindow() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Json> taken;
    taken.swap(window_);
    return taken;
}

void TraceWriter::appendLocked(std::string_view line) {
    if (!file_) return;
    buffer_.append(line);
    buffer_ += '\n';
    if (buffer_.size() >= kFlushAt) flushLocked();
}

void TraceWriter::appendTimeLocked(double t) {
    const double r = roundedTime(t);
    // Both sides are already rounded, so an exact comparison is enough to reuse the text.
    if (r != lastT_) {
        // The JSON library's number form, so both kinds of line agree.
        lastTText_ = nlohmann::json(r).dump();
        lastT_ = r;
    }
    buffer_ += lastTText_;
}

void TraceWriter::flushLocked() {
    if (!file_) return;
    if (!buffer_.empty()) {
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        buffer_.clear();
    }
    // Passes on what stdio itself still buffers, which fwrite alone may leave in memory.
    std::fflush(file_);
}

} // namespace runner
