#pragma once
// A small bridge to the publisher's native analytics object, through which remote values can be read on
// Android. Every call is guarded: a failure goes to the error log and gives 0, no text or false.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/java/Object.h"
#include "publisher/IZRVSDK.h"

class ZRAndroidAnalytics {
public:
    static constexpr std::string_view kJavaClass = "com.zorvagames.common.event.AnalyticsManager";

    // Null, with the error logged, while the native object cannot be obtained; the next use tries again.
    static ZRAndroidAnalytics* Instance();

    void onEvent(const std::string& event1);
    void onEvent(const std::string& eventId, const std::string& value);
    void onEvent(const std::string& eventId, const Zorva::StringDictionary& eventDic);
    void onEvent(const std::string& eventId, const std::string& key01, const std::string& value01,
                 const std::string& key02, const std::string& value02);
    std::int32_t getInt(const std::string& key, std::int32_t def);
    std::optional<std::string> getString(const std::string& key, const std::string& def);
    bool getBool(const std::string& key, bool def);

private:
    explicit ZRAndroidAnalytics(platform::jni::Object jo) : jo(std::move(jo)) {}

    platform::jni::Object jo;
};
