#pragma once
// The Java side of a run without a VM (--no-jvm): a JNIEnv that holds the
// runner's own arrays and strings and answers the reads the library's natives
// make of them (lengths, regions, the exception checks after them). The
// natives then run exactly as they do under a VM, input checks and all; the
// calls they would make into the host find no VM and are skipped by the
// library. A JNI function outside that set ends the run with a message
// saying so: it means the natives started to need more of the VM.
#include "tools/runner/HostSide.h"

#include <memory>
#include <string>
#include <vector>

namespace runner {

class NoVmEnv : public HostSide {
public:
    NoVmEnv();
    NoVmEnv(const NoVmEnv&) = delete;
    NoVmEnv& operator=(const NoVmEnv&) = delete;

    JNIEnv* env() override { return &env_.env; }
    jclass rendererClass() override { return nullptr; }
    void pushFrame() override;
    void popFrame() override;
    jintArray newIntArray(const std::vector<int>& values) override;
    jfloatArray newFloatArray(const std::vector<float>& values) override;
    void callOnHostThread(const BridgeCall& call, const std::optional<std::string>& arg) override;
    void setHostCallListener(HostCallListener) override {}

    // The handle kinds this env hands out; public for the table's functions.
    struct Object {
        enum class Kind { Ints, Floats, Chars } kind;
        std::vector<jint> ints;
        std::vector<jfloat> floats;
        std::u16string chars;
    };
    // The env the natives get: the JNIEnv first, so the table's functions
    // find their way back to this object.
    struct Env {
        JNIEnv env;
        NoVmEnv* self;
    };

    // A region read out of bounds leaves an exception pending, as the VM would.
    bool exceptionPending = false;

private:
    jobject keep(std::unique_ptr<Object> object);

    JNINativeInterface_ table_{};
    Env env_{};
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<size_t> frameStarts_;
};

} // namespace runner
