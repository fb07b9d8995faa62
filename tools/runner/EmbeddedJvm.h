#pragma once
// A Java VM created inside the runner's process with the stand-in host on its
// class path, as the Android host process would have one. The VM is created
// on the calling thread, which stays the main (GL) thread; a process can hold
// one VM in its lifetime.
#include "tools/runner/HostSide.h"

#include <memory>

namespace runner {

class EmbeddedJvm : public HostSide {
public:
    // Null, with `error` saying why, when the VM cannot be created or the
    // jar lacks the host classes. `checkJni` turns on -Xcheck:jni. The VM's
    // own output goes to standard error, never into a trace on standard output.
    static std::unique_ptr<EmbeddedJvm> create(const std::string& classPath, bool checkJni, std::string& error);
    ~EmbeddedJvm() override;

    JavaVM* vm() const { return vm_; }
    // TrellicActivity.setDeviceLanguage(code): what the host reports as the
    // device language from now on.
    bool setDeviceLanguage(const std::string& code);

    JNIEnv* env() override { return env_; }
    jclass rendererClass() override { return renderer_; }
    void pushFrame() override;
    void popFrame() override;
    jintArray newIntArray(const std::vector<int>& values) override;
    jfloatArray newFloatArray(const std::vector<float>& values) override;
    void callOnHostThread(const BridgeCall& call, const std::optional<std::string>& arg) override;
    void setHostCallListener(HostCallListener listener) override;

private:
    EmbeddedJvm() = default;
    bool lookUpHost(std::string& error);
    // HostRecorder.reported: the stand-in host's line for one call.
    static void JNICALL reported(JNIEnv* env, jclass, jstring line);

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass renderer_ = nullptr; // global references
    jclass bridge_ = nullptr;
    jclass activity_ = nullptr;
    jclass recorder_ = nullptr;
    jmethodID reportEachCall_ = nullptr;
    jmethodID setLanguage_ = nullptr;
    int frames_ = 0;
    HostCallListener listener_;
};

} // namespace runner
