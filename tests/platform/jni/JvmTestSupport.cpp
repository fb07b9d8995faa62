/*
 * Starts a checked JVM for the test process and gives tests a view of what happens inside it.
 * main() settles the mode first, then RUN_ALL_TESTS sets up JvmEnvironment, which creates the VM
 * for that mode and hands it to eng::JniHelper. JVM output arrives through captureJvmOutput in a
 * buffer that grows for the whole run, so HostTest notes its length in SetUp and looks only at the
 * tail in TearDown. The VM and env globals are null before the environment is set up and again
 * after it is torn down.
 */
#include "tests/platform/jni/JvmTestSupport.h"

#include "platform/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace jnitest {

namespace {

HostMode g_mode = HostMode::Full;
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;

std::mutex g_outputMutex;
std::string g_output;

// The JVM's output hook: keeps a copy for the tests, still prints it.
jint JNICALL captureJvmOutput(FILE* stream, const char* format, va_list args) {
    char text[2048];
    va_list copy;
    // Formatting consumes a va_list, and the list is needed again for the print below, so a copy
    // is formatted here.
    va_copy(copy, args);
    const int n = std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    if (n > 0) {
        std::lock_guard<std::mutex> lock(g_outputMutex);
        // vsnprintf returns the length the whole text would have had, not what fitted: a
        // 3000-character message yields n = 3000, but only 2047 characters are in the buffer.
        g_output.append(text, std::min<size_t>(static_cast<size_t>(n), sizeof text - 1));
    }
    return std::vfprintf(stream, format, args);
}

bool installJarLoaderInFrame(JNIEnv* env, const std::string& jar) {
    jclass urlClass = env->FindClass("java/net/URL");
    jmethodID urlInit = env->GetMethodID(urlClass, "<init>", "(Ljava/lang/String;)V");
    jstring spec = env->NewStringUTF(("file:" + jar).c_str());
    jobject url = env->NewObject(urlClass, urlInit, spec);
    if (env->ExceptionCheck()) return false;
    jobjectArray urls = env->NewObjectArray(1, urlClass, url);
    jclass loaderClass = env->FindClass("java/net/URLClassLoader");
    jmethodID loaderInit = env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V");
    jobject loader = env->NewObject(loaderClass, loaderInit, urls);
    if (env->ExceptionCheck()) return false;
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID setLoader = env->GetMethodID(threadClass, "setContextClassLoader", "(Ljava/lang/ClassLoader;)V");
    jobject thread = env->CallStaticObjectMethod(threadClass, current);
    if (env->ExceptionCheck()) return false;
    env->CallVoidMethod(thread, setLoader, loader);
    return !env->ExceptionCheck();
}

// Makes the main thread's context class loader a fresh URLClassLoader over
// the jar, which the system class loader (and so FindClass) does not see.
bool installJarLoader(JNIEnv* env, const std::string& jar) {
    // The frame releases the local references made by the steps inside it, whichever of their
    // returns is taken. The loader survives the pop because the thread object holds it.
    if (env->PushLocalFrame(16) != JNI_OK) return false;
    const bool ok = installJarLoaderInFrame(env, jar);
    if (!ok) env->ExceptionDescribe();
    env->PopLocalFrame(nullptr);
    return ok;
}

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string jar = g_mode == HostMode::Lean ? ENG_HOST_LEAN_JAR : ENG_HOST_JAR;
        const std::string classPath = "-Djava.class.path=" + (g_mode == HostMode::Loader ? "" : jar);
        // The options point into classPath, which therefore has to live until JNI_CreateJavaVM
        // returns.
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // An option the JVM does not know makes creation fail instead of being dropped quietly.
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, &env, &args), JNI_OK) << "cannot create the JVM";
        g_env = static_cast<JNIEnv*>(env);
        if (g_mode == HostMode::Loader) {
            ASSERT_TRUE(installJarLoader(g_env, jar)) << "cannot set up a class loader over " << jar;
        }
        // As JNI_OnLoad would: from a thread whose loader knows the host.
        eng::JniHelper::setJavaVM(g_vm);
        // Warnings from start-up fall before the first test's starting mark, so HostTest would not
        // see them; they are checked here.
        EXPECT_EQ(jvmOutput().find("WARNING"), std::string::npos) << "checked JNI complained:\n" << jvmOutput();
    }

    void TearDown() override {
        eng::JniHelper::setJavaVM(nullptr);
        if (g_vm) g_vm->DestroyJavaVM();
        g_vm = nullptr;
        g_env = nullptr;
    }
};

} // namespace

HostMode hostMode() { return g_mode; }
JavaVM* vm() { return g_vm; }
JNIEnv* mainEnv() { return g_env; }

std::string jvmOutput() {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    return g_output;
}

std::vector<std::string> drainRecords() {
    std::vector<std::string> lines;
    JNIEnv* env = eng::JniHelper::getEnv();
    auto array = static_cast<jobjectArray>(
        eng::JniHelper::callStaticObject("org/trellic/lib/HostRecorder", "drain", "()[Ljava/lang/String;"));
    if (!env || !array) {
        ADD_FAILURE() << "HostRecorder.drain() failed";
        return lines;
    }
    const jsize n = env->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        auto line = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        // A failed read ends the loop with the lines gathered so far and leaves the exception
        // pending, which HostTest::TearDown reports.
        if (env->ExceptionCheck()) break;
        lines.push_back(eng::JniHelper::jstringToUtf8(env, line));
        // Dropping each reference at once keeps the number alive constant however many calls were
        // recorded.
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(array);
    return lines;
}

std::string record(std::string_view cls, std::string_view method, std::string_view signature,
                   std::string_view args, std::string_view thread) {
    std::string line;
    // A tab follows each of the four fields and none follows the thread, so empty arguments still
    // hold their place: A, m, ()V, nothing and main give A, tab, m, tab, ()V, two tabs, main.
    for (std::string_view field : {cls, method, signature, args}) {
        line.append(field);
        line += '\t';
    }
    line.append(thread);
    return line;
}

LogCapture::LogCapture() {
    eng::setLogSink([this](eng::LogLevel, std::string_view text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.emplace_back(text);
    });
}

LogCapture::~LogCapture() {
    // The sink holds this object's address, so it is taken away before the members are destroyed.
    eng::setLogSink({});
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& line : m_lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::string LogCapture::all() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string out;
    for (const auto& line : m_lines) out += line + '\n';
    return out;
}

void HostTest::SetUp() {
    if (hostMode() != m_mode) GTEST_SKIP() << "runs in another --host mode";
    ASSERT_NE(mainEnv(), nullptr);
    // The main thread never returns to Java, so its local references would
    // pile up across tests without a frame of their own.
    ASSERT_EQ(env()->PushLocalFrame(64), JNI_OK);
    m_framePushed = true;
    // Throws away calls recorded before this test, so that a later drain returns just its own.
    drainRecords();
    m_outputBefore = jvmOutput().size();
}

void HostTest::TearDown() {
    // GoogleTest runs TearDown after a skipped or failed SetUp too; without a pushed frame there
    // is nothing to pop or to check.
    if (!m_framePushed) return;
    EXPECT_FALSE(env()->ExceptionCheck()) << "a Java exception was left pending";
    env()->ExceptionClear();
    env()->PopLocalFrame(nullptr);
    const std::string output = jvmOutput().substr(m_outputBefore);
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << "checked JNI complained:\n" << output;
}

} // namespace jnitest

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed the flags it knows, so what remains must be a host mode.
    // With several, the last one wins.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--host=full") jnitest::g_mode = jnitest::HostMode::Full;
        else if (arg == "--host=lean") jnitest::g_mode = jnitest::HostMode::Lean;
        else if (arg == "--host=loader") jnitest::g_mode = jnitest::HostMode::Loader;
        else {
            std::fprintf(stderr, "unknown argument %s (expected --host=full|lean|loader)\n", argv[i]);
            return 2;
        }
    }
    ::testing::AddGlobalTestEnvironment(new jnitest::JvmEnvironment);
    return RUN_ALL_TESTS();
}
