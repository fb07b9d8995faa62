// The bridge natives the host calls on a thread of its own: the main menu's
// squeeze request and the two video-ad callbacks.
#include "Classes/core/HostRequests.h"
#include "platform/jni/JniHelper.h"

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_com_plumeward_trellic_jni_AndroidJNI_ScaleMyView(JNIEnv* env, jclass, jstring text) {
    // A null string reads as empty text: no digits, a percentage of 0.
    HostRequests::ScaleMyView(text ? eng::JniHelper::jstringToUtf8(env, text) : std::string());
}

JNIEXPORT void JNICALL Java_com_plumeward_trellic_jni_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    HostRequests::isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_plumeward_trellic_jni_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    HostRequests::AdColonyVideoShown();
}

} // extern "C"
