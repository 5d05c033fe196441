/*
 * Asks Java for the running activity, the system version and launch intents. Each query is a chain
 * of bridge calls that stops at the first error and hands it on.
 */
#include "platform/java/Android.h"

#include "platform/java/Call.h"
#include "platform/java/detail/Jni.h"

namespace platform::jni {

Result<Object> currentActivity() {
    Result<Class> cls = findClass(kActivityClass);
    if (!cls.ok()) return cls.error();
    Result<Object> activity = getStaticField<Object>(cls.value(), kActivityField);
    // Reading a null field succeeds, so null is turned into an error here and callers can use the
    // activity without a check.
    if (activity.ok() && activity.value().isNull())
        return detail::bridgeError("there is no current activity");
    return activity;
}

Result<std::int32_t> systemVersion() {
    Result<Class> cls = findClass("android.os.Build$VERSION");
    if (!cls.ok()) return cls.error();
    return getStaticField<std::int32_t>(cls.value(), "SDK_INT");
}

Result<bool> hasLaunchIntent(std::string_view packageName) {
    Result<Object> activity = currentActivity();
    if (!activity.ok()) return activity.error();
    Result<Object> packages = call<Object>(activity.value(), "getPackageManager");
    if (!packages.ok()) return packages.error();
    if (packages.value().isNull()) return detail::bridgeError("the activity has no package manager");
    Result<Object> intent = call<Object>(packages.value(), "getLaunchIntentForPackage", packageName);
    if (!intent.ok()) return intent.error();
    // A null intent is an answer, false; a failed call has already returned as an error.
    return !intent.value().isNull();
}

}  // namespace platform::jni
