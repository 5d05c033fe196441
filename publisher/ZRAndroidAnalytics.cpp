/*
 * Forwards events and value lookups to a Java singleton through JNI. Instance() fetches that
 * object once and keeps it for the process. Later calls go out on it by method name and pass their
 * results through Guarded, which logs a failure and still returns, so callers never receive the
 * error itself.
 */
#include "publisher/ZRAndroidAnalytics.h"

#include <memory>
#include <vector>

#include "platform/java/Call.h"
#include "platform/log/Log.h"

namespace jni = platform::jni;

namespace {

// The call's value, after writing its error (if any) to the error log as it is.
template <class R>
R Guarded(jni::Result<R> result) {
    if (!result.ok()) platform::log::error(result.error().describe());
    // After a failed call this still has to yield something: 0, no text or false, and not the
    // `def` the caller handed over.
    return std::move(result).value();
}

void Guarded(const jni::Result<void>& result) {
    if (!result.ok()) platform::log::error(result.error().describe());
}

jni::Result<jni::Object> NativeAnalytics() {
    const jni::Result<jni::Class> cls = jni::findClass(ZRAndroidAnalytics::kJavaClass);
    if (!cls.ok()) return cls.error();
    jni::Result<jni::Object> singleton = jni::callStatic<jni::Object>(cls.value(), "getInstance");
    // A null singleton is turned into an error here, so that Instance() does not keep a wrapper
    // around nothing.
    if (singleton.ok() && singleton.value().isNull())
        return jni::Error{std::string(ZRAndroidAnalytics::kJavaClass) + ".getInstance() gave null", {}};
    return singleton;
}

}  // namespace

ZRAndroidAnalytics* ZRAndroidAnalytics::Instance() {
    // Set only after a successful lookup, so a failed attempt leaves it empty and the next call
    // starts over.
    static std::unique_ptr<ZRAndroidAnalytics> instance;
    if (instance) return instance.get();
    jni::Result<jni::Object> jo = NativeAnalytics();
    if (!jo.ok()) {
        platform::log::error(jo.error().describe());
        return nullptr;
    }
    instance.reset(new ZRAndroidAnalytics(std::move(jo).value()));
    return instance.get();
}

void ZRAndroidAnalytics::onEvent(const std::string& event1) {
    Guarded(jni::call<void>(jo, "onEvent", event1));
}

void ZRAndroidAnalytics::onEvent(const std::string& eventId, const std::string& value) {
    Guarded(jni::call<void>(jo, "onEvent", eventId, value));
}

void ZRAndroidAnalytics::onEvent(const std::string& eventId, const Zorva::StringDictionary& eventDic) {
    // The dictionary is copied into a Java map first. If that fails, the event is dropped and the
    // log line is its only trace.
    jni::Result<jni::Object> map =
        jni::newHashMap(std::vector<std::pair<std::string, std::string>>(eventDic.begin(), eventDic.end()));
    if (!map.ok()) {
        platform::log::error(map.error().describe());
        return;
    }
    Guarded(jni::call<void>(jo, "onEvent", eventId, map.value()));
}

void ZRAndroidAnalytics::onEvent(const std::string& eventId, const std::string& key01,
                                 const std::string& value01, const std::string& key02,
                                 const std::string& value02) {
    Guarded(jni::call<void>(jo, "onEvent", eventId, key01, value01, key02, value02));
}

std::int32_t ZRAndroidAnalytics::getInt(const std::string& key, std::int32_t def) {
    return Guarded(jni::call<std::int32_t>(jo, "getInt", key, def));
}

std::optional<std::string> ZRAndroidAnalytics::getString(const std::string& key, const std::string& def) {
    // NullableString keeps a Java null apart from an empty text: null comes back as nullopt.
    return Guarded(jni::call<jni::NullableString>(jo, "getString", key, def));
}

bool ZRAndroidAnalytics::getBool(const std::string& key, bool def) {
    return Guarded(jni::call<bool>(jo, "getBool", key, def));
}
