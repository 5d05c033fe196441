#pragma once
// The few Android queries the game makes, over the bridge. On the desktop the stand-in jar answers them.

#include <cstdint>
#include <string_view>

#include "platform/java/Object.h"
#include "platform/java/Result.h"

namespace platform::jni {

// The engine's activity class and the static field holding the running activity.
inline constexpr std::string_view kActivityClass = "com.meadowraid.engine.GameActivity";
inline constexpr std::string_view kActivityField = "currentActivity";

// An error when there is no running activity.
Result<Object> currentActivity();

// android.os.Build$VERSION.SDK_INT.
Result<std::int32_t> systemVersion();

// Whether the current activity's package manager has a launch intent for the package.
Result<bool> hasLaunchIntent(std::string_view packageName);

}  // namespace platform::jni
