#pragma once
// Finding the Java method a call by name means: its exact descriptor first, then a search of the
// class's public methods by name, arity and assignability; and calling it by its real return type.

#include <optional>
#include <string>
#include <vector>

#include "platform/java/Value.h"
#include "platform/java/detail/Invoke.h"
#include "platform/java/detail/Jni.h"

namespace platform::jni::detail {

inline constexpr jint kStaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC

enum class JType { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, Reference };

// The arguments as JNI values, each with what the method lookup needs to know of it.
struct Arguments {
    std::vector<jvalue> values;
    std::vector<Value::Kind> kinds;
    std::vector<jobject> objects;  // the reference of a String, Object or proxy argument (null for Java null)
    std::vector<Object> keep;      // proxies' Java objects, alive for the call
    std::string descriptor;        // "Ljava/lang/String;I": meaningful only when `named`
    bool named = true;             // every argument's Java type is known (not a null Object)
};

struct Method {
    jmethodID id = nullptr;
    JType returns = JType::Void;
};

// Reflection calls that must not throw; when one does anyway, the exception is cleared and the
// answer is "nothing", which the lookups treat as "no match".
jobject callObject(JNIEnv* env, jobject target, jmethodID method);
jint callInt(JNIEnv* env, jobject target, jmethodID method);

JType typeOf(JNIEnv* env, jobject type);
std::string classNameOf(JNIEnv* env, jclass cls);
const char* kindName(Kind kind);
// "String, int": the argument kinds, for messages.
std::string argumentList(const Arguments& args);

std::optional<Error> addArgument(JNIEnv* env, const Value& value, Arguments& out);
// Whether a method's return type (or a field's type) can be read as `want`.
bool resultFits(JNIEnv* env, Kind want, JType type, jobject typeClass, bool isMethod);
// A method id of null when nothing fits.
Method findMethod(JNIEnv* env, jclass cls, const std::string& name, bool isStatic, const Arguments& args,
                  Kind want);
jvalue callMethod(JNIEnv* env, bool isStatic, jobject target, const Method& method, const jvalue* args);

}  // namespace platform::jni::detail
