// The library's JNI entry points: library load and the renderer's native
// init. The host's frame, touch, key and pause natives live in HostLoop.cpp,
// the bridge natives in AndroidJNI.cpp.
#include "Classes/core/AppDelegate.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/jni/JniHelper.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

#include <jni.h>

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_trellic_lib_TrellicRenderer_nativeInit(JNIEnv*, jclass, jint w, jint h) {
    eng::Director& director = eng::Director::instance();
    if (!director.hasView()) {
        director.setFrameSize(static_cast<float>(w), static_cast<float>(h));
        // The delegate lives for the process, as the host's activity does.
        static AppDelegate* app = new AppDelegate();
        app->run();
        return;
    }
    // The GL context was re-created: the engine's GL objects are gone.
    if (eng::Renderer* r = eng::Renderer::current()) r->reloadGLState();
    // What render targets showed when the app went away is drawn again.
    eng::Texture2D::restoreTargetPictures();
    eng::NotificationCenter::instance().postNotification("event_come_to_foreground");
}

} // extern "C"
