/*
 * Keeps the bridge's one table of JDK classes and member IDs, and the JNI helpers that lean on it:
 * owned references, local frames, string conversion and turning a pending Java exception into an
 * Error. loadKnown fills the table and has to finish before other code reads it through known(),
 * because no lock guards it. Classes are stored as global references, since a local one dies with
 * its frame. A missing JDK member makes loading fail, while missing proxy glue only leaves
 * createProxy null.
 */
#include <vector>

#include "platform/java/detail/Jni.h"
#include "platform/java/detail/Utf16.h"
#include "platform/log/Log.h"

namespace platform::jni {
namespace detail {
namespace {

// Starts all null, so a null member means it has not been found. takeException and stackTraceOf
// test for that, which lets them run even before loading has finished.
Known g_known{};

constexpr const char* kHandlerClass = "com/meadowraid/engine/NativeInvocationHandler";

// An exception thrown by toString itself is cleared and gives empty text, so describing one
// failure cannot leave another pending. A toString that returns null gives "null".
std::string callToString(JNIEnv* env, jobject object) {
    LocalRef text(env, env->CallObjectMethod(object, g_known.toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return readString(env, static_cast<jstring>(text.get())).value_or("null");
}

// Has Java print the trace through a PrintWriter into a StringWriter, then reads that writer's
// text. A failure on the way gives an empty trace, so the caller still has the message. No
// exception may be pending on entry, which takeException sees to.
std::string stackTraceOf(JNIEnv* env, jthrowable thrown) {
    if (!g_known.printStackTrace) return {};
    LocalFrame frame(env, 8);
    if (!frame.ok()) return {};
    jobject writer = env->NewObject(g_known.stringWriterClass, g_known.stringWriterInit);
    jobject printer =
        writer ? env->NewObject(g_known.printWriterClass, g_known.printWriterInit, writer) : nullptr;
    if (printer) {
        env->CallVoidMethod(thrown, g_known.printStackTrace, printer);
        // JNI does not allow this call while an exception is pending, hence the check first.
        if (!env->ExceptionCheck()) env->CallVoidMethod(printer, g_known.printWriterFlush);
    }
    // A null printer means one of the two constructors failed and left its exception behind, so
    // both cases are cleared together.
    if (env->ExceptionCheck() || !printer) {
        env->ExceptionClear();
        return {};
    }
    // Java ends the trace with a line break. A tail of "\r\n" loses both characters in the loop
    // below.
    std::string trace = callToString(env, writer);
    while (!trace.empty() && (trace.back() == '\n' || trace.back() == '\r')) trace.pop_back();
    return trace;
}

// The caller owns the global reference returned. Only a failure writes to why, so a run of lookups
// can share one string and test it once at the end; the last failure is the one reported.
jclass globalClass(JNIEnv* env, const char* name, std::string& why) {
    LocalRef local(env, env->FindClass(name));
    if (!local.get()) {
        env->ExceptionClear();
        why = std::string("the JVM lacks ") + name;
        return nullptr;
    }
    return static_cast<jclass>(env->NewGlobalRef(local.get()));
}

// FindClass cannot look up primitives, so the class is read from the box's static TYPE field:
// Integer.TYPE is int.class. The box must not be null.
jclass primitiveType(JNIEnv* env, jclass box, std::string& why) {
    const jfieldID type = env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
    if (!type) {
        env->ExceptionClear();
        why = "the JVM lacks a primitive type";
        return nullptr;
    }
    LocalRef local(env, env->GetStaticObjectField(box, type));
    return static_cast<jclass>(env->NewGlobalRef(local.get()));
}

// The box is needed only to reach TYPE, so its global reference is dropped again and just the
// primitive's class is kept.
jclass boxPrimitive(JNIEnv* env, const char* box, std::string& why) {
    const jclass boxClass = globalClass(env, box, why);
    if (!boxClass) return nullptr;
    const jclass type = primitiveType(env, boxClass, why);
    env->DeleteGlobalRef(boxClass);
    return type;
}

// The proxy glue lives in the stand-in jar; without it the bridge still calls Java, only proxies fail.
void loadProxyGlue(JNIEnv* env) {
    // A separate reason string, so a failure here does not count as a failure of loadKnown.
    std::string why;
    g_known.invocationHandler = globalClass(env, kHandlerClass, why);
    if (g_known.invocationHandler) {
        g_known.createProxy = env->GetStaticMethodID(g_known.invocationHandler, "create",
                                                     "(JLjava/lang/String;)Ljava/lang/Object;");
    }
    // A null createProxy skips the registration. If either step fails, createProxy is reset to
    // null, which makes it the one pointer that tells whether proxies can be made.
    if (!g_known.createProxy || !registerProxyNatives(env, g_known.invocationHandler)) {
        env->ExceptionClear();
        g_known.createProxy = nullptr;
        log::warning(
            "Java bridge: proxies are unavailable (the engine's glue class is not on the class path)");
    }
}

}  // namespace

// May run on whichever thread drops the last owner, so it asks for that thread's environment. With
// no environment the reference is left alone.
GlobalRef::~GlobalRef() {
    if (JNIEnv* e = env()) e->DeleteGlobalRef(ref);
}

WeakRef::~WeakRef() {
    if (JNIEnv* e = env()) e->DeleteWeakGlobalRef(ref);
}

// The global reference sits behind a shared pointer and is deleted when its last holder goes.
Object Access::adopt(JNIEnv* env, jobject local) {
    Object object;
    if (local) object.ref_ = std::make_shared<const GlobalRef>(env->NewGlobalRef(local));
    return object;
}

// The name is stored even for a null class, so it can still be reported.
Class Access::adoptClass(JNIEnv* env, jclass local, std::string dottedName) {
    Class cls;
    if (local) cls.ref_ = std::make_shared<const GlobalRef>(env->NewGlobalRef(local));
    cls.name_ = std::move(dottedName);
    return cls;
}

// A failed push leaves an OutOfMemoryError pending, which would block later JNI calls.
LocalFrame::LocalFrame(JNIEnv* env, int capacity) : env_(env), ok_(env->PushLocalFrame(capacity) == 0) {
    if (!ok_) env->ExceptionClear();
}

// Popping after a failed push would free the caller's frame instead. No reference is carried out,
// so a result that must outlive the frame has to be made global first.
LocalFrame::~LocalFrame() {
    if (ok_) env_->PopLocalFrame(nullptr);
}

Error unavailableError() {
    return Error{"Java bridge unavailable", {}};
}

Error bridgeError(std::string message) {
    return Error{std::move(message), {}};
}

std::optional<Error> takeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::nullopt;
    // The order matters: the throwable must be fetched before the exception is cleared, and
    // cleared before toString can be called on it.
    const jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    LocalRef hold(env, thrown);
    Error error{g_known.toString ? callToString(env, thrown) : std::string(), stackTraceOf(env, thrown)};
    if (error.message.empty()) error.message = "a Java exception without a description";
    return error;
}

// Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes characters beyond
// U+FFFF differently. Such a character is four bytes here and becomes two units.
jstring newString(JNIEnv* env, std::string_view utf8) {
    const std::u16string units = utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// The length counts UTF-16 units, not characters. The region is copied into our own buffer, so
// there is nothing to release.
std::optional<std::string> readString(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

std::string slashed(std::string_view dottedName) {
    std::string name(dottedName);
    for (char& c : name) {
        if (c == '.') c = '/';
    }
    return name;
}

const Known& known() {
    return g_known;
}

bool loadKnown(JNIEnv* env, std::string& why) {
    why.clear();
    Known& k = g_known;
    k.objectClass = globalClass(env, "java/lang/Object", why);
    k.stringClass = globalClass(env, "java/lang/String", why);
    k.classClass = globalClass(env, "java/lang/Class", why);
    k.methodClass = globalClass(env, "java/lang/reflect/Method", why);
    k.fieldClass = globalClass(env, "java/lang/reflect/Field", why);
    k.integerClass = globalClass(env, "java/lang/Integer", why);
    k.booleanClass = globalClass(env, "java/lang/Boolean", why);
    k.hashMapClass = globalClass(env, "java/util/HashMap", why);
    k.stringWriterClass = globalClass(env, "java/io/StringWriter", why);
    k.printWriterClass = globalClass(env, "java/io/PrintWriter", why);
    const jclass throwable = globalClass(env, "java/lang/Throwable", why);
    // Stops before a null class can reach the lookups below.
    if (!why.empty()) return false;

    // A failure from here on is only noted in why. The member lookups can still go ahead, as their
    // owner classes were checked above.
    k.voidType = boxPrimitive(env, "java/lang/Void", why);
    k.booleanType = primitiveType(env, k.booleanClass, why);
    k.byteType = boxPrimitive(env, "java/lang/Byte", why);
    k.charType = boxPrimitive(env, "java/lang/Character", why);
    k.shortType = boxPrimitive(env, "java/lang/Short", why);
    k.intType = primitiveType(env, k.integerClass, why);
    k.longType = boxPrimitive(env, "java/lang/Long", why);
    k.floatType = boxPrimitive(env, "java/lang/Float", why);
    k.doubleType = boxPrimitive(env, "java/lang/Double", why);

    // The id is a reference into the table, so the loop below fills g_known directly.
    struct Member {
        jmethodID& id;
        jclass owner;
        const char* name;
        const char* signature;
        bool isStatic;
    };
    const Member members[] = {
        {k.toString, k.objectClass, "toString", "()Ljava/lang/String;", false},
        {k.getName, k.classClass, "getName", "()Ljava/lang/String;", false},
        {k.getMethods, k.classClass, "getMethods", "()[Ljava/lang/reflect/Method;", false},
        {k.getField, k.classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;", false},
        {k.methodGetName, k.methodClass, "getName", "()Ljava/lang/String;", false},
        {k.methodParameterTypes, k.methodClass, "getParameterTypes", "()[Ljava/lang/Class;", false},
        {k.methodReturnType, k.methodClass, "getReturnType", "()Ljava/lang/Class;", false},
        {k.methodModifiers, k.methodClass, "getModifiers", "()I", false},
        {k.fieldType, k.fieldClass, "getType", "()Ljava/lang/Class;", false},
        {k.fieldModifiers, k.fieldClass, "getModifiers", "()I", false},
        {k.integerValueOf, k.integerClass, "valueOf", "(I)Ljava/lang/Integer;", true},
        {k.integerValue, k.integerClass, "intValue", "()I", false},
        {k.booleanValueOf, k.booleanClass, "valueOf", "(Z)Ljava/lang/Boolean;", true},
        {k.booleanValue, k.booleanClass, "booleanValue", "()Z", false},
        {k.hashMapInit, k.hashMapClass, "<init>", "()V", false},
        {k.hashMapPut, k.hashMapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
         false},
        {k.stringWriterInit, k.stringWriterClass, "<init>", "()V", false},
        {k.printWriterInit, k.printWriterClass, "<init>", "(Ljava/io/Writer;)V", false},
        {k.printWriterFlush, k.printWriterClass, "flush", "()V", false},
        {k.printStackTrace, throwable, "printStackTrace", "(Ljava/io/PrintWriter;)V", false},
    };
    for (const Member& m : members) {
        m.id = m.isStatic ? env->GetStaticMethodID(m.owner, m.name, m.signature)
                          : env->GetMethodID(m.owner, m.name, m.signature);
        if (!m.id) {
            // Clears the NoSuchMethodError so that the next lookup in the loop may run.
            env->ExceptionClear();
            why = std::string("the JVM lacks ") + m.name + m.signature;
        }
    }
    // Throwable was needed only to find printStackTrace.
    env->DeleteGlobalRef(throwable);
    if (!why.empty()) return false;
    loadProxyGlue(env);
    return true;
}

}  // namespace detail

// Two nulls are the same; a null and an object are not. Two references to one object can have
// different handles, so the JVM is asked instead of comparing pointers.
bool Object::sameAs(const Object& other) const {
    if (isNull() || other.isNull()) return isNull() == other.isNull();
    JNIEnv* env = detail::env();
    return env && env->IsSameObject(detail::Access::raw(*this), detail::Access::raw(other));
}

}  // namespace platform::jni
