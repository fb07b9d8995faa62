#include "tests/support/LoopbackServer.h"
#include "tests/tools/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using runnertest::runRunner;
using runnertest::TempDir;

// The analytics endpoint comes from the environment at run time: pointed at a
// loopback server, the main menu's hit is sent and its completion traced.
// The completion prints the response body to standard output; with the trace
// on standard output (the default) that lands on standard error instead, and
// the trace stays one JSON object a line.
TEST(RunnerNoJvm, AnalyticsHitReachesALoopbackEndpointAndItsCompletionIsTraced) {
    test::LoopbackServer server;
    server.answer("/collect", {200, "ok", "", {}});
    setenv("QUINTALOO_ANALYTICS_ENDPOINT", server.url("/collect").c_str(), 1);
    setenv("QUINTALOO_ANALYTICS_TRACKING_ID", "UA-LOOP", 1);
    TempDir dir;
    const auto r = runRunner({"--no-jvm", "--no-render", "--seed", "3", "--script", dir.write("s", "wait 3\n")}, dir,
                             {.traceOnStdout = true});
    unsetenv("QUINTALOO_ANALYTICS_ENDPOINT");
    unsetenv("QUINTALOO_ANALYTICS_TRACKING_ID");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(r.badLines.empty()) << "not a trace line: " << r.badLines.front();
    EXPECT_NE(r.stderrText.find("Http Test, dump data: ok\n"), std::string::npos) << r.stderrText;
    const auto http = r.events("http");
    ASSERT_EQ(http.size(), 2u) << r.traceText;
    const std::string url = http[0]["url"];
    EXPECT_NE(url.find("&tid=UA-LOOP&"), std::string::npos) << url;
    EXPECT_NE(url.find("&cd=QuintalooMain&qt=2500&z=185"), std::string::npos) << url;
    EXPECT_EQ(http[1]["status"], 200);
    EXPECT_TRUE(r.logged("Success. Thank You"));
    ASSERT_EQ(server.requestLines().size(), 1u);
}

} // namespace
