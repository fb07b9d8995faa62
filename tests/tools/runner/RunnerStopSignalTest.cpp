// A run stopped by SIGINT or SIGTERM ends as its script's end would: the
// trace whole up to its last line, the temporary writable directory gone,
// and the shell's status for the signal.
#include "tests/tools/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace runnertest {
namespace {

TEST(RunnerNoJvm, StopSignalEndsTheRunCleanly) {
    const std::pair<int, const char*> signals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}};
    for (const auto& [signal, name] : signals) {
        TempDir dir, temp;
        // The runner makes its writable directory where TMPDIR says.
        const char* oldTemp = std::getenv("TMPDIR");
        const std::string saved = oldTemp ? oldTemp : "";
        setenv("TMPDIR", temp.path().c_str(), 1);
        const RunResult r = runRunner({"--no-jvm", "--no-render", "--seed", "1", "--script",
                                       dir.write("s", "wait 100000\n")},
                                      dir, {.signalOnceRunning = signal});
        if (oldTemp) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");

        EXPECT_EQ(r.exitCode, 128 + signal) << name << ": " << r.stderrText;
        EXPECT_TRUE(r.badLines.empty()) << name << ": a line cut short: " << r.badLines.front();
        ASSERT_GE(r.trace.size(), 3u) << name;
        EXPECT_TRUE(r.logged(std::string("runner: stopped by ") + name)) << r.traceText;
        EXPECT_EQ(r.trace[r.trace.size() - 2]["text"], "runner: exit status " + std::to_string(128 + signal));
        EXPECT_NE(r.trace.back()["text"].get<std::string>().find("runner: peak resident memory"), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_empty(temp.path())) << name << ": the writable directory was left behind";
    }
}

} // namespace
} // namespace runnertest
