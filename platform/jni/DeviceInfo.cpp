/*
 * Answers which language to use by asking the Java host first when a VM is set, and otherwise from
 * an override string kept under a mutex.
 */
#include "platform/jni/DeviceInfo.h"

#include "platform/jni/JniHelper.h"

#include <mutex>

namespace eng {

namespace {
std::mutex g_mutex;
std::string g_override;
} // namespace

std::string DeviceInfo::languageCode() {
    if (JniHelper::getJavaVM()) {
        // A null here falls through to the override and then "en", so a failed Java call still
        // yields a code.
        if (jobject s = JniHelper::callStaticObject("org/trellic/lib/TrellicActivity", "getCurrentLanguage",
                                                    "()Ljava/lang/String;")) {
            JNIEnv* env = JniHelper::getEnv();
            std::string code = JniHelper::jstringToUtf8(env, static_cast<jstring>(s));
            env->DeleteLocalRef(s);
            return code;
        }
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_override.empty() ? "en" : g_override;
}

void DeviceInfo::setLanguageOverride(const std::string& code) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = code;
}

} // namespace eng
