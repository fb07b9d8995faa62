#pragma once
// One real JVM per test process, holding the stand-in host, and what the
// tests need around it: the mode the process was started in, the host's call
// record, the engine log and the JVM's own output.
//
// The JVM is created once (a process cannot create a second one), so every
// CTest entry runs this executable with --host=full|lean|loader and the tests
// written for another mode skip.
#include "platform/jni/JniHelper.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace jnitest {

enum class HostMode {
    Full,   // host.jar on the class path
    Lean,   // host-lean.jar on the class path: the application class lacks methods
    Loader, // host.jar reachable only through the main thread's context class loader
};

HostMode hostMode();
JavaVM* vm();
// The main thread's env; the JVM was created on it.
JNIEnv* mainEnv();

// Everything the JVM printed (the -Xcheck:jni warnings among it) so far.
std::string jvmOutput();

// HostRecorder.drain(), one tab-separated line per recorded call.
std::vector<std::string> drainRecords();

// The line HostRecorder writes for a call.
std::string record(std::string_view cls, std::string_view method, std::string_view signature,
                   std::string_view args, std::string_view thread);

// Collects engine log lines, from any thread, while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool contains(std::string_view text) const;
    std::string all() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// Skips outside its mode; otherwise gives each test a fresh local frame on
// the main thread and an empty call record, and fails the test when the
// checked JNI complained while it ran.
class HostTest : public ::testing::Test {
protected:
    explicit HostTest(HostMode mode) : m_mode(mode) {}
    void SetUp() override;
    void TearDown() override;

    JNIEnv* env() const { return mainEnv(); }

private:
    HostMode m_mode;
    bool m_framePushed = false;
    size_t m_outputBefore = 0;
};

} // namespace jnitest
