/*
 * Exercises JniHelper against a running Java VM whose host classes record the calls that reach
 * them. A fixture picks the kind of host through the HostMode it gives its base class; the test
 * then calls through JniHelper and compares drainRecords with the expected calls, including
 * arguments and the Java thread's name. Failures are checked on three sides: the return value, the
 * captured log and the absence of a pending Java exception. Worker threads are joined before their
 * records are read, so the order of the records is fixed.
 */
#include "tests/platform/jni/JvmTestSupport.h"

#include "platform/jni/JniHelper.h"

#include <pthread.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using eng::JniHelper;
using eng::JniMethodInfo;
using jnitest::HostMode;
using jnitest::LogCapture;
using jnitest::drainRecords;
using jnitest::record;

// Class names use slashes, as JNI lookups expect, not the dots of Java source.
constexpr const char* kApp = "com/tarvello/quintalooapp/quintalooapp";
constexpr const char* kActivity = "org/trellic/lib/TrellicActivity";
// Takes nothing and returns an object of the class named by kApp, so the two constants must change
// together.
constexpr const char* kInstanceSig = "()Lcom/tarvello/quintalooapp/quintalooapp;";
constexpr const char* kLanguageSig = "(Ljava/lang/String;)V";

// The language number the way the game sends it: its own string and class
// references deleted after the call.
void callMultilang(JNIEnv* env, const char* number) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kApp, "call_multilang", kLanguageSig));
    // The lookup must hand back the environment of the current thread, since a JNIEnv is valid on
    // its own thread alone.
    EXPECT_EQ(info.env, env);
    jstring arg = info.env->NewStringUTF(number);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, arg);
    // Done right after the call, because few JNI functions may be used while an exception is
    // pending.
    EXPECT_FALSE(JniHelper::clearException(info.env, "call_multilang"));
    info.env->DeleteLocalRef(arg);
    // A successful lookup gives the caller a local reference to the class, which the caller must
    // release. The method ID is not a reference and needs no release.
    info.env->DeleteLocalRef(info.classID);
}

// Test-side JNI steps that are expected to succeed: a throw fails the test.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    // Prints the exception and also clears it, so callers can go on using JNI to clean up.
    env->ExceptionDescribe();
    ADD_FAILURE() << "unexpected Java exception";
    return true;
}

// Searches the keys of Thread.getAllStackTraces, which covers live threads, for a thread with the
// given name. A native thread that ended without detaching would still be found there.
bool javaThreadAlive(JNIEnv* env, const std::string& name) {
    // The local frame lets one PopLocalFrame release the references on each way out, early returns
    // included.
    env->PushLocalFrame(16);
    bool alive = false;
    jclass threadClass = env->FindClass("java/lang/Thread");
    jclass mapClass = env->FindClass("java/util/Map");
    jclass collection = env->FindClass("java/util/Collection");
    jmethodID getName = env->GetMethodID(threadClass, "getName", "()Ljava/lang/String;");
    jobject all = env->CallStaticObjectMethod(
        threadClass, env->GetStaticMethodID(threadClass, "getAllStackTraces", "()Ljava/util/Map;"));
    // The comma expression pops the frame first and then yields false.
    if (threw(env)) return env->PopLocalFrame(nullptr), false;
    jobject threads = env->CallObjectMethod(all, env->GetMethodID(mapClass, "keySet", "()Ljava/util/Set;"));
    if (threw(env)) return env->PopLocalFrame(nullptr), false;
    auto array = static_cast<jobjectArray>(
        env->CallObjectMethod(threads, env->GetMethodID(collection, "toArray", "()[Ljava/lang/Object;")));
    if (threw(env)) return env->PopLocalFrame(nullptr), false;
    // Stops at the first match, as names need not be unique.
    for (jsize i = 0; i < env->GetArrayLength(array) && !alive; ++i) {
        jobject thread = env->GetObjectArrayElement(array, i);
        auto threadName = static_cast<jstring>(env->CallObjectMethod(thread, getName));
        // The two references of this round are left to the PopLocalFrame below.
        if (threw(env)) break;
        alive = JniHelper::jstringToUtf8(env, threadName) == name;
        // The number of threads is not known in advance while the frame promises room for 16
        // references, so each round gives its two back.
        env->DeleteLocalRef(threadName);
        env->DeleteLocalRef(thread);
    }
    env->PopLocalFrame(nullptr);
    return alive;
}

// Asks about the thread it runs on, so it must be called from the thread under test with that
// thread's own environment.
bool currentJavaThreadIsDaemon(JNIEnv* env) {
    env->PushLocalFrame(8);
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID isDaemon = env->GetMethodID(threadClass, "isDaemon", "()Z");
    jobject self = env->CallStaticObjectMethod(
        threadClass, env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;"));
    bool daemon = false;
    if (!threw(env)) {
        daemon = env->CallBooleanMethod(self, isDaemon);
        // The result of a call that threw has no meaning, so it is replaced by false.
        if (threw(env)) daemon = false;
    }
    env->PopLocalFrame(nullptr);
    return daemon;
}

class HostCalls : public jnitest::HostTest {
protected:
    HostCalls() : HostTest(HostMode::Full) {}
};

TEST_F(HostCalls, StaticCallsReachTheHostWithTheirArguments) {
    jobject shown = JniHelper::callStaticObject(kApp, "showMore", kInstanceSig);
    jobject instance = JniHelper::callStaticObject(kApp, "getInstance", kInstanceSig);
    ASSERT_NE(shown, nullptr);
    // Two local references to one object may have different pointer values, so identity has to be
    // asked of the VM.
    EXPECT_TRUE(env()->IsSameObject(shown, instance));
    EXPECT_NE(JniHelper::callStaticObject(kApp, "mainScreenFalse", kInstanceSig), nullptr);
    EXPECT_TRUE(JniHelper::callStaticVoid(kActivity, "showInterstitialAd", "()V"));
    // The same method is reached in two ways: through the looked-up method ID here, and through
    // callStaticVoid with a variadic argument further down.
    callMultilang(env(), "19");
    callMultilang(env(), "0");
    jstring text = env()->NewStringUTF("7");
    EXPECT_TRUE(JniHelper::callStaticVoid(kApp, "call_multilang", kLanguageSig, text));

    // Compares the whole list, so a missing, repeated or reordered call fails as well as a wrong
    // argument.
    EXPECT_EQ(drainRecords(), (std::vector<std::string>{
                                  record(kApp, "showMore", kInstanceSig, "", "main"),
                                  record(kApp, "getInstance", kInstanceSig, "", "main"),
                                  record(kApp, "mainScreenFalse", kInstanceSig, "", "main"),
                                  record(kActivity, "showInterstitialAd", "()V", "", "main"),
                                  record(kApp, "call_multilang", kLanguageSig, "19", "main"),
                                  record(kApp, "call_multilang", kLanguageSig, "0", "main"),
                                  record(kApp, "call_multilang", kLanguageSig, "7", "main"),
                              }));
}

// The contract with the host: every method the library calls, and every
// native it must provide, resolves with exactly this name and signature.
TEST_F(HostCalls, EveryContractMemberResolves) {
    struct Member {
        const char* cls;
        const char* method;
        const char* signature;
    };
    // Signatures give the parameters in parentheses and then the result: ([I[F[F)V takes an int
    // array and two float arrays and returns nothing. The native methods are looked up as static
    // ones too. Finding them proves that they are declared, not that an implementation is
    // registered.
    const Member members[] = {
        {kApp, "showMore", kInstanceSig},
        {kApp, "hideMore", kInstanceSig},
        {kApp, "mainScreenTrue", kInstanceSig},
        {kApp, "mainScreenFalse", kInstanceSig},
        {kApp, "getInstance", kInstanceSig},
        {kApp, "call_multilang", kLanguageSig},
        {kActivity, "showInterstitialAd", "()V"},
        {kActivity, "getCurrentLanguage", "()Ljava/lang/String;"},
        {kActivity, "setDeviceLanguage", "(Ljava/lang/String;)V"},
        {"com/plumeward/trellic/jni/AndroidJNI", "ScaleMyView", "(Ljava/lang/String;)V"},
        {"com/plumeward/trellic/jni/AndroidJNI", "isAdColonyAdAvailable", "()V"},
        {"com/plumeward/trellic/jni/AndroidJNI", "AdColonyVideoShown", "()V"},
        {"org/trellic/lib/TrellicRenderer", "nativeInit", "(II)V"},
        {"org/trellic/lib/TrellicRenderer", "nativeRender", "()V"},
        {"org/trellic/lib/TrellicRenderer", "nativeTouchesBegin", "(IFF)V"},
        {"org/trellic/lib/TrellicRenderer", "nativeTouchesMove", "([I[F[F)V"},
        {"org/trellic/lib/TrellicRenderer", "nativeTouchesEnd", "(IFF)V"},
        {"org/trellic/lib/TrellicRenderer", "nativeTouchesCancel", "([I[F[F)V"},
        {"org/trellic/lib/TrellicRenderer", "nativeKeyDown", "(I)V"},
        {"org/trellic/lib/TrellicRenderer", "nativeOnPause", "()V"},
        {"org/trellic/lib/TrellicRenderer", "nativeOnResume", "()V"},
        {"org/trellic/lib/HostRecorder", "drain", "()[Ljava/lang/String;"},
        {"org/trellic/lib/HostRecorder", "count", "()I"},
        {"org/trellic/lib/HostRecorder", "failNext", "(Ljava/lang/String;)V"},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(std::string(m.cls) + "." + m.method + " " + m.signature);
        JniMethodInfo info;
        // Fatal on failure, so the loop does not go on to use an unfilled method info.
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, m.cls, m.method, m.signature));
        EXPECT_NE(info.methodID, nullptr);
        // The table has 24 entries while JNI promises room for 16 local references by default, so
        // each class reference is released at once.
        env()->DeleteLocalRef(info.classID);
    }
    EXPECT_TRUE(drainRecords().empty()) << "a lookup must not call the method";
}

TEST_F(HostCalls, FailedLookupsReturnFalseWithNothingPending) {
    struct Case {
        const char* cls;
        const char* method;
        const char* signature;
        const char* logged;
    };
    // The cases go from an unknown class to an unknown method, then to known methods with a wrong
    // signature. JNI matches the return type too, so showMore with ()V is not found although the
    // name exists. The last two pass null names, which must be caught before they reach the VM.
    const Case cases[] = {
        {"org/nowhere/Missing", "showMore", kInstanceSig, "Failed to find class org/nowhere/Missing"},
        {kApp, "noSuchMethod", "()V", "Failed to find static method id of com/tarvello/quintalooapp/quintalooapp.noSuchMethod"},
        {kApp, "showMore", "()V", "Failed to find static method id of com/tarvello/quintalooapp/quintalooapp.showMore"},
        {kApp, "call_multilang", "(I)V", "Failed to find static method id"},
        {nullptr, "showMore", kInstanceSig, "without a class"},
        {kApp, nullptr, kInstanceSig, "without a class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        LogCapture log;
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.cls, c.method, c.signature));
        // A failed JNI lookup leaves an error pending in the VM; left there, it would spoil the
        // next JNI call.
        EXPECT_FALSE(env()->ExceptionCheck());
        // The info must stay empty on failure, so there is no class reference for the caller to
        // release.
        EXPECT_EQ(info.env, nullptr);
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_TRUE(log.contains(c.logged)) << log.all();
    }
    // The one-step calls report the same failures by their return value, false or null.
    EXPECT_FALSE(JniHelper::callStaticVoid(kApp, "noSuchMethod", "()V"));
    EXPECT_EQ(JniHelper::callStaticObject("org/nowhere/Missing", "x", "()Ljava/lang/Object;"), nullptr);
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(drainRecords().empty());
}

TEST_F(HostCalls, ExceptionFromTheHostIsClearedAndLogged) {
    LogCapture log;
    // Arms one failure for the method named in the argument; the next call to that method throws.
    ASSERT_TRUE(JniHelper::callStaticVoid("org/trellic/lib/HostRecorder", "failNext", kLanguageSig,
                                          env()->NewStringUTF("hideMore")));
    // Null here stands for the exception, since the same call returns an object once the armed
    // failure is used up.
    EXPECT_EQ(JniHelper::callStaticObject(kApp, "hideMore", kInstanceSig), nullptr);
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(log.contains("Java exception in com/tarvello/quintalooapp/quintalooapp.hideMore: "
                             "java.lang.IllegalStateException: stand-in host told to fail hideMore"))
        << log.all();
    // The failure was one-off: the next call goes through.
    EXPECT_NE(JniHelper::callStaticObject(kApp, "hideMore", kInstanceSig), nullptr);

    JniHelper::callStaticVoid("org/trellic/lib/HostRecorder", "failNext", kLanguageSig,
                              env()->NewStringUTF("showInterstitialAd"));
    EXPECT_FALSE(JniHelper::callStaticVoid(kActivity, "showInterstitialAd", "()V"));
    EXPECT_FALSE(env()->ExceptionCheck());
    // hideMore was reached twice and showInterstitialAd once. The two failNext calls are not
    // recorded.
    EXPECT_EQ(drainRecords().size(), 3u) << "the throwing calls still reached the host";
    // clearException returns false when there was nothing to clear, which is what callMultilang
    // relies on.
    EXPECT_FALSE(JniHelper::clearException(env(), "nothing pending"));
}

TEST_F(HostCalls, CallsFromANativeThreadAttachAsDaemonAndDetachAtExit) {
    // The worker writes these by reference and the test reads them after join, so no lock is
    // needed.
    JNIEnv* threadEnv = nullptr;
    bool wasDetached = false;
    bool daemon = false;
    bool called = false;
    std::thread worker([&] {
        // Set before the thread attaches, because the records are expected to carry this name for
        // the Java thread.
        pthread_setname_np(pthread_self(), "eng-gl");
        void* env = nullptr;
        // Must come before the first JniHelper call, which attaches the thread. GetEnv merely
        // reports the state and attaches nothing.
        wasDetached = jnitest::vm()->GetEnv(&env, JNI_VERSION_1_4) == JNI_EDETACHED;
        threadEnv = JniHelper::getEnv();
        // Without an environment the rest cannot run; the null pointer is reported after the join.
        if (!threadEnv) return;
        called = JniHelper::callStaticVoid(kActivity, "showInterstitialAd", "()V");
        callMultilang(threadEnv, "3");
        daemon = currentJavaThreadIsDaemon(threadEnv);
        EXPECT_EQ(JniHelper::getEnv(), threadEnv) << "a second use must not attach again";
    });
    worker.join();

    EXPECT_TRUE(wasDetached);
    ASSERT_NE(threadEnv, nullptr);
    // Pointers are compared only: the worker's environment must not be used once its thread has
    // ended.
    EXPECT_NE(threadEnv, env());
    EXPECT_TRUE(called);
    EXPECT_TRUE(daemon) << "a non-daemon thread would hold up the VM's shutdown";
    EXPECT_EQ(drainRecords(), (std::vector<std::string>{
                                  record(kActivity, "showInterstitialAd", "()V", "", "eng-gl"),
                                  record(kApp, "call_multilang", kLanguageSig, "3", "eng-gl"),
                              }));
    // Checked after the join, when the thread's exit has already run whatever detaches it.
    EXPECT_FALSE(javaThreadAlive(env(), "eng-gl")) << "the thread was not detached when it ended";
}

TEST_F(HostCalls, DeviceLanguageComesFromTheHost) {
    auto language = [&] {
        auto code = static_cast<jstring>(
            JniHelper::callStaticObject(kActivity, "getCurrentLanguage", "()Ljava/lang/String;"));
        // The marker tells a null result from an empty string, which jstringToUtf8 would turn into
        // the same text.
        std::string text = code ? JniHelper::jstringToUtf8(env(), code) : "<null>";
        env()->DeleteLocalRef(code);
        return text;
    };
    auto setLanguage = [&](const char* code) {
        jstring arg = code ? env()->NewStringUTF(code) : nullptr;
        // A failed assertion leaves the lambda, not the test; the comparison that follows would
        // then fail as well.
        ASSERT_TRUE(JniHelper::callStaticVoid(kActivity, "setDeviceLanguage", kLanguageSig, arg));
        env()->DeleteLocalRef(arg);
    };
    EXPECT_EQ(language(), "en");
    setLanguage("fr");
    EXPECT_EQ(language(), "fr");
    // Passes a null Java string, which the host must hand back as null and not as text.
    setLanguage(nullptr);
    EXPECT_EQ(language(), "<null>");
    // Leaves the host with the language it had at the start.
    setLanguage("en");
    // The three calls of language() count; the three of setLanguage() do not.
    EXPECT_EQ(drainRecords().size(), 3u) << "only the native side's queries are recorded";
}

TEST_F(HostCalls, JavaStringsBecomeStandardUtf8) {
    struct Case {
        const char* what;
        std::u16string utf16;
        std::string utf8;
    };
    // JNI's own UTF-8 form differs from the standard in two of these cases: it writes NUL as two
    // bytes and a surrogate pair as six, where a single zero byte and the four bytes f0 9f 98 80
    // are expected here. A surrogate without its partner becomes U+FFFD, ef bf bd, and its
    // neighbour is kept. The embedded NUL needs explicit lengths, or the literals would end at it.
    const Case cases[] = {
        {"empty", u"", ""},
        {"ascii", u"85", "85"},
        {"two-byte", u"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},
        {"three-byte", u"\u4e2d", "\xe4\xb8\xad"},
        {"surrogate pair", u"\U0001F600", "\xf0\x9f\x98\x80"},
        {"embedded NUL", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"lone high surrogate", std::u16string{u'x', char16_t(0xD800)}, "x\xef\xbf\xbd"},
        {"lone low surrogate", std::u16string{char16_t(0xDC00), u'y'}, "\xef\xbf\xbdy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built from UTF-16 units with a length, as NewStringUTF could not take a lone surrogate
        // or stop after an embedded NUL.
        jstring str = env()->NewString(reinterpret_cast<const jchar*>(c.utf16.data()),
                                       static_cast<jsize>(c.utf16.size()));
        ASSERT_NE(str, nullptr);
        EXPECT_EQ(JniHelper::jstringToUtf8(env(), str), c.utf8);
        env()->DeleteLocalRef(str);
    }
    EXPECT_EQ(JniHelper::jstringToUtf8(env(), nullptr), "");
    // With both arguments null the function must return before it touches the environment.
    EXPECT_EQ(JniHelper::jstringToUtf8(nullptr, nullptr), "");
}

// An older host whose application class lacks some methods: the calls to
// them are skipped, the others still go through.
class LeanHost : public jnitest::HostTest {
protected:
    LeanHost() : HostTest(HostMode::Lean) {}
};

TEST_F(LeanHost, MissingHostMethodsAreSkipped) {
    LogCapture log;
    JniMethodInfo info;
    // The same info is reused for both lookups, as a failed one leaves nothing behind to release.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kApp, "showMore", kInstanceSig));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kApp, "call_multilang", kLanguageSig));
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(JniHelper::callStaticObject(kApp, "showMore", kInstanceSig), nullptr);
    // The argument exists before the method is looked up, so the skipped call must cope with an
    // unused string.
    EXPECT_FALSE(JniHelper::callStaticVoid(kApp, "call_multilang", kLanguageSig, env()->NewStringUTF("19")));
    EXPECT_TRUE(log.contains("Failed to find static method id of com/tarvello/quintalooapp/quintalooapp.showMore"));
    EXPECT_TRUE(log.contains("Failed to find static method id of com/tarvello/quintalooapp/quintalooapp.call_multilang"));

    // Comes after the failures on purpose: a leftover exception or a remembered failed lookup
    // could make this call fail too.
    EXPECT_NE(JniHelper::callStaticObject(kApp, "hideMore", kInstanceSig), nullptr);
    EXPECT_TRUE(JniHelper::callStaticVoid(kActivity, "showInterstitialAd", "()V"));
    // The skipped calls leave no trace; the list holds just the two that had a method to reach.
    EXPECT_EQ(drainRecords(), (std::vector<std::string>{
                                  record(kApp, "hideMore", kInstanceSig, "", "main"),
                                  record(kActivity, "showInterstitialAd", "()V", "", "main"),
                              }));
}

// As on Android: the host's classes are not on the system class path, so
// FindClass alone fails, and the loader kept from the thread that handed the
// VM over must find them, from that thread and from attached ones.
class AppLoader : public jnitest::HostTest {
protected:
    AppLoader() : HostTest(HostMode::Loader) {}
};

TEST_F(AppLoader, HostClassesAreFoundThroughTheKeptLoader) {
    jclass direct = env()->FindClass(kApp);
    // Clears the error left by the failed FindClass before further JNI calls are made.
    env()->ExceptionClear();
    // Fatal, because if FindClass could reach the host, the calls below would succeed without the
    // kept loader and prove nothing.
    ASSERT_EQ(direct, nullptr) << "the host must be out of FindClass's reach for this test";

    EXPECT_NE(JniHelper::callStaticObject(kApp, "showMore", kInstanceSig), nullptr);
    // A freshly attached native thread has no Java caller whose class loader FindClass could use,
    // so this lookup depends on the loader kept from the other thread.
    std::thread worker([] {
        pthread_setname_np(pthread_self(), "eng-gl");
        EXPECT_TRUE(JniHelper::callStaticVoid(kActivity, "showInterstitialAd", "()V"));
        JNIEnv* env = JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
        callMultilang(env, "19");
    });
    worker.join();

    LogCapture log;
    // A class that the loader cannot find either must end as an ordinary failed lookup, with the
    // same log text as in the other host modes.
    EXPECT_FALSE(JniHelper::callStaticVoid("org/nowhere/Missing", "x", "()V"));
    EXPECT_FALSE(env()->ExceptionCheck()) << "the loader's ClassNotFoundException must be cleared";
    EXPECT_TRUE(log.contains("Failed to find class org/nowhere/Missing"));
    // The thread names show that the kept loader served both the main thread and the attached one.
    EXPECT_EQ(drainRecords(), (std::vector<std::string>{
                                  record(kApp, "showMore", kInstanceSig, "", "main"),
                                  record(kActivity, "showInterstitialAd", "()V", "", "eng-gl"),
                                  record(kApp, "call_multilang", kLanguageSig, "19", "eng-gl"),
                              }));
}

} // namespace
