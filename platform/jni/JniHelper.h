#pragma once
// Calls from native code into the host's Java classes.
//
// The host loads the library and hands its Java VM over once, from JNI_OnLoad.
// After that any native thread may call static Java methods: a thread the VM
// does not know yet is attached on first use, as a daemon so it never holds up
// the VM's shutdown, and detached again when it exits.
//
// A thread attached from native code has no Java frames, so FindClass there
// only sees the system class loader, which on Android does not know the
// application's classes. The class loader current on the thread that handed
// the VM over is therefore kept and asked whenever FindClass fails.
//
// Every failure (no VM, unknown class, unknown method, an exception thrown by
// the Java side) is logged at the error level and leaves no exception pending,
// so a caller can simply skip the call and go on.
#include <jni.h>

#include <string>

namespace eng {

// A resolved static method, valid on the thread that looked it up.
// classID is a local reference the caller deletes once the call is made
// (threads attached from native code never pop their local frame).
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    JniHelper() = delete;

    // Keeps the VM for all later calls and remembers the class loader of the
    // calling thread when that thread is attached (JNI_OnLoad's thread is).
    // Meant to be called once, before other threads make calls; a second call
    // replaces the VM and the loader. Null forgets both.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's env, attaching the thread first when needed.
    // Null (and a log line) when there is no VM or the attach fails; the
    // missing VM is logged once until setJavaVM is called again.
    static JNIEnv* getEnv();

    // Resolves className (slash form, "org/example/Foo") and a static method
    // of it. False, with nothing pending and info untouched, when either is
    // missing.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);

    // Look up and call a static method in one go; arguments follow the JNI
    // signature. callStaticVoid is true when the call ran and returned normally.
    // callStaticObject gives the result as a local reference for the caller to
    // delete, or null when the lookup failed, the call threw or Java returned null.
    static bool callStaticVoid(const char* className, const char* methodName,
                               const char* signature, ...);
    static jobject callStaticObject(const char* className, const char* methodName,
                                    const char* signature, ...);

    // Logs and clears a pending Java exception, naming what was being done.
    // True when there was one.
    static bool clearException(JNIEnv* env, const char* context);

    // The string as standard UTF-8. Null gives an empty string; a lone
    // surrogate (which Java strings may hold) becomes U+FFFD.
    static std::string jstringToUtf8(JNIEnv* env, jstring str);
};

} // namespace eng
