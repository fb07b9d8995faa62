/*
 * Builds a JNI function table by hand, so that natives can read the runner's arrays and strings
 * without a VM. A handle given to the library is a plain pointer to an Object owned by objects_,
 * and the table's functions cast it back and check its kind. Frames are marks into objects_:
 * popping one destroys what was added since the push, so a handle must not be used after its
 * frame. A bad region read sets exceptionPending, which the exception functions report and clear.
 */
#include "tools/runner/NoVmEnv.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace runner {

namespace {

[[noreturn]] void unsupported() {
    std::fputs("quintaloo_runner: the library called a JNI function that a run without a Java VM does not "
               "provide; run with the VM (without --no-jvm)\n",
               stderr);
    std::abort();
}

// The cast works because JNIEnv is the first member of Env; it holds only for the pointer that
// env() returns.
NoVmEnv& self(JNIEnv* env) { return *reinterpret_cast<NoVmEnv::Env*>(env)->self; }

NoVmEnv::Object* object(jobject handle) { return reinterpret_cast<NoVmEnv::Object*>(handle); }

jsize JNICALL getArrayLength(JNIEnv*, jarray array) {
    const NoVmEnv::Object* o = object(array);
    if (!o) unsupported();
    switch (o->kind) {
    case NoVmEnv::Object::Kind::Ints: return static_cast<jsize>(o->ints.size());
    case NoVmEnv::Object::Kind::Floats: return static_cast<jsize>(o->floats.size());
    case NoVmEnv::Object::Kind::Chars: break;
    }
    unsupported();
}

// The bounds are added as size_t, so a large start and len cannot overflow jsize. On 3 elements,
// start 2 with len 2 gives 4 > 3: the exception is set and buf is left untouched. Start 3 with len
// 0 passes and copies nothing.
template <class T>
void readRegion(JNIEnv* env, const std::vector<T>& from, jsize start, jsize len, T* buf) {
    if (start < 0 || len < 0 || static_cast<size_t>(start) + static_cast<size_t>(len) > from.size()) {
        self(env).exceptionPending = true;
        return;
    }
    if (len > 0) std::memcpy(buf, from.data() + start, sizeof(T) * static_cast<size_t>(len));
}

void JNICALL getIntArrayRegion(JNIEnv* env, jintArray array, jsize start, jsize len, jint* buf) {
    const NoVmEnv::Object* o = object(array);
    if (!o || o->kind != NoVmEnv::Object::Kind::Ints) unsupported();
    readRegion(env, o->ints, start, len, buf);
}

void JNICALL getFloatArrayRegion(JNIEnv* env, jfloatArray array, jsize start, jsize len, jfloat* buf) {
    const NoVmEnv::Object* o = object(array);
    if (!o || o->kind != NoVmEnv::Object::Kind::Floats) unsupported();
    readRegion(env, o->floats, start, len, buf);
}

jsize JNICALL getStringLength(JNIEnv*, jstring str) {
    const NoVmEnv::Object* o = object(str);
    if (!o || o->kind != NoVmEnv::Object::Kind::Chars) unsupported();
    return static_cast<jsize>(o->chars.size());
}

void JNICALL getStringRegion(JNIEnv* env, jstring str, jsize start, jsize len, jchar* buf) {
    const NoVmEnv::Object* o = object(str);
    if (!o || o->kind != NoVmEnv::Object::Kind::Chars) unsupported();
    // Copied into a vector only to share readRegion's bounds check.
    const std::vector<char16_t> units(o->chars.begin(), o->chars.end());
    readRegion(env, units, start, len, reinterpret_cast<char16_t*>(buf));
}

jboolean JNICALL exceptionCheck(JNIEnv* env) { return self(env).exceptionPending ? JNI_TRUE : JNI_FALSE; }

// Stands for the pending exception; it is never read, only compared with null.
_jthrowable g_pendingException;

jthrowable JNICALL exceptionOccurred(JNIEnv* env) {
    return self(env).exceptionPending ? &g_pendingException : nullptr;
}

void JNICALL exceptionClear(JNIEnv* env) { self(env).exceptionPending = false; }

void JNICALL exceptionDescribe(JNIEnv* env) {
    if (self(env).exceptionPending) std::fputs("java.lang.ArrayIndexOutOfBoundsException (no VM)\n", stderr);
    // JNI's ExceptionDescribe clears the pending exception as a side effect, so this does too.
    self(env).exceptionPending = false;
}

// The runner owns every object; a native's deletes have nothing to free.
void JNICALL deleteLocalRef(JNIEnv*, jobject) {}

} // namespace

NoVmEnv::NoVmEnv() {
    // Every slot the natives have no business with ends the run loudly
    // rather than jumping through a null pointer.
    auto* slots = reinterpret_cast<void**>(&table_);
    // Treats the table as an array of pointers. This has to come first, since the assignments
    // below overwrite the slots that are supported.
    for (size_t i = 0; i < sizeof table_ / sizeof(void*); ++i) slots[i] = reinterpret_cast<void*>(&unsupported);
    table_.reserved0 = table_.reserved1 = table_.reserved2 = table_.reserved3 = nullptr;
    table_.GetArrayLength = &getArrayLength;
    table_.GetIntArrayRegion = &getIntArrayRegion;
    table_.GetFloatArrayRegion = &getFloatArrayRegion;
    table_.GetStringLength = &getStringLength;
    table_.GetStringRegion = &getStringRegion;
    table_.ExceptionCheck = &exceptionCheck;
    table_.ExceptionOccurred = &exceptionOccurred;
    table_.ExceptionClear = &exceptionClear;
    table_.ExceptionDescribe = &exceptionDescribe;
    table_.DeleteLocalRef = &deleteLocalRef;
    // The env points into this very object, so a copy would still refer to the original; the class
    // is not copyable for that reason.
    env_.env.functions = &table_;
    env_.self = this;
}

void NoVmEnv::pushFrame() { frameStarts_.push_back(objects_.size()); }

// If 3 objects existed at the push and 5 exist now, the last 2 are destroyed. Frames nest, and a
// pop with none open does nothing.
void NoVmEnv::popFrame() {
    if (frameStarts_.empty()) return;
    objects_.resize(frameStarts_.back());
    frameStarts_.pop_back();
}

// The vector holds pointers, so when it grows the Objects stay where they are and earlier handles
// remain valid.
jobject NoVmEnv::keep(std::unique_ptr<Object> o) {
    objects_.push_back(std::move(o));
    return reinterpret_cast<jobject>(objects_.back().get());
}

jintArray NoVmEnv::newIntArray(const std::vector<int>& values) {
    auto o = std::make_unique<Object>(Object{Object::Kind::Ints, {values.begin(), values.end()}, {}, {}});
    return static_cast<jintArray>(keep(std::move(o)));
}

jfloatArray NoVmEnv::newFloatArray(const std::vector<float>& values) {
    auto o = std::make_unique<Object>(Object{Object::Kind::Floats, {}, values, {}});
    return static_cast<jfloatArray>(keep(std::move(o)));
}

// The new thread gets the same env as the main one, which works because this thread waits for it.
// The bridge class is null, and an absent argument becomes a null string.
void NoVmEnv::callOnHostThread(const BridgeCall& call, const std::optional<std::string>& arg) {
    pushFrame();
    jstring text = nullptr;
    if (arg) text = static_cast<jstring>(keep(std::make_unique<Object>(Object{Object::Kind::Chars, {}, {}, utf16(*arg)})));
    // The string is made before the thread starts and nothing else touches
    // this env until it is joined.
    std::thread host([&] { call(env(), nullptr, text); });
    host.join();
    // Only after the join, because the thread reads the string that this frame owns.
    popFrame();
}

} // namespace runner
