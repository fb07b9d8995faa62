// Natives the host's GL thread calls to step frames and pass input on.
#include "platform/base/Log.h"
#include "platform/director/Application.h"
#include "platform/director/Director.h"
#include "platform/render/Texture2D.h"

#include <jni.h>

#include <vector>

namespace {

// Android's KeyEvent.KEYCODE_BACK, compared with the key code the host passes.
constexpr jint kKeyBack = 4;
// A jsize, so that std::min can compare it with the JNI array length without a cast.
constexpr jsize kMaxTouches = 10;

// Reads parallel id/x/y arrays; garbage from the host (nulls, lengths that
// disagree) is logged and trimmed to what is consistent.
bool readTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, std::vector<int>& outIds,
                 std::vector<eng::Vec2>& outView) {
    // Checked before any JNI call, as GetArrayLength must not be given a null array.
    if (!ids || !xs || !ys) {
        eng::logError("touch event without arrays ignored");
        return false;
    }
    jsize n = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) != n || env->GetArrayLength(ys) != n) {
        eng::logError("touch event with arrays of different lengths trimmed");
        // The shortest array decides: 3 ids, 2 xs and 3 ys leave two complete touches.
        n = std::min({n, env->GetArrayLength(xs), env->GetArrayLength(ys)});
    }
    // Touches past the tenth are dropped: 12 become 10.
    n = std::min(n, kMaxTouches);
    std::vector<jint> i(static_cast<size_t>(n));
    std::vector<jfloat> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    // The region calls copy into native buffers, so there is nothing to release afterwards, and n
    // fits all three arrays, so no out-of-bounds exception is raised.
    env->GetIntArrayRegion(ids, 0, n, i.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    // Appends without clearing, so the callers pass fresh vectors; index k describes the same
    // touch in both.
    for (jsize k = 0; k < n; ++k) {
        outIds.push_back(i[static_cast<size_t>(k)]);
        outView.emplace_back(x[static_cast<size_t>(k)], y[static_cast<size_t>(k)]);
    }
    // An empty event gives false too, and the callers then leave the director alone.
    return n > 0;
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_trellic_lib_TrellicRenderer_nativeRender(JNIEnv*, jclass) {
    eng::Director::instance().mainLoop();
}

JNIEXPORT void JNICALL Java_org_trellic_lib_TrellicRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                                jfloat y) {
    // One touch travels as two one-element lists, the form the director's touch handlers take.
    eng::Director::instance().handleTouchesBegin({id}, {eng::Vec2(x, y)});
}

JNIEXPORT void JNICALL Java_org_trellic_lib_TrellicRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                              jfloat y) {
    eng::Director::instance().handleTouchesEnd({id}, {eng::Vec2(x, y)});
}

JNIEXPORT void JNICALL Java_org_trellic_lib_TrellicRenderer_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                               jfloatArray xs, jfloatArray ys) {
    std::vector<int> i;
    std::vector<eng::Vec2> v;
    // Touches left after trimming are still delivered; only a null array or an empty event is
    // dropped.
    if (readTouches(env, ids, xs, ys, i, v)) eng::Director::instance().handleTouchesMove(i, v);
}

JNIEXPORT void JNICALL Java_org_trellic_lib_TrellicRenderer_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
                                                                                 jfloatArray xs, jfloatArray ys) {
    std::vector<int> i;
    std::vector<eng::Vec2> v;
    if (readTouches(env, ids, xs, ys, i, v)) eng::Director::instance().handleTouchesCancel(i, v);
}

JNIEXPORT void JNICALL Java_org_trellic_lib_TrellicRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    // Other key codes are ignored.
    if (keyCode == kKeyBack) eng::Director::instance().handleBackKey();
}

JNIEXPORT void JNICALL Java_org_trellic_lib_TrellicRenderer_nativeOnPause(JNIEnv*, jclass) {
    // The context may not outlive the trip: what render targets show is
    // copied while it still exists.
    eng::Texture2D::keepTargetPictures();
    if (eng::Application* app = eng::Application::getInstance()) app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_trellic_lib_TrellicRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (eng::Application* app = eng::Application::getInstance()) app->applicationWillEnterForeground();
    // Back in the same context the copies are not needed; after a loss they
    // wait for the new context (see nativeInit) unless it is current already.
    eng::Texture2D::restoreTargetPictures();
}

} // extern "C"
