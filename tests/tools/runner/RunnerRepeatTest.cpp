// Two runs with the same seed, script and options write the same trace but
// for its last line (the peak memory), with the default options: a fresh
// temporary writable directory each, the VM and a GL context.
#include "tests/tools/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace runnertest {
namespace {

TEST(RunnerJvm, LevelOneWritesTheSameTraceTwice) {
    TempDir dir;
    const std::string script = std::string(QUINTALOO_PLAY_SCRIPTS) + "/invitations1.script";
    const RunResult a = runRunner({"--seed", "1", "--script", script}, dir);
    const RunResult b = runRunner({"--seed", "1", "--script", script}, dir);
    ASSERT_EQ(a.exitCode, 0) << a.stderrText;
    ASSERT_EQ(b.exitCode, 0) << b.stderrText;
    // The card-saving scene logs the writable directory; the runner writes its own temporary one as a token.
    EXPECT_TRUE(a.logged("<writable>/")) << "the card scene's directory line is not in the trace";
    const std::vector<std::string> la = a.repeatableLines(), lb = b.repeatableLines();
    ASSERT_EQ(la.size(), lb.size());
    for (size_t i = 0; i < la.size(); ++i) ASSERT_EQ(la[i], lb[i]) << "line " << i + 1;
}

} // namespace
} // namespace runnertest
