// Bad input to the runner itself: a malformed script or a bad option stops
// the run before the game starts, with a message naming the line or option.
#include "tests/tools/runner/RunnerProcess.h"

#include <gtest/gtest.h>

namespace runnertest {
namespace {

using namespace std::string_literals;

struct ScriptCase {
    std::string script; // may hold NUL bytes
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
        {"wait 1\nwait 2e17\n", 2, "S is too large: '2e17' (at most 100000000000000000 seconds)"},
        {"drag 1 2 3 4 1e300\n", 1, "S is too large: '1e300'"},
        // The C string the number is read through would end at the NUL: `wait 1`.
        {"wait 1\0002\n"s, 1, "the line holds a NUL byte"},
        {"wait 1\n\0\n"s, 2, "the line holds a NUL byte"},
        {"# x\0y\n"s, 1, "the line holds a NUL byte"},
        // A byte order mark is skipped, so the word after it is what the message quotes.
        {"\xEF\xBB\xBFtapp 3 4\n", 1, "unknown command 'tapp'"},
        {"\xEF\xBB\xBFwait 1\n\xEF\xBB\xBFwait 1\n", 2, "unknown command '\xEF\xBB\xBFwait'"},
        // Left-off arguments of a negated expectation match any; more than the kind has are an error.
        {"expect no setting Level_2_Status true extra\n", 1,
         "too many arguments; expected 'expect no setting [KEY [VALUE]]'"},
        {"expect no effect a.mp3 b.mp3\n", 1, "too many arguments; expected 'expect no effect [FILE]'"},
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

// A byte order mark at the start is not part of the first command, and an
// `expect no` kind with its arguments left off claims no such event at all.
TEST(RunnerNoJvm, ScriptWithByteOrderMarkAndBareNegationsRuns) {
    TempDir dir;
    const std::string path = dir.write("script.txt", "\xEF\xBB\xBFwait 0.5\n"
                                                     "expect no setting\n"
                                                     "expect no setting Level_2_Status\n"
                                                     "expect no file\n");
    const RunResult r = runRunner({"--no-jvm", "--no-render", "--seed", "1", "--script", path}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_FALSE(r.trace.empty());
}

// `{dir}` in an argument is the case's own directory, which holds a plain
// file `plain` and a script `marks.script` with the marks a, then b.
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
        {{"--script", "{dir}"}, "{dir}: cannot read the script: not a regular file"},
        {{"--script", "/dev/null"}, "/dev/null: cannot read the script: not a regular file"},
        {{"--seconds", "2e17"}, "--seconds 2e17 is too large (at most 100000000000000000)"},
        {{"--script", "{dir}/marks.script", "--writable", "{dir}/plain"}, "--writable {dir}/plain: not a directory"},
        {{"--script", "{dir}/marks.script", "--writable", "{dir}/plain/sub"},
         "--writable {dir}/plain/sub: cannot make the directory"},
        {{"--script", "{dir}/marks.script", "--until", "a", "--replay", "2", "b"},
         "--replay 2 b: the line 'mark b' of {dir}/marks.script comes after 'mark a', which --until cuts the script at"},
        {{"--script", "{dir}/marks.script", "--replay", "2", "c"}, "--replay 2 c: {dir}/marks.script has no line 'mark c'"},
        {{"--script", "{dir}/marks.script", "--until", "c"}, "--until c: {dir}/marks.script has no line 'mark c'"},
    };
    const auto inDir = [](std::string text, const std::string& dir) {
        for (size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at + dir.size()))
            text.replace(at, 5, dir);
        return text;
    };
    for (const auto& [args, message] : cases) {
        TempDir dir;
        dir.write("plain", "");
        dir.write("marks.script", "wait 1\nmark a\nwait 1\nmark b\n");
        std::vector<std::string> given;
        for (const std::string& a : args) given.push_back(inDir(a, dir.path()));
        const RunResult r = runRunner(given, dir);
        EXPECT_EQ(r.exitCode, 2) << given[0];
        EXPECT_NE(r.stderrText.find(inDir(message, dir.path())), std::string::npos) << given[0] << ": " << r.stderrText;
        EXPECT_TRUE(r.trace.empty()) << "the game started for " << given[0];
    }
}

// The commands are documented in the README's Runner section; --help says so.
TEST(RunnerNoJvm, HelpPointsToWhereTheCommandsAreDocumented) {
    TempDir dir;
    const RunResult r = runRunner({"--help"}, dir, {.traceOnStdout = true});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.traceText.find("README.md, section Runner"), std::string::npos) << r.traceText;
}

} // namespace
} // namespace runnertest
