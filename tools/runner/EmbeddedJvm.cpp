#include "tools/runner/EmbeddedJvm.h"

#include "platform/jni/JniHelper.h"

#include <cstdarg>
#include <cstdio>
#include <thread>

namespace runner {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// The process's one VM (a process can create only one), for the native the
// stand-in host calls.
EmbeddedJvm* theJvm = nullptr;

// The VM's messages (the checked-JNI warnings among them) go to standard
// error: the trace may be on standard output.
jint JNICALL jvmOutputToStderr(FILE*, const char* format, va_list args) { return std::vfprintf(stderr, format, args); }

// A failed FindClass leaves a Java exception pending, which must be cleared before further JNI
// calls. The result is a global reference, usable from other threads and after the local frame
// ends; the caller must delete it.
jclass globalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) {
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes characters beyond
// U+FFFF differently. The result is a local reference.
jstring newJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string units = HostSide::utf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// HostRecorder's line: class, method, signature, arguments joined with ", ",
// thread; separated by tabs.
HostRecord parseRecord(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // A line with fewer than five fields gets empty ones, so the indexing below stays in range.
    fields.resize(5);
    HostRecord r{fields[0], fields[1], fields[2], {}, fields[4]};
    const std::string& args = fields[3];
    // An empty field means no arguments, not one empty argument. For "a, b" the comma is at 1, so
    // the second piece starts at 3.
    for (size_t pos = 0; !args.empty();) {
        const size_t comma = args.find(", ", pos);
        r.args.push_back(args.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
        if (comma == std::string::npos) break;
        pos = comma + 2;
    }
    return r;
}

} // namespace

std::unique_ptr<EmbeddedJvm> EmbeddedJvm::create(const std::string& classPath, bool checkJni, std::string& error) {
    const std::string classPathOption = "-Djava.class.path=" + classPath;
    std::vector<JavaVMOption> options = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        // The stand-in host is small; the default heap would take a share of the machine.
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        // No hsperfdata files left behind in /tmp by every run.
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        // SIGINT and SIGTERM stay the runner's, which ends the run cleanly on them.
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&jvmOutputToStderr)},
    };
    if (checkJni) options.push_back({const_cast<char*>("-Xcheck:jni"), nullptr});
    JavaVMInitArgs args{};
    args.version = kJniVersion;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;

    std::unique_ptr<EmbeddedJvm> jvm(new EmbeddedJvm());
    void* env = nullptr;
    const jint rc = JNI_CreateJavaVM(&jvm->vm_, &env, &args);
    if (rc != JNI_OK) {
        jvm->vm_ = nullptr;
        error = "cannot create the Java VM (JNI_CreateJavaVM returned " + std::to_string(rc) + ")";
        return nullptr;
    }
    jvm->env_ = static_cast<JNIEnv*>(env);
    if (!jvm->lookUpHost(error)) return nullptr;
    return jvm;
}

bool EmbeddedJvm::lookUpHost(std::string& error) {
    struct Wanted {
        const char* name;
        jclass* slot;
    };
    const Wanted wanted[] = {
        {"org/trellic/lib/TrellicRenderer", &renderer_},
        {"com/plumeward/trellic/jni/AndroidJNI", &bridge_},
        {"org/trellic/lib/TrellicActivity", &activity_},
        {"org/trellic/lib/HostRecorder", &recorder_},
    };
    for (const Wanted& w : wanted) {
        *w.slot = globalClass(env_, w.name);
        if (!*w.slot) {
            error = std::string("the host jar lacks the class ") + w.name;
            return false;
        }
    }
    reportEachCall_ = env_->GetStaticMethodID(recorder_, "reportEachCall", "(Z)V");
    setLanguage_ = env_->GetStaticMethodID(activity_, "setDeviceLanguage", "(Ljava/lang/String;)V");
    if (!reportEachCall_ || !setLanguage_) {
        env_->ExceptionClear();
        error = "the host jar lacks HostRecorder.reportEachCall or TrellicActivity.setDeviceLanguage";
        return false;
    }
    char name[] = "reported";
    char signature[] = "(Ljava/lang/String;)V";
    const JNINativeMethod native{name, signature, reinterpret_cast<void*>(&EmbeddedJvm::reported)};
    if (env_->RegisterNatives(recorder_, &native, 1) != JNI_OK) {
        env_->ExceptionClear();
        error = "cannot register HostRecorder.reported";
        return false;
    }
    theJvm = this;
    return true;
}

EmbeddedJvm::~EmbeddedJvm() {
    if (!vm_) return;
    setHostCallListener({});
    if (theJvm == this) theJvm = nullptr;
    for (jclass c : {renderer_, bridge_, activity_, recorder_})
        if (c) env_->DeleteGlobalRef(c);
    vm_->DestroyJavaVM();
}

// The frame releases the new string. ExceptionDescribe prints the exception and also clears it, so
// a failure does not leak into the next JNI call.
bool EmbeddedJvm::setDeviceLanguage(const std::string& code) {
    pushFrame();
    env_->CallStaticVoidMethod(activity_, setLanguage_, newJavaString(env_, code));
    const bool threw = env_->ExceptionCheck();
    if (threw) env_->ExceptionDescribe();
    popFrame();
    return !threw;
}

// frames_ counts only the pushes that succeeded, since a failed one leaves an exception and no
// frame to pop.
void EmbeddedJvm::pushFrame() {
    // The main thread never returns to Java, so without frames its local
    // references would pile up over a run of many thousand calls.
    if (env_->PushLocalFrame(32) == JNI_OK) ++frames_;
    else env_->ExceptionClear();
}

// Does nothing at a count of zero. Local references made since the matching push are invalid
// afterwards.
void EmbeddedJvm::popFrame() {
    if (frames_ == 0) return;
    --frames_;
    env_->PopLocalFrame(nullptr);
}

// Returns a local reference, or null with a Java exception pending when the allocation fails. The
// cast relies on int and jint having the same size.
jintArray EmbeddedJvm::newIntArray(const std::vector<int>& values) {
    const auto n = static_cast<jsize>(values.size());
    jintArray a = env_->NewIntArray(n);
    if (a) env_->SetIntArrayRegion(a, 0, n, reinterpret_cast<const jint*>(values.data()));
    return a;
}

jfloatArray EmbeddedJvm::newFloatArray(const std::vector<float>& values) {
    const auto n = static_cast<jsize>(values.size());
    jfloatArray a = env_->NewFloatArray(n);
    if (a) env_->SetFloatArrayRegion(a, 0, n, values.data());
    return a;
}

// A JNIEnv is valid only on its own thread, hence the attach. The join blocks the caller until the
// call is over, which keeps the captured references alive and stops the two threads from running
// game code at once.
void EmbeddedJvm::callOnHostThread(const BridgeCall& call, const std::optional<std::string>& arg) {
    std::thread host([&] {
        JNIEnv* env = nullptr;
        char name[] = "host";
        JavaVMAttachArgs attach{kJniVersion, name, nullptr};
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), &attach) != JNI_OK) {
            std::fprintf(stderr, "quintaloo_runner: cannot attach the host thread to the Java VM\n");
            return;
        }
        jstring text = arg ? newJavaString(env, *arg) : nullptr;
        // `text` is null when there is no argument; bridge_ can be used here because it is a
        // global reference.
        call(env, bridge_, text);
        if (env->ExceptionCheck()) env->ExceptionDescribe();
        if (text) env->DeleteLocalRef(text);
        // An attached native thread must detach before it ends.
        vm_->DetachCurrentThread();
    });
    host.join();
}

void EmbeddedJvm::setHostCallListener(HostCallListener listener) {
    // Switched off before the listener goes, on after it is there: the
    // recorder calls `reported` only while it is on.
    if (!listener && listener_) env_->CallStaticVoidMethod(recorder_, reportEachCall_, JNI_FALSE);
    const bool on = static_cast<bool>(listener);
    listener_ = std::move(listener);
    if (on) env_->CallStaticVoidMethod(recorder_, reportEachCall_, JNI_TRUE);
    if (env_->ExceptionCheck()) env_->ExceptionDescribe();
}

void JNICALL EmbeddedJvm::reported(JNIEnv* env, jclass, jstring line) {
    // Under the recorder's lock: calls from two threads arrive one at a time.
    if (theJvm && theJvm->listener_) theJvm->listener_(parseRecord(eng::JniHelper::jstringToUtf8(env, line)));
}

} // namespace runner
