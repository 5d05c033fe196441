/*
 * Lets Java call C++ handlers through a proxy object for a Java interface. javaObject() enrolls
 * the Proxy in a registry under a numeric id and asks the Java glue class for an object carrying
 * that id. A call on the object enters ProxyGate::invoke, which finds the Proxy by id, unboxes the
 * arguments and dispatches to the handler registered under the method's name, on the thread Java
 * called from. The registry shares ownership of the Proxy until Java releases the id, so the C++
 * half lasts as long as Java may call it.
 */
#include "platform/java/Proxy.h"

#include <atomic>
#include <exception>

#include "platform/java/detail/Jni.h"
#include "platform/log/Log.h"

namespace platform::jni {
namespace detail {
namespace {

// The C++ halves of the proxies Java holds, by id. Never destroyed: Java threads may call in while the
// process exits.
struct Registry {
    std::mutex mutex;
    std::unordered_map<jlong, std::shared_ptr<Proxy>> live;
    // Ids only count up and are not reused, so a late call with a released id finds nothing
    // instead of another proxy.
    jlong next = 1;
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

jlong enroll(std::shared_ptr<Proxy> proxy) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const jlong id = r.next++;
    r.live.emplace(id, std::move(proxy));
    return id;
}

std::shared_ptr<Proxy> find(jlong id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.live.find(id);
    // Returns a shared owner, so the proxy stays alive through the call even if its id is released
    // meanwhile.
    return it == r.live.end() ? nullptr : it->second;
}

void release(jlong id) {
    std::shared_ptr<Proxy> dropped;  // may be the last owner: destroyed only once the lock is let go
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        // An unknown id is ignored, so releasing twice does no harm.
        if (const auto it = r.live.find(id); it != r.live.end()) {
            dropped = std::move(it->second);
            r.live.erase(it);
        }
    }
}

std::string classNameOf(JNIEnv* env, jobject object) {
    LocalRef cls(env, env->GetObjectClass(object));
    LocalRef name(env, env->CallObjectMethod(cls.get(), known().getName));
    // The exception is cleared because this name only serves as a description, and "?" is enough.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "?";
    }
    return readString(env, static_cast<jstring>(name.get())).value_or("?");
}

// An unboxing call that throws (it should not) leaves the argument unreadable rather than pending.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Null becomes monostate, and Integer, Boolean and String become C++ values. Other types, such as
// a Long, keep only their class name. An Integer or Boolean that fails to unbox also ends up
// there, with its exception already cleared so that the class name can be asked for.
ProxyArgs::Item unbox(JNIEnv* env, jobject value) {
    const Known& k = known();
    if (!value) return std::monostate{};
    if (env->IsInstanceOf(value, k.integerClass)) {
        const jint number = env->CallIntMethod(value, k.integerValue);
        if (!threw(env)) return static_cast<std::int32_t>(number);
    } else if (env->IsInstanceOf(value, k.booleanClass)) {
        const jboolean flag = env->CallBooleanMethod(value, k.booleanValue);
        if (!threw(env)) return flag == JNI_TRUE;
    } else if (env->IsInstanceOf(value, k.stringClass)) {
        return readString(env, static_cast<jstring>(value)).value_or("");
    }
    return ProxyArgs::Other{classNameOf(env, value)};
}

ProxyArgs unboxAll(JNIEnv* env, std::string method, jobjectArray args) {
    std::vector<ProxyArgs::Item> items;
    // Java's invocation handlers get null, not an empty array, for a method without parameters.
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        // Each element's local reference is dropped before the next is fetched, so a long argument
        // list does not fill the reference table.
        LocalRef value(env, env->GetObjectArrayElement(args, i));
        items.push_back(unbox(env, value.get()));
    }
    return ProxyArgs(std::move(method), std::move(items));
}

jobject boxInt(JNIEnv* env, std::int32_t value) {
    return env->CallStaticObjectMethod(known().integerClass, known().integerValueOf,
                                       static_cast<jint>(value));
}

jobject boxBool(JNIEnv* env, bool value) {
    return env->CallStaticObjectMethod(known().booleanClass, known().booleanValueOf,
                                       value ? JNI_TRUE : JNI_FALSE);
}

}  // namespace

// Where calls from Java come in; nothing may escape into Java but the boxed answer.
struct ProxyGate {
    static jobject JNICALL invoke(JNIEnv* env, jclass, jlong id, jobject proxyObject, jstring methodName,
                                  jobjectArray args) {
        // A C++ exception must not unwind into the Java frames that called this function.
        try {
            const std::string method = readString(env, methodName).value_or("");
            const std::shared_ptr<Proxy> proxy = find(id);
            if (!proxy) {
                log::warning("Java bridge: " + method + " reached a proxy that was already released");
                return nullptr;
            }
            const jsize count = args ? env->GetArrayLength(args) : 0;
            // A Java proxy also forwards toString, hashCode and equals to its handler, so they are
            // answered here without needing a registered one. The argument count keeps an
            // interface's own overloads, such as an equals with two parameters, on the normal
            // path.
            if (method == "toString" && count == 0) return newString(env, proxy->description());
            if (method == "hashCode" && count == 0) return boxInt(env, proxy->hashCode());
            if (method == "equals" && count == 1) {
                LocalRef other(env, env->GetObjectArrayElement(args, 0));
                // Equality is identity, which agrees with the hash code fixed when the Proxy is
                // constructed.
                return boxBool(env, env->IsSameObject(other.get(), proxyObject));
            }
            // Handlers give no result, so a dispatched method answers null to Java.
            proxy->dispatch(unboxAll(env, method, args));
        } catch (const std::exception& e) {
            log::error(std::string("Java bridge: a proxy call failed: ") + e.what());
        } catch (...) {
            log::error("Java bridge: a proxy call failed");
        }
        // Clears what a JNI call above may have left pending, so it is logged here instead of
        // being thrown in the Java caller.
        if (auto thrown = takeException(env))
            log::error("Java bridge: a proxy call failed: " + thrown->message);
        return nullptr;
    }

    static void JNICALL releaseProxy(JNIEnv*, jclass, jlong id) { release(id); }
};

bool registerProxyNatives(JNIEnv* env, jclass handler) {
    // Names and signatures must match the native methods the handler class declares, and the count
    // passed below must match this array. J is the jlong id.
    JNINativeMethod methods[] = {
        {const_cast<char*>("invokeNative"),
         const_cast<char*>("(JLjava/lang/Object;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
         reinterpret_cast<void*>(&ProxyGate::invoke)},
        {const_cast<char*>("release"), const_cast<char*>("(J)V"),
         reinterpret_cast<void*>(&ProxyGate::releaseProxy)},
    };
    return env->RegisterNatives(handler, methods, 2) == JNI_OK;
}

}  // namespace detail

namespace {

std::atomic<std::uint32_t> g_serial{1};

// Spreads consecutive serials over the int range, so hash tables on the Java side stay balanced.
std::int32_t hashFor(std::uint32_t serial) {
    // Unsigned multiplication wraps, and the odd factor gives different serials different hashes
    // until the serial itself wraps. Serial 1 gives -1640531535 and serial 2 gives 1013904226.
    return static_cast<std::int32_t>(serial * 2654435761u);
}

}  // namespace

template <class T>
const T* ProxyArgs::get(std::size_t index, const char* javaType) const {
    // A missing index and a wrong type end in the same warning and a null result. The pointer
    // refers into items_, so it is valid only as long as these arguments are.
    if (index < items_.size()) {
        if (const T* value = std::get_if<T>(&items_[index])) return value;
    }
    log::warning("Java bridge: argument " + std::to_string(index) + " of " + method_ + " is not " + javaType);
    return nullptr;
}

std::int32_t ProxyArgs::integer(std::size_t index) const {
    const std::int32_t* value = get<std::int32_t>(index, "an Integer");
    // Zero stands for a null, missing or differently typed argument as well as a real 0; the
    // warning from get() tells them apart.
    return value ? *value : 0;
}

bool ProxyArgs::boolean(std::size_t index) const {
    const bool* value = get<bool>(index, "a Boolean");
    return value && *value;
}

std::optional<std::string> ProxyArgs::string(std::size_t index) const {
    // Java null is a valid text argument and gives nullopt quietly. A missing index or another
    // type also gives nullopt, but with a warning.
    if (index < items_.size() && std::holds_alternative<std::monostate>(items_[index])) return std::nullopt;
    const std::string* value = get<std::string>(index, "a String");
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

Proxy::Proxy(std::string interfaceName) : interface_(std::move(interfaceName)), hash_(hashFor(g_serial++)) {}

Proxy::~Proxy() = default;

void Proxy::on(std::string method, Handler handler) {
    std::lock_guard lock(mutex_);
    // Handlers are keyed by name alone, so overloads share one and a second registration replaces
    // the first. After disconnect() a handler can still be stored, but dispatch() no longer
    // reaches it.
    handlers_[std::move(method)] = std::move(handler);
}

void Proxy::disconnect() {
    std::unordered_map<std::string, Handler> dropped;  // their captures are destroyed outside the lock
    {
        std::lock_guard lock(mutex_);
        connected_ = false;
        // A dispatch that copied its handler before this point still runs it, possibly after
        // disconnect() has returned.
        dropped.swap(handlers_);
    }
}

bool Proxy::connected() const {
    std::lock_guard lock(mutex_);
    return connected_;
}

std::string Proxy::description() const {
    return "NativeProxy[" + interface_ + "]";
}

Result<Object> Proxy::javaObject() {
    // The registry needs a shared owner, which a Proxy on the stack or in a unique_ptr cannot
    // give.
    const std::shared_ptr<Proxy> self = weak_from_this().lock();
    if (!self) return detail::bridgeError("a proxy must be owned by a std::shared_ptr to reach Java");
    JNIEnv* env = detail::env();
    if (!env) return detail::unavailableError();
    const detail::Known& k = detail::known();
    if (!k.createProxy)
        return detail::bridgeError("proxies are unavailable: the engine's glue class is missing");

    // Held from the check for an existing object to the storing of a new one, so two threads
    // cannot each create a Java object for this Proxy.
    std::lock_guard creating(createMutex_);
    detail::LocalFrame frame(env, 4);
    if (!frame.ok()) return detail::bridgeError("no room for local references");
    if (java_) {
        // NewLocalRef gives null once the weakly held object has been collected. While it lives,
        // repeated calls return the same Java object; afterwards a new one is made under a new id.
        const jobject alive = env->NewLocalRef(java_->ref);
        if (alive) return detail::Access::adopt(env, alive);
    }
    const jstring name = detail::newString(env, interface_);
    // Enrolled before the Java object is created, so the id can be found from the first call.
    const jlong id = detail::enroll(self);
    const jobject created =
        name ? env->CallStaticObjectMethod(k.invocationHandler, k.createProxy, id, name) : nullptr;
    if (auto thrown = detail::takeException(env); thrown || !created) {
        // Without this the registry would keep the Proxy alive for an object Java never received.
        detail::release(id);
        const Error error = thrown.value_or(detail::bridgeError("no proxy object was made"));
        log::warning("Java bridge: a proxy for " + interface_ + " failed: " + error.message);
        return error;
    }
    // A weak reference lets Java collect the object. A strong one would keep it, and with it the
    // registry entry, alive for good.
    java_ = std::make_unique<detail::WeakRef>(env->NewWeakGlobalRef(created));
    return detail::Access::adopt(env, created);
}

void Proxy::dispatch(const ProxyArgs& args) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        if (!connected_) {
            log::warning("Java bridge: " + interface_ + "." + args.method() +
                         " reached a disconnected proxy");
            return;
        }
        // The handler is copied under the lock and called after it is released, so it may itself
        // call on() or disconnect() without deadlock, and its captures outlive a disconnect()
        // during the call.
        if (const auto it = handlers_.find(args.method()); it != handlers_.end()) handler = it->second;
    }
    if (!handler) {
        log::warning("Java bridge: no handler for " + interface_ + "." + args.method());
        return;
    }
    // Failures are caught here as well as in ProxyGate::invoke, because only here are the
    // interface and method known for the log.
    try {
        handler(args);
    } catch (const std::exception& e) {
        log::error("Java bridge: the handler of " + interface_ + "." + args.method() +
                   " failed: " + e.what());
    } catch (...) {
        log::error("Java bridge: the handler of " + interface_ + "." + args.method() + " failed");
    }
}

}  // namespace platform::jni
