/*
 * Declares the natives with C linkage, so that their names stay unmangled and match the Java_
 * symbols JNI looks up. C symbols carry no parameter types either, so a declaration that differs
 * from its definition still links and passes wrong arguments at run time.
 */
#pragma once
// The library's exported entry points, as the host's Java classes declare
// them. The runner calls them directly: they resolve to libquintaloo.so.
#include <jni.h>

extern "C" {

// A VM calls this itself for a library loaded from Java; Runner::start calls it by hand once its
// VM exists.
jint JNI_OnLoad(JavaVM* vm, void* reserved);

void Java_org_trellic_lib_TrellicRenderer_nativeInit(JNIEnv* env, jclass cls, jint width, jint height);
void Java_org_trellic_lib_TrellicRenderer_nativeRender(JNIEnv* env, jclass cls);
void Java_org_trellic_lib_TrellicRenderer_nativeTouchesBegin(JNIEnv* env, jclass cls, jint id, jfloat x, jfloat y);
// Parallel arrays: element i of each describes one finger.
void Java_org_trellic_lib_TrellicRenderer_nativeTouchesMove(JNIEnv* env, jclass cls, jintArray ids, jfloatArray xs,
                                                            jfloatArray ys);
void Java_org_trellic_lib_TrellicRenderer_nativeTouchesEnd(JNIEnv* env, jclass cls, jint id, jfloat x, jfloat y);
void Java_org_trellic_lib_TrellicRenderer_nativeTouchesCancel(JNIEnv* env, jclass cls, jintArray ids,
                                                              jfloatArray xs, jfloatArray ys);
void Java_org_trellic_lib_TrellicRenderer_nativeKeyDown(JNIEnv* env, jclass cls, jint keyCode);
void Java_org_trellic_lib_TrellicRenderer_nativeOnPause(JNIEnv* env, jclass cls);
void Java_org_trellic_lib_TrellicRenderer_nativeOnResume(JNIEnv* env, jclass cls);

void Java_com_plumeward_trellic_jni_AndroidJNI_ScaleMyView(JNIEnv* env, jclass cls, jstring percent);
void Java_com_plumeward_trellic_jni_AndroidJNI_isAdColonyAdAvailable(JNIEnv* env, jclass cls);
void Java_com_plumeward_trellic_jni_AndroidJNI_AdColonyVideoShown(JNIEnv* env, jclass cls);

} // extern "C"
