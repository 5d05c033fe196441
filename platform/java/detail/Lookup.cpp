/*
 * Picks the Java method that fits a set of C++ arguments and calls it. addArgument turns each
 * Value into a jvalue and a piece of JNI descriptor; findMethod asks for that exact signature
 * first and otherwise goes through the class's public methods by reflection. callMethod then uses
 * the JNI function for the return type that was found. Arguments must be added in call order
 * before the lookup, since they are matched to parameters by position.
 */
#include "platform/java/detail/Lookup.h"

#include "platform/java/Proxy.h"

namespace platform::jni::detail {
namespace {

const char* argumentName(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::String:
            return "String";
        case Value::Kind::Int:
            return "int";
        case Value::Kind::Long:
            return "long";
        case Value::Kind::Bool:
            return "boolean";
        case Value::Kind::Object:
            return "Object";
        case Value::Kind::Proxy:
            return "proxy";
    }
    return "?";
}

// "a.b.C" -> "La/b/C;"; an array class name is its own descriptor already.
std::string descriptorOf(std::string_view className) {
    std::string out = slashed(className);
    // The name "[Ljava.lang.String;" is by now "[Ljava/lang/String;", and another L and semicolon
    // would spoil it.
    if (out.starts_with('[')) return out;
    out.insert(out.begin(), 'L');
    out.push_back(';');
    return out;
}

// Names the runtime class, not the declared parameter type. An ArrayList passed to a method that
// takes a List therefore misses the exact lookup and is left to the search.
std::string descriptorOfObject(JNIEnv* env, jobject object) {
    LocalRef cls(env, env->GetObjectClass(object));
    return descriptorOf(classNameOf(env, static_cast<jclass>(cls.get())));
}

// Numbers and booleans must match the primitive exactly: an int argument does not fit a long
// parameter, nor a boxed Integer.
bool accepts(JNIEnv* env, jobject parameter, const Arguments& args, std::size_t i) {
    const JType type = typeOf(env, parameter);
    switch (args.kinds[i]) {
        case Value::Kind::Int:
            return type == JType::Int;
        case Value::Kind::Long:
            return type == JType::Long;
        case Value::Kind::Bool:
            return type == JType::Boolean;
        default:
            // Strings, objects and proxies share this rule: a null fits any reference parameter,
            // anything else must be an instance of it.
            return type == JType::Reference &&
                   (!args.objects[i] || env->IsInstanceOf(args.objects[i], static_cast<jclass>(parameter)));
    }
}

const char* returnDescriptor(Kind want) {
    switch (want) {
        case Kind::Void:
            return "V";
        case Kind::Bool:
            return "Z";
        case Kind::Int:
            return "I";
        case Kind::Long:
            return "J";
        case Kind::String:
            return "Ljava/lang/String;";
        case Kind::Object:
            return nullptr;  // any class: only the search can tell
    }
    return nullptr;
}

Method exactMethod(JNIEnv* env, jclass cls, const std::string& name, bool isStatic, const Arguments& args,
                   Kind want) {
    const char* returns = returnDescriptor(want);
    // A null object or proxy has no class to name, and a wanted Object could be any class. Either
    // way no full signature can be written.
    if (!args.named || !returns) return {};
    // A text and an int with no result wanted give "(Ljava/lang/String;I)V".
    const std::string signature = "(" + args.descriptor + ")" + returns;
    const jmethodID id = isStatic ? env->GetStaticMethodID(cls, name.c_str(), signature.c_str())
                                  : env->GetMethodID(cls, name.c_str(), signature.c_str());
    if (!id) {
        env->ExceptionClear();  // NoSuchMethodError: the search may still find it
        return {};
    }
    // The signature fixed the return type, so it follows from want without asking Java.
    return {id, want == Kind::Void   ? JType::Void
                : want == Kind::Bool ? JType::Boolean
                : want == Kind::Int  ? JType::Int
                : want == Kind::Long ? JType::Long
                                     : JType::Reference};
}

// The count is compared before the types, which also keeps the index below within both lists. If
// Java cannot give the parameter types, the method does not fit.
bool parametersFit(JNIEnv* env, jobject method, const Arguments& args) {
    LocalRef parameters(env, callObject(env, method, known().methodParameterTypes));
    const auto array = static_cast<jobjectArray>(parameters.get());
    if (!array || static_cast<std::size_t>(env->GetArrayLength(array)) != args.kinds.size()) return false;
    for (std::size_t i = 0; i < args.kinds.size(); ++i) {
        LocalRef parameter(env, env->GetObjectArrayElement(array, static_cast<jsize>(i)));
        if (!accepts(env, parameter.get(), args, i)) return false;
    }
    return true;
}

// getMethods lists public methods, inherited ones included. The first that fits in name,
// staticness, parameters and result is taken; overloads are not ranked, so a null argument may fit
// more than one.
Method searchMethod(JNIEnv* env, jclass cls, std::string_view name, bool isStatic, const Arguments& args,
                    Kind want) {
    const Known& k = known();
    LocalRef methods(env, callObject(env, cls, k.getMethods));
    const auto array = static_cast<jobjectArray>(methods.get());
    const jsize count = array ? env->GetArrayLength(array) : 0;
    for (jsize i = 0; i < count; ++i) {
        LocalRef method(env, env->GetObjectArrayElement(array, i));
        LocalRef methodName(env, callObject(env, method.get(), k.methodGetName));
        // The name goes first because it rules out most methods before their parameters are
        // fetched. An unreadable name equals nothing and is skipped.
        if (readString(env, static_cast<jstring>(methodName.get())) != name) continue;
        const bool methodIsStatic = (callInt(env, method.get(), k.methodModifiers) & kStaticModifier) != 0;
        if (methodIsStatic != isStatic || !parametersFit(env, method.get(), args)) continue;
        LocalRef returnType(env, callObject(env, method.get(), k.methodReturnType));
        const JType returns = typeOf(env, returnType.get());
        // A class can list methods with equal parameters but different return types, so a misfit
        // moves on to the next one.
        if (!resultFits(env, want, returns, returnType.get(), true)) continue;
        // Keeps the method's real return type, which can differ from want: a call that wants no
        // result may find a method returning int.
        return {env->FromReflectedMethod(method.get()), returns};
    }
    return {};
}

// JNI has separate functions for instance and static calls, so both are passed in and one is
// picked. For a static call the target must be the class itself.
template <class T>
T callAs(JNIEnv* env, bool isStatic, jobject target, jmethodID id, const jvalue* args,
         T (JNIEnv::*onObject)(jobject, jmethodID, const jvalue*),
         T (JNIEnv::*onClass)(jclass, jmethodID, const jvalue*)) {
    return isStatic ? (env->*onClass)(static_cast<jclass>(target), id, args)
                    : (env->*onObject)(target, id, args);
}

}  // namespace

// For getters without arguments. An exception is cleared and looks like a null result; otherwise
// the caller has a local reference to free.
jobject callObject(JNIEnv* env, jobject target, jmethodID method) {
    jobject out = env->CallObjectMethod(target, method);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return out;
}

// A failure reads as 0, which for modifiers means not static.
jint callInt(JNIEnv* env, jobject target, jmethodID method) {
    const jint out = env->CallIntMethod(target, method);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return 0;
    }
    return out;
}

// Compares the Class object with the nine primitive ones by identity. Whatever matches none,
// arrays and null included, counts as a reference.
JType typeOf(JNIEnv* env, jobject type) {
    const Known& k = known();
    const std::pair<jclass, JType> primitives[] = {
        {k.voidType, JType::Void}, {k.booleanType, JType::Boolean}, {k.byteType, JType::Byte},
        {k.charType, JType::Char}, {k.shortType, JType::Short},     {k.intType, JType::Int},
        {k.longType, JType::Long}, {k.floatType, JType::Float},     {k.doubleType, JType::Double},
    };
    for (const auto& [cls, jtype] : primitives) {
        if (env->IsSameObject(type, cls)) return jtype;
    }
    return JType::Reference;
}

// Gives Java's dotted form, such as "java.lang.String", or "?" when the name cannot be read.
std::string classNameOf(JNIEnv* env, jclass cls) {
    LocalRef name(env, callObject(env, cls, known().getName));
    return readString(env, static_cast<jstring>(name.get())).value_or("?");
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Void:
            return "void";
        case Kind::Bool:
            return "boolean";
        case Kind::Int:
            return "int";
        case Kind::Long:
            return "long";
        case Kind::String:
            return "String";
        case Kind::Object:
            return "Object";
    }
    return "?";
}

// Appends one argument to the parallel lists in out. They are extended together at the end, so an
// error returned earlier leaves them equally long. A new Java string is a local reference, so the
// caller's frame must last until the call is made.
std::optional<Error> addArgument(JNIEnv* env, const Value& value, Arguments& out) {
    jvalue v{};
    jobject object = nullptr;
    std::string descriptor;
    switch (value.kind()) {
        case Value::Kind::String:
            // A null text still has a known type, so unlike a null object it does not rule out the
            // exact lookup.
            if (value.text()) {
                object = newString(env, *value.text());
                // Taking the exception also clears it, so the thread can go on using JNI.
                if (!object) return takeException(env).value_or(bridgeError("no memory for a Java string"));
            }
            descriptor = "Ljava/lang/String;";
            break;
        case Value::Kind::Int:
            v.i = static_cast<jint>(value.number());
            descriptor = "I";
            break;
        case Value::Kind::Long:
            v.j = static_cast<jlong>(value.number());
            descriptor = "J";
            break;
        case Value::Kind::Bool:
            v.z = value.number() ? JNI_TRUE : JNI_FALSE;
            descriptor = "Z";
            break;
        case Value::Kind::Object:
            object = Access::raw(value.object());
            if (object) descriptor = descriptorOfObject(env, object);
            break;
        case Value::Kind::Proxy:
            if (value.proxy()) {
                Result<Object> java = value.proxy()->javaObject();
                if (!java.ok()) return java.error();
                // The jvalue holds only a raw handle. Keeping the Object here holds its reference
                // until the call, after the local result is gone.
                out.keep.push_back(java.value());
                object = Access::raw(java.value());
                descriptor = descriptorOf(value.proxy()->interfaceName());
            }
            break;
    }
    // jvalue is a union: storing a null here would wipe the number of an int argument, turning 5
    // into 0. A null reference needs no store, as v starts zeroed.
    if (object) v.l = object;
    out.values.push_back(v);
    out.kinds.push_back(value.kind());
    out.objects.push_back(object);
    // One argument without a type is enough to send the whole call to the search.
    if (descriptor.empty()) out.named = false;
    out.descriptor += descriptor;
    return std::nullopt;
}

// Decides whether a method's or field's declared type can be handed back as want. Boxed types do
// not count as primitives: an Integer result does not fit Int.
bool resultFits(JNIEnv* env, Kind want, JType type, jobject typeClass, bool isMethod) {
    switch (want) {
        case Kind::Void:
            // Any method will do when the result is ignored, but reading a field for no value
            // makes no sense.
            return isMethod;
        case Kind::Bool:
            return type == JType::Boolean;
        case Kind::Int:
            return type == JType::Int;
        case Kind::Long:
            return type == JType::Long;
        case Kind::String:
            // The declared type decides, not the runtime one: a method declared to return Object
            // is refused even if it would return a String.
            return type == JType::Reference &&
                   env->IsAssignableFrom(static_cast<jclass>(typeClass), known().stringClass);
        case Kind::Object:
            return type == JType::Reference;
    }
    return false;
}

// The array a must hold one value for each parameter. The result is in the union member that
// matches m.returns, and stays zero for void. Exceptions are not looked at here, so the caller
// must take a pending one before using the result.
jvalue callMethod(JNIEnv* env, bool isStatic, jobject target, const Method& m, const jvalue* a) {
    jvalue r{};
    switch (m.returns) {
        case JType::Void:
            callAs(env, isStatic, target, m.id, a, &JNIEnv::CallVoidMethodA, &JNIEnv::CallStaticVoidMethodA);
            break;
        case JType::Boolean:
            r.z = callAs(env, isStatic, target, m.id, a, &JNIEnv::CallBooleanMethodA,
                         &JNIEnv::CallStaticBooleanMethodA);
            break;
        case JType::Byte:
            r.b = callAs(env, isStatic, target, m.id, a, &JNIEnv::CallByteMethodA,
                         &JNIEnv::CallStaticByteMethodA);
            break;
        case JType::Char:
            r.c = callAs(env, isStatic, target, m.id, a, &JNIEnv::CallCharMethodA,
                         &JNIEnv::CallStaticCharMethodA);
            break;
        case JType::Short:
            r.s = callAs(env, isStatic, target, m.id, a, &JNIEnv::CallShortMethodA,
                         &JNIEnv::CallStaticShortMethodA);
            break;
        case JType::Int:
            r.i = callAs(env, isStatic, target, m.id, a, &JNIEnv::CallIntMethodA,
                         &JNIEnv::CallStaticIntMethodA);
            break;
        case JType::Long:
            r.j = callAs(env, isStatic, target, m.id, a, &JNIEnv::CallLongMethodA,
                         &JNIEnv::CallStaticLongMethodA);
            break;
        case JType::Float:
            r.f = callAs(env, isStatic, target, m.id, a, &JNIEnv::CallFloatMethodA,
                         &JNIEnv::CallStaticFloatMethodA);
            break;
        case JType::Double:
            r.d = callAs(env, isStatic, target, m.id, a, &JNIEnv::CallDoubleMethodA,
                         &JNIEnv::CallStaticDoubleMethodA);
            break;
        case JType::Reference:
            r.l = callAs(env, isStatic, target, m.id, a, &JNIEnv::CallObjectMethodA,
                         &JNIEnv::CallStaticObjectMethodA);
            break;
    }
    return r;
}

// Lists types, not values: a text and an int give "String, int", and no arguments give empty text.
std::string argumentList(const Arguments& args) {
    std::string out;
    for (std::size_t i = 0; i < args.kinds.size(); ++i)
        out += (i ? ", " : "") + std::string(argumentName(args.kinds[i]));
    return out;
}

// Returns a null id when neither way finds a method, so the caller must test it before calling.
Method findMethod(JNIEnv* env, jclass cls, const std::string& name, bool isStatic, const Arguments& args,
                  Kind want) {
    const Method exact = exactMethod(env, cls, name, isStatic, args, want);
    // The search also catches results the exact signature misses: with nothing wanted, "()V" fails
    // for a method returning boolean, but the search accepts it.
    return exact.id ? exact : searchMethod(env, cls, name, isStatic, args, want);
}

}  // namespace platform::jni::detail
