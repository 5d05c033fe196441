/*
 * Carries out the calls that the templates in the header describe by boxed arguments and a wanted
 * result kind. The path is the same for methods and static fields: get the thread's JNIEnv, open a
 * local frame, find the member, check that it fits, use it, then turn a Java exception into an
 * error or the jvalue into a Raw. Class lookup and the HashMap helpers use the same environment,
 * frame and exception steps.
 */
#include "platform/java/Call.h"

#include <vector>

#include "platform/java/detail/Jni.h"
#include "platform/java/detail/Lookup.h"
#include "platform/log/Log.h"

namespace platform::jni {
namespace detail {
namespace {

// Reads the union member that `want` names, so the caller must have filled that same member. It
// runs while the local frame is still open, because text and objects are taken from a local
// reference.
Raw toRaw(JNIEnv* env, Kind want, const jvalue& v) {
    switch (want) {
        case Kind::Void:
            return std::monostate{};
        case Kind::Bool:
            return v.z == JNI_TRUE;
        case Kind::Int:
            return static_cast<std::int32_t>(v.i);
        case Kind::Long:
            return static_cast<std::int64_t>(v.j);
        case Kind::String:
            return readString(env, static_cast<jstring>(v.l));
        case Kind::Object:
            return Access::adopt(env, v.l);
    }
    return std::monostate{};
}

// Returns the error it was given, so a failure can be logged and returned in one expression.
Error logged(const std::string& what, Error error) {
    log::warning("Java bridge: " + what + " failed: " + error.message);
    return error;
}

}  // namespace

Result<Raw> invoke(const Object& receiver, bool isStatic, std::string_view method,
                   std::span<const Value> values, Kind want) {
    JNIEnv* env = detail::env();
    if (!env) return unavailableError();
    const std::string name(method);
    // Checked before GetObjectClass, which must not be given null. There is no class to name yet,
    // hence the "(null)." prefix in the log.
    if (receiver.isNull()) return logged("(null)." + name, bridgeError("called on a null object"));
    // Room grows with the arguments: three of them ask for 16 + 2 * 3 = 22 local references.
    LocalFrame frame(env, 16 + 2 * static_cast<int>(values.size()));
    if (!frame.ok()) return logged(name, bridgeError("no room for local references"));

    const jobject target = Access::raw(receiver);
    // For a static call the receiver is the class itself; asking for its class would give
    // java.lang.Class and search the wrong methods.
    LocalRef ownClass(env, isStatic ? nullptr : env->GetObjectClass(target));
    const auto cls = static_cast<jclass>(isStatic ? target : ownClass.get());
    const std::string where = classNameOf(env, cls) + "." + name;

    Arguments args;
    for (const Value& value : values) {
        if (auto failure = addArgument(env, value, args)) return logged(where, *failure);
    }
    // The wanted kind takes part in the search, so a method with the right name and arguments but
    // an unsuitable result counts as not found.
    const Method found = findMethod(env, cls, name, isStatic, args, want);
    if (!found.id) {
        return logged(where, bridgeError(std::string("no ") + (isStatic ? "static " : "") + "method " +
                                         where + "(" + argumentList(args) + ") giving " + kindName(want)));
    }
    const jvalue result = callMethod(env, isStatic, target, found, args.values.data());
    // Must come before the result is read: after a throw the value means nothing, and most JNI
    // functions may not be called with an exception pending.
    if (auto thrown = takeException(env)) return logged(where, *thrown);
    return toRaw(env, want, result);
}

Result<Raw> readStaticField(const Class& cls, std::string_view field, Kind want) {
    JNIEnv* env = detail::env();
    if (!env) return unavailableError();
    const std::string where = cls.name() + "." + std::string(field);
    if (cls.isNull()) return logged(where, bridgeError("read on a null class"));
    LocalFrame frame(env, 8);
    if (!frame.ok()) return logged(where, bridgeError("no room for local references"));
    const auto target = static_cast<jclass>(Access::raw(cls));
    const Known& k = known();

    LocalRef name(env, newString(env, field));
    if (!name.get())
        return logged(where, takeException(env).value_or(bridgeError("no memory for a Java string")));
    // Reflection finds the field by name alone, whereas GetStaticFieldID would need its type
    // signature up front. The type found here then selects the getter below.
    LocalRef reflected(env, env->CallObjectMethod(target, k.getField, name.get()));
    if (auto thrown = takeException(env)) return logged(where, *thrown);  // NoSuchFieldException
    LocalRef type(env, callObject(env, reflected.get(), k.fieldType));
    const JType jtype = typeOf(env, type.get());
    // JNI does not check that a typed static getter matches its field, so both the static modifier
    // and the type are checked before the field is read.
    if ((callInt(env, reflected.get(), k.fieldModifiers) & kStaticModifier) == 0 ||
        !resultFits(env, want, jtype, type.get(), false)) {
        return logged(where, bridgeError("no static " + std::string(kindName(want)) + " field " + where));
    }
    const jfieldID id = env->FromReflectedField(reflected.get());
    jvalue v{};
    // Chosen by the field's declared type, while toRaw reads by the wanted kind; the resultFits
    // check above is what makes the two agree on a union member.
    switch (jtype) {
        case JType::Boolean:
            v.z = env->GetStaticBooleanField(target, id);
            break;
        case JType::Int:
            v.i = env->GetStaticIntField(target, id);
            break;
        case JType::Long:
            v.j = env->GetStaticLongField(target, id);
            break;
        default:
            v.l = env->GetStaticObjectField(target, id);
            break;
    }
    if (auto thrown = takeException(env)) return logged(where, *thrown);
    return toRaw(env, want, v);
}

}  // namespace detail

Result<Class> findClass(std::string_view dottedName) {
    JNIEnv* env = detail::env();
    if (!env) return detail::unavailableError();
    const std::string name(dottedName);
    // The length 4 is given because the set contains a NUL, which would otherwise end the literal
    // early. A NUL in the name would likewise cut short the C string passed to FindClass.
    // "java/lang/String" is refused here; the dotted form is accepted.
    if (name.empty() || name.find_first_of(std::string_view("/;[\0", 4)) != std::string::npos) {
        return detail::logged("findClass", detail::bridgeError("not a dotted class name: \"" + name + "\""));
    }
    detail::LocalFrame frame(env, 4);
    if (!frame.ok()) return detail::logged(name, detail::bridgeError("no room for local references"));
    const jclass local = env->FindClass(detail::slashed(name).c_str());
    if (auto thrown = detail::takeException(env)) return detail::logged("findClass " + name, *thrown);
    return detail::Access::adoptClass(env, local, name);
}

Result<Object> newHashMap(const std::vector<std::pair<std::string, std::string>>& entries) {
    JNIEnv* env = detail::env();
    if (!env) return detail::unavailableError();
    detail::LocalFrame frame(env, 4);
    if (!frame.ok()) return detail::logged("newHashMap", detail::bridgeError("no room for local references"));
    const detail::Known& k = detail::known();
    const jobject map = env->NewObject(k.hashMapClass, k.hashMapInit);
    if (auto thrown = detail::takeException(env)) return detail::logged("newHashMap", *thrown);
    Object out = detail::Access::adopt(env, map);
    for (const auto& [key, value] : entries) {
        // put() has logged its own failure, so the error is only passed on, and the partly filled
        // map is dropped. Each put() opens its own local frame, so references do not pile up with
        // the number of pairs.
        if (Result<void> added = put(out, key, value); !added.ok()) return added.error();
    }
    return out;
}

Result<void> put(const Object& map, std::string_view key, std::string_view value) {
    JNIEnv* env = detail::env();
    if (!env) return detail::unavailableError();
    const detail::Known& k = detail::known();
    const jobject target = detail::Access::raw(map);
    // The null test is needed as well, because IsInstanceOf answers true for a null object. The
    // class test matters because the cached method id belongs to HashMap.
    if (!target || !env->IsInstanceOf(target, k.hashMapClass)) {
        return detail::logged("HashMap.put", detail::bridgeError("not a java.util.HashMap"));
    }
    detail::LocalFrame frame(env, 4);
    if (!frame.ok())
        return detail::logged("HashMap.put", detail::bridgeError("no room for local references"));
    const jstring javaKey = detail::newString(env, key);
    // The value is made only if the key was, since a failed allocation can leave an exception
    // pending. The check below then reports whichever step threw.
    const jstring javaValue = javaKey ? detail::newString(env, value) : nullptr;
    if (javaValue) env->CallObjectMethod(target, k.hashMapPut, javaKey, javaValue);
    if (auto thrown = detail::takeException(env)) return detail::logged("HashMap.put", *thrown);
    return {};
}

}  // namespace platform::jni
