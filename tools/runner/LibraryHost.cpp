/*
 * Forwards lifecycle, touch and key events to the library's JNI entry points, each such call
 * inside a local frame that is popped when the method returns. Touch methods first convert the
 * design point with toView and update fingers_, from which touchMove builds its report. init has
 * to come first, because toView scales by the frame size stored there. Bridge calls go through the
 * host side's own thread instead and open no frame here.
 */
#include "tools/runner/LibraryHost.h"

#include "tools/runner/LibraryNatives.h"

namespace runner {

namespace {

constexpr jint kKeyBack = 4;

// Brackets one native call with a local frame of the host side.
class Frame {
public:
    explicit Frame(HostSide& side) : side_(side) { side_.pushFrame(); }
    ~Frame() { side_.popFrame(); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

private:
    HostSide& side_;
};

} // namespace

void LibraryHost::init(int frameWidth, int frameHeight) {
    frameWidth_ = static_cast<float>(frameWidth);
    frameHeight_ = static_cast<float>(frameHeight);
    // Gives toView a scale of 1 on both axes, though y is still flipped. This overwrites an
    // earlier setDesignSize, so the design size has to be set after init.
    design_ = eng::Size(frameWidth_, frameHeight_);
    surfaceCreated();
}

void LibraryHost::surfaceCreated() {
    Frame f(side_);
    Java_org_trellic_lib_TrellicRenderer_nativeInit(side_.env(), side_.rendererClass(), static_cast<jint>(frameWidth_),
                                                    static_cast<jint>(frameHeight_));
}

void LibraryHost::render() {
    Frame f(side_);
    Java_org_trellic_lib_TrellicRenderer_nativeRender(side_.env(), side_.rendererClass());
}

// Scales each axis on its own and flips y. With a 1280x720 frame and a 640x360 design, (100, 60)
// becomes (100 * 2, (360 - 60) * 2) = (200, 600). A design side of zero or less falls back to
// scale 1, which avoids dividing by zero.
eng::Vec2 LibraryHost::toView(eng::Vec2 design) const {
    const float sx = design_.width > 0 ? frameWidth_ / design_.width : 1;
    const float sy = design_.height > 0 ? frameHeight_ / design_.height : 1;
    return {design.x * sx, (design_.height - design.y) * sy};
}

void LibraryHost::touchDown(int id, eng::Vec2 design) {
    const eng::Vec2 v = toView(design);
    fingers_[id] = v;
    Frame f(side_);
    Java_org_trellic_lib_TrellicRenderer_nativeTouchesBegin(side_.env(), side_.rendererClass(), id, v.x, v.y);
}

void LibraryHost::touchMove(const std::vector<std::pair<int, eng::Vec2>>& moved) {
    // Works on a copy so that a finger that is not down is reported in this call without being
    // remembered: with only finger 0 down, a move of finger 3 sends both, yet fingers_ still holds
    // just 0.
    std::map<int, eng::Vec2> reported = fingers_;
    for (const auto& [id, design] : moved) {
        reported[id] = toView(design);
        if (fingers_.count(id)) fingers_[id] = reported[id];
    }
    std::vector<int> ids;
    std::vector<float> xs, ys;
    // One pass fills all three lists, so index i means the same finger in each; the map yields ids
    // in ascending order.
    for (const auto& [id, v] : reported) {
        ids.push_back(id);
        xs.push_back(v.x);
        ys.push_back(v.y);
    }
    // Opened before the arrays are made, so their local references go with it.
    Frame f(side_);
    Java_org_trellic_lib_TrellicRenderer_nativeTouchesMove(side_.env(), side_.rendererClass(), side_.newIntArray(ids),
                                                           side_.newFloatArray(xs), side_.newFloatArray(ys));
}

void LibraryHost::touchUp(int id, eng::Vec2 design) {
    const eng::Vec2 v = toView(design);
    // Erasing an id that is not down does nothing, and the native is called all the same.
    fingers_.erase(id);
    Frame f(side_);
    Java_org_trellic_lib_TrellicRenderer_nativeTouchesEnd(side_.env(), side_.rendererClass(), id, v.x, v.y);
}

void LibraryHost::touchCancel(int id, eng::Vec2 design) {
    const eng::Vec2 v = toView(design);
    fingers_.erase(id);
    Frame f(side_);
    Java_org_trellic_lib_TrellicRenderer_nativeTouchesCancel(side_.env(), side_.rendererClass(),
                                                             side_.newIntArray({id}), side_.newFloatArray({v.x}),
                                                             side_.newFloatArray({v.y}));
}

void LibraryHost::back() {
    Frame f(side_);
    Java_org_trellic_lib_TrellicRenderer_nativeKeyDown(side_.env(), side_.rendererClass(), kKeyBack);
}

void LibraryHost::pause() {
    Frame f(side_);
    Java_org_trellic_lib_TrellicRenderer_nativeOnPause(side_.env(), side_.rendererClass());
}

void LibraryHost::resume() {
    Frame f(side_);
    Java_org_trellic_lib_TrellicRenderer_nativeOnResume(side_.env(), side_.rendererClass());
}

bool LibraryHost::bridge(const std::string& method, const std::optional<std::string>& arg) {
    HostSide::BridgeCall call;
    if (method == "ScaleMyView") {
        call = [](JNIEnv* env, jclass cls, jstring text) { Java_com_plumeward_trellic_jni_AndroidJNI_ScaleMyView(env, cls, text); };
    } else if (method == "isAdColonyAdAvailable") {
        call = [](JNIEnv* env, jclass cls, jstring) { Java_com_plumeward_trellic_jni_AndroidJNI_isAdColonyAdAvailable(env, cls); };
    } else if (method == "AdColonyVideoShown") {
        call = [](JNIEnv* env, jclass cls, jstring) { Java_com_plumeward_trellic_jni_AndroidJNI_AdColonyVideoShown(env, cls); };
    } else {
        return false;
    }
    side_.callOnHostThread(call, arg);
    // True says that the native was called; whatever it returned is dropped by the lambda.
    return true;
}

} // namespace runner
