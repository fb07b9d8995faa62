#include "platform/jni/JniHelper.h"

#include "platform/base/Log.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_4;

// Written by setJavaVM before the host starts calling from other threads and
// read from any thread afterwards. The loader is published after its
// loadClass id, so a reader that sees the loader also sees the id.
std::atomic<JavaVM*> g_vm{nullptr};
std::atomic<jobject> g_loader{nullptr};
std::atomic<jmethodID> g_loadClass{nullptr};
// Without a VM (a desktop run) every host call finds none: the first says
// so, the rest (tens of thousands in a long run) would bury the log.
std::atomic<bool> g_noVmLogged{false};

// The key's value is the VM the thread was attached to; glibc calls the
// destructor only for threads that set a value, i.e. the ones we attached.
void detachAtThreadExit(void* vm) {
    static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

// The function-local static creates the key once, even when several threads attach at the same
// moment.
pthread_key_t detachKey() {
    static const pthread_key_t key = [] {
        pthread_key_t k;
        pthread_key_create(&k, detachAtThreadExit);
        return k;
    }();
    return key;
}

// Thread.currentThread().getContextClassLoader() as a global reference, or null.
jobject contextClassLoader(JNIEnv* env) {
    // Each step runs only when the previous one left nothing pending.
    jobject loader = nullptr;
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID current = threadClass
        ? env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;") : nullptr;
    jmethodID getLoader = current
        ? env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    // A non-null getLoader means the class and both method ids were found, so this one test covers
    // all three lookups.
    jobject thread = getLoader ? env->CallStaticObjectMethod(threadClass, current) : nullptr;
    if (thread && !env->ExceptionCheck()) {
        jobject local = env->CallObjectMethod(thread, getLoader);
        // A local reference would be valid on this thread only and end with its native frame; the
        // global one can be stored and used from any thread.
        if (local && !env->ExceptionCheck()) loader = env->NewGlobalRef(local);
        env->DeleteLocalRef(local);
    }
    JniHelper::clearException(env, "reading the context class loader");
    env->DeleteLocalRef(thread);
    env->DeleteLocalRef(threadClass);
    return loader;
}

// Returns a local reference, or null with no exception pending. The loader is asked only after
// FindClass has failed.
jclass findClass(JNIEnv* env, const char* className) {
    jclass found = env->FindClass(className);
    if (found) return found;
    // Expected on threads attached from native code; the loader is the answer.
    env->ExceptionClear();
    jobject loader = g_loader.load(std::memory_order_acquire);
    if (!loader) return nullptr;
    std::string dotted(className);
    // FindClass takes slashes but ClassLoader.loadClass takes dots, so "org/example/Foo" is passed
    // on as "org.example.Foo".
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    jstring name = env->NewStringUTF(dotted.c_str());
    if (name) found = static_cast<jclass>(env->CallObjectMethod(loader, g_loadClass.load(), name));
    if (env->ExceptionCheck()) {
        // ClassNotFoundException: the class is missing for this loader too.
        env->ExceptionClear();
        // What a JNI call returns after throwing has no meaning, so it must not reach the caller
        // as a class.
        found = nullptr;
    }
    env->DeleteLocalRef(name);
    return found;
}

// Expects no pending exception, as it makes ordinary JNI calls. If toString itself throws, that
// exception is dropped with a plain ExceptionClear and the placeholder text stays; clearException
// would call back into this function.
std::string describe(JNIEnv* env, jthrowable thrown) {
    std::string text = "(no description)";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    jobject str = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
    if (env->ExceptionCheck()) env->ExceptionClear();
    else if (str) text = JniHelper::jstringToUtf8(env, static_cast<jstring>(str));
    env->DeleteLocalRef(str);
    env->DeleteLocalRef(objectClass);
    return text;
}

// Appends one code point as one to four bytes. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80
// | 0x02 and 0x80 | 0x2C give E2 82 AC.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    JavaVM* oldVm = g_vm.load();
    if (jobject oldLoader = g_loader.exchange(nullptr)) {
        JNIEnv* env = nullptr;
        if (oldVm && oldVm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) == JNI_OK)
            env->DeleteGlobalRef(oldLoader);
    }
    g_vm.store(vm);
    g_noVmLogged.store(false);
    if (!vm) return;

    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) {
        log("JniHelper: VM handed over from a thread the VM does not know; classes are found with FindClass only");
        return;
    }
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass = loaderClass
        ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
        : nullptr;
    env->DeleteLocalRef(loaderClass);
    clearException(env, "looking up ClassLoader.loadClass");
    jobject loader = loadClass ? contextClassLoader(env) : nullptr;
    if (!loader) {
        log("JniHelper: no application class loader; classes are found with FindClass only");
        return;
    }
    g_loadClass.store(loadClass);
    g_loader.store(loader, std::memory_order_release);
}

JavaVM* JniHelper::getJavaVM() {
    return g_vm.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) {
        if (!g_noVmLogged.exchange(true)) logError("JniHelper: no Java VM has been set");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        logError("JniHelper: GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    // The Java thread takes the native thread's name, so host-side logs and
    // stack dumps show which of our threads made a call.
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    JavaVMAttachArgs args{kJniVersion, name[0] ? name : nullptr, nullptr};
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        logError("JniHelper: failed to attach thread \"%s\" to the Java VM", name);
        return nullptr;
    }
    pthread_setspecific(detachKey(), vm);
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
    if (!className || !methodName || !signature) {
        logError("JniHelper: static method lookup without a class, name or signature");
        return false;
    }
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = findClass(env, className);
    if (!cls) {
        logError("Failed to find class %s", className);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        // A failed lookup leaves a Java error pending, and most JNI calls are not allowed until it
        // is cleared.
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        logError("Failed to find static method id of %s.%s %s", className, methodName, signature);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

bool JniHelper::callStaticVoid(const char* className, const char* methodName,
                               const char* signature, ...) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, signature)) return false;
    va_list args;
    va_start(args, signature);
    // Nothing checks the variadic arguments against the signature: "(I)V" needs exactly one jint,
    // and a mismatch is undefined behaviour.
    info.env->CallStaticVoidMethodV(info.classID, info.methodID, args);
    va_end(args);
    const bool threw = clearException(info.env, (std::string(className) + "." + methodName).c_str());
    info.env->DeleteLocalRef(info.classID);
    return !threw;
}

jobject JniHelper::callStaticObject(const char* className, const char* methodName,
                                    const char* signature, ...) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, signature)) return nullptr;
    va_list args;
    va_start(args, signature);
    jobject result = info.env->CallStaticObjectMethodV(info.classID, info.methodID, args);
    va_end(args);
    // After an exception the returned value is meaningless, so callers get null instead.
    if (clearException(info.env, (std::string(className) + "." + methodName).c_str())) result = nullptr;
    info.env->DeleteLocalRef(info.classID);
    return result;
}

bool JniHelper::clearException(JNIEnv* env, const char* context) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before describe runs, because toString cannot be called with an exception pending.
    // The local reference in thrown keeps the object reachable meanwhile.
    env->ExceptionClear();
    const std::string what = describe(env, thrown);
    logError("Java exception in %s: %s", context ? context : "a JNI call", what.c_str());
    env->DeleteLocalRef(thrown);
    return true;
}

std::string JniHelper::jstringToUtf8(JNIEnv* env, jstring str) {
    if (!env || !str) return {};
    const jsize length = env->GetStringLength(str);
    std::vector<jchar> units(static_cast<size_t>(length));
    env->GetStringRegion(str, 0, length, units.data());
    if (clearException(env, "reading a Java string")) return {};

    // Decoded from UTF-16 rather than taken from GetStringUTFChars, whose
    // modified UTF-8 encodes NUL and characters beyond the BMP in a form
    // standard decoders reject.
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Each surrogate carries ten bits. For D83D DE00 this is 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600, and the extra ++i skips the second unit.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Reached by a low surrogate with no high one before it, or a high one at the end or
            // before another kind of unit. Just this unit is replaced; the next is decoded
            // normally.
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

} // namespace eng
