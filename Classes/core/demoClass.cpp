/*
 * Turns each call into one static Java method call or a request to the app delegate. The show and
 * hide calls share a helper that looks the method up, calls it, clears any exception and drops the
 * returned object, while the language call builds a Java string first.
 */
#include "Classes/core/demoClass.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/HostClasses.h"
#include "platform/jni/JniHelper.h"

#include <cstdio>

namespace {

// A static host method that returns the host instance, which is dropped.
void callHostReturningInstance(const char* method) {
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, HostClasses::kHost, method, HostClasses::kReturnsHost)) return;
    jobject instance = info.env->CallStaticObjectMethod(info.classID, info.methodID);
    eng::JniHelper::clearException(info.env, method);
    // The returned object and the class are local references, which would otherwise pile up while
    // the thread stays in native code.
    if (instance) info.env->DeleteLocalRef(instance);
    info.env->DeleteLocalRef(info.classID);
}

} // namespace

void demoClass::ZemPromotion_ShowMoreButton() { callHostReturningInstance("showMore"); }

void demoClass::ZemPromotion_HideMoreButton() { callHostReturningInstance("hideMore"); }

void demoClass::ZemPromotion_ShowHomeScreenPopup(bool on) {
    callHostReturningInstance(on ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::ShowFullScreenAd() {
    if (AppDelegate* app = AppDelegate::sharedDelegate()) app->ShowFullScreenAd();
}

void demoClass::My_LanguageCodeIs(int id) {
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, HostClasses::kHost, "call_multilang", "(Ljava/lang/String;)V"))
        return;
    // Sixteen bytes hold any 32-bit number: the longest, -2147483648, takes 11 characters and the
    // ending zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", id);
    jstring arg = info.env->NewStringUTF(text);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, arg);
    eng::JniHelper::clearException(info.env, "call_multilang");
    info.env->DeleteLocalRef(arg);
    info.env->DeleteLocalRef(info.classID);
}
