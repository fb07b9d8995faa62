/*
 * Starts the runner binary as a child process, waits for it to end and turns what it left behind
 * into a RunResult. Its output streams and trace go to numbered files in the test's TempDir, which
 * are read back once the child has been reaped, so that directory must outlive the call. The
 * RunResult methods then only search that collected data. A directory or child that cannot be
 * created is reported as a gtest failure rather than thrown.
 */
#include "tests/tools/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace runnertest {

namespace fs = std::filesystem;

namespace {

// Yields an empty string for a file that cannot be opened; the polling in runRunner relies on this
// while the trace does not exist yet.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Reading "event" unchecked is fine because runRunner puts only objects with a string "event" into
// trace.
std::vector<nlohmann::json> RunResult::events(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : trace)
        if (line["event"] == kind) out.push_back(line);
    return out;
}

bool RunResult::logged(const std::string& text) const {
    for (const auto& line : events("log"))
        if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// Filters the raw text, not the parsed events, so comparing two runs also covers malformed lines
// and key order.
std::vector<std::string> RunResult::repeatableLines() const {
    std::vector<std::string> out;
    std::istringstream lines(traceText);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"runner: peak resident memory ") == std::string::npos) out.push_back(line);
    return out;
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "runner-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place, which is why pattern is a mutable string and is
    // copied to path_ only afterwards.
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary directory";
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
    const std::string path = path_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // child is given the path.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

RunResult runRunner(const std::vector<std::string>& args, const TempDir& dir, const Spawn& how) {
    // Numbers the files, so several runs sharing one TempDir keep separate traces: trace-1.jsonl,
    // then trace-2.jsonl.
    static int serial = 0;
    const std::string tag = std::to_string(++serial);
    const std::string tracePath = dir.path() + "/trace-" + tag + ".jsonl";
    const std::string stderrPath = dir.path() + "/stderr-" + tag + ".txt";

    std::vector<std::string> argv = {QUINTALOO_RUNNER};
    if (!how.traceOnStdout) argv.insert(argv.end(), {"--trace", tracePath});
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers refer into argv's strings, so argv must not change from here until the spawn.
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, how.traceOnStdout ? tracePath.c_str() : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    RunResult result;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << cargs[0];
        return result;
    }
    int status = 0;
    bool reaped = false;
    if (how.signalOnceRunning) {
        // Bounded, so a runner that never gets going fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!reaped && readAll(tracePath).find("\"event\":\"scene\"") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            // WNOHANG returns 0 while the child runs. Once it has been reaped its pid may be
            // reused, so both the kill and the blocking wait below are skipped.
            reaped = waitpid(pid, &status, WNOHANG) == pid;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!reaped) ::kill(pid, how.signalOnceRunning);
    }
    if (!reaped) waitpid(pid, &status, 0);
    // Follows the shell's convention: a child killed by SIGTERM (15) gives 143, the same number as
    // one that exits with 143 itself.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.stderrText = readAll(stderrPath);
    result.traceText = readAll(tracePath);

    std::istringstream lines(result.traceText);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a broken line parses to a discarded value, fails is_object and
        // lands in badLines.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("t") && j["t"].is_number() && j.contains("event") && j["event"].is_string())
            result.trace.push_back(std::move(j));
        else
            result.badLines.push_back(line);
    }
    return result;
}

} // namespace runnertest
