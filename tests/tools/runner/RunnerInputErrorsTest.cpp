// Bad input to the runner itself: a malformed script or a bad option stops
// the run before the game starts, with a message naming the line or option.
#include "tests/tools/runner/RunnerProcess.h"

#include <gtest/gtest.h>

namespace runnertest {
namespace {

struct ScriptCase {
    const char* script;
    int line;
    const char* message;
};

TEST(RunnerNoJvm, MalformedScriptExitsNamingTheLine) {
    const ScriptCase cases[] = {
        {"wait 1\ntapp 3 4\n", 2, "unknown command 'tapp'"},
        {"wait\n", 1, "too few arguments; expected 'wait S'"},
        {"# a comment\n\n  tap 10 abc   # trailing comment\n", 3, "Y is not a number: 'abc'"},
        {"down -1 3 4\n", 1, "ID is not a finger number"},
        {"cancel 0 3\n", 1, "too few arguments; expected 'cancel ID X Y'"},
        {"drag 1 2 3 4\n", 1, "too few arguments; expected 'drag X1 Y1 X2 Y2 S'"},
        {"wait -2\n", 1, "S must not be negative"},
        {"back now\n", 1, "too many arguments; expected 'back'"},
        {"wait nan\n", 1, "S is not a number"},
        {"shot ../escape\n", 1, "shot NAME may hold"},
        {"host Foo\n", 1, "unknown host method 'Foo'"},
        {"host ScaleMyView\n", 1, "host ScaleMyView needs an ARG"},
        {"host AdColonyVideoShown 3\n", 1, "host AdColonyVideoShown takes no argument"},
        {"type   \n", 1, "type needs the TEXT"},
        {"expect\n", 1, "expect needs what to expect"},
        {"expect sound a.mp3\n", 1, "unknown expectation 'sound'"},
        {"expect no scene Foo\n", 1, "'expect no scene' is not an expectation"},
        {"expect setting Level_2_Status\n", 1, "too few arguments; expected 'expect setting KEY VALUE'"},
        {"expect effect a.mp3 b.mp3\n", 1, "too many arguments; expected 'expect effect FILE'"},
        {"expect effect \"particle 3.mp3\n", 1, "unterminated quote"},
        {"expect music loud a.mp3\n", 1, "unknown music OP 'loud'"},
        {"expect music volume high\n", 1, "the volume is not a number: 'high'"},
        {"expect no log\n", 1, "expect log needs the TEXT"},
        {"expect effect a.mp3 at 1 after b\n", 1, "expected 'at S' or 'at S after scene NAME'"},
        {"mark\n", 1, "too few arguments; expected 'mark NAME'"},
        {"mark a/b\n", 1, "mark NAME may hold"},
        {"mark m\nwait 1\nmark m\n", 3, "mark m is already on line 1"},
    };
    for (const ScriptCase& c : cases) {
        TempDir dir;
        const std::string path = dir.write("script.txt", c.script);
        const RunResult r = runRunner({"--no-jvm", "--no-render", "--script", path}, dir);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.stderrText.find(path + ":" + std::to_string(c.line) + ": " + c.message), std::string::npos)
            << "script:\n" << c.script << "stderr:\n" << r.stderrText;
        EXPECT_TRUE(r.trace.empty()) << "the game started for a malformed script:\n" << c.script;
    }
}

TEST(RunnerNoJvm, BadOptionExitsNamingTheOption) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frame", "1024"}, "--frame expects WxH"},
        {{"--frame", "0x768"}, "--frame expects WxH"},
        {{"--seconds", "-1"}, "--seconds expects game seconds"},
        {{"--seed", "x"}, "--seed expects a whole number"},
        {{"--monkey"}, "--monkey needs a value"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--no-jvm", "--jvm-check"}, "contradict"},
        {{"--script", "/nonexistent/script"}, "/nonexistent/script: cannot read the script"},
        {{"--until", "monkey"}, "--until needs a --script"},
        {{"--stay"}, "--stay is for the monkey: it needs --monkey N"},
        {{"--monkey-seed", "-3", "--monkey", "5"}, "--monkey-seed expects a whole number"},
    };
    for (const auto& [args, message] : cases) {
        TempDir dir;
        const RunResult r = runRunner(args, dir);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.stderrText.find(message), std::string::npos) << args[0] << ": " << r.stderrText;
    }
}

} // namespace
} // namespace runnertest
