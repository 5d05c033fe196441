#pragma once
// The bridge's JNI plumbing, shared by its .cpp files only: the per-thread environment, references,
// exceptions, strings and the JDK classes the bridge looks up once.

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/java/Object.h"
#include "platform/java/Result.h"

namespace platform::jni::detail {

inline constexpr jint kJniVersion = JNI_VERSION_1_8;

// The calling thread's environment, attaching the thread when it is not yet attached (it is then
// detached when it ends). Null while the bridge is unavailable.
JNIEnv* env();

Error unavailableError();
Error bridgeError(std::string message);

// Each owns its reference and deletes it once, when destroyed.
struct GlobalRef {
    explicit GlobalRef(jobject global) : ref(global) {}
    ~GlobalRef();
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;
    const jobject ref;
};

struct WeakRef {
    explicit WeakRef(jweak weak) : ref(weak) {}
    ~WeakRef();
    WeakRef(const WeakRef&) = delete;
    WeakRef& operator=(const WeakRef&) = delete;
    const jweak ref;
};

struct Access {
    static jobject raw(const Object& object) { return object.ref_ ? object.ref_->ref : nullptr; }
    // A new global reference to `local` (null stays null); the local reference is left to its frame.
    static Object adopt(JNIEnv* env, jobject local);
    static Class adoptClass(JNIEnv* env, jclass local, std::string dottedName);
};

// Every local reference made while it lives is freed with it. Entry points open one, since the game's
// threads never return to Java to free them.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, int capacity);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return ok_; }

private:
    JNIEnv* env_;
    bool ok_;
};

// Frees one local reference early, for loops over many objects.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return ref_; }

private:
    JNIEnv* env_;
    jobject ref_;
};

// The pending Java exception, if any, cleared and described (Throwable.toString and the printed stack).
std::optional<Error> takeException(JNIEnv* env);

// Null when the JVM cannot allocate it (the exception is then pending).
jstring newString(JNIEnv* env, std::string_view utf8);
// No text for a Java null.
std::optional<std::string> readString(JNIEnv* env, jstring text);

// "a.b.C$D" -> "a/b/C$D".
std::string slashed(std::string_view dottedName);

// JDK classes and members, looked up once when the JVM is loaded and kept for the run.
struct Known {
    jclass objectClass, stringClass, classClass, methodClass, fieldClass;
    jclass integerClass, booleanClass, hashMapClass;
    jclass voidType, booleanType, byteType, charType, shortType, intType, longType, floatType, doubleType;
    jmethodID toString, getName, getMethods, getField;
    jmethodID methodGetName, methodParameterTypes, methodReturnType, methodModifiers;
    jmethodID fieldType, fieldModifiers;
    jmethodID integerValueOf, integerValue, booleanValueOf, booleanValue;
    jmethodID hashMapInit, hashMapPut;
    jclass stringWriterClass, printWriterClass;
    jmethodID stringWriterInit, printWriterInit, printWriterFlush, printStackTrace;
    // The engine's proxy glue from the stand-in jar; null when the class path lacks it.
    jclass invocationHandler;
    jmethodID createProxy;
};
const Known& known();

// Looks the JDK members up; false (with the reason) when the JVM lacks one, which makes the bridge
// unavailable.
bool loadKnown(JNIEnv* env, std::string& why);

// Registers the native half of the proxy glue (Proxy.cpp). False when the glue class is not on the class
// path.
bool registerProxyNatives(JNIEnv* env, jclass handler);

}  // namespace platform::jni::detail
