#pragma once
// The Java side the runner calls the library's natives with: either a real
// embedded VM holding the stand-in host, or, for runs without a VM, just
// enough of a JNIEnv to hand the natives their arrays and strings.
#include <jni.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace runner {

// One call the library made into the host, as the stand-in host recorded it.
struct HostRecord {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<std::string> args;
    std::string thread;
};

class HostSide {
public:
    using BridgeCall = std::function<void(JNIEnv* env, jclass bridgeClass, jstring arg)>;
    // Called on the thread that made the host call, while the call is made.
    using HostCallListener = std::function<void(const HostRecord& call)>;

    virtual ~HostSide() = default;

    // The main (GL) thread's env and the class whose natives take the
    // frame, touch, key and pause calls.
    virtual JNIEnv* env() = 0;
    virtual jclass rendererClass() = 0;

    // Every call below happens inside a frame: whatever references a call
    // into the library leaves behind go when the frame is popped.
    virtual void pushFrame() = 0;
    virtual void popFrame() = 0;
    virtual jintArray newIntArray(const std::vector<int>& values) = 0;
    virtual jfloatArray newFloatArray(const std::vector<float>& values) = 0;

    // Runs `call` on a thread of its own, as the host runs its bridge calls,
    // with an env valid there, the bridge class and `arg` as a Java string
    // (null when absent); returns once that thread has finished.
    virtual void callOnHostThread(const BridgeCall& call, const std::optional<std::string>& arg) = 0;

    // From now on each call the library makes into the host reaches
    // `listener` the moment it is made, on the calling thread (never without
    // a VM); an empty listener stops that. Set it while no host call can be
    // under way.
    virtual void setHostCallListener(HostCallListener listener) = 0;

    // UTF-8 text as the UTF-16 a Java string holds (bad bytes read as U+FFFD).
    static std::u16string utf16(const std::string& text);
};

} // namespace runner
