#pragma once
// The Android relay to a native advertisement SDK, on an object named "AdObject" so that native messages
// can find it. This platform has no such SDK: every request does nothing and every readiness query is
// false.

#include <string>
#include <string_view>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class ZRAndroidAdManager : public platform::Behaviour {
public:
    static constexpr std::string_view kObjectName = "AdObject";

    // Read by nothing.
    std::string isReward = "False";

    // Makes the relay on its own "AdObject", surviving scene loads, when there is none alive.
    static ZRAndroidAdManager* Instance();

    void InitSDK(const std::string&, const std::string&) {}
    void LoadBannerWithUnitId(const std::string&) {}
    bool IsReadyBannerWithUnitId(const std::string&) { return false; }
    void ShowBannerWithUnitId(const std::string&) {}
    void HideBanner() {}
    void RemoveBanner() {}
    void Loadinterstitial(const std::string&) {}
    bool IsReadyinterstitial(const std::string&) { return false; }
    void Showinterstitial(const std::string&) {}
    void LoadNative(const std::string&, float, float) {}
    bool IsReadNative(const std::string&) { return false; }
    void ShowNative(float, float, float, float, const std::string&) {}
    void RemoveNative() {}
    void LoadVideo(const std::string&) {}
    bool IsReadyVideo(const std::string&) { return false; }
    void ShowVideo(const std::string&) {}

private:
    static inline platform::Ref<ZRAndroidAdManager> s_instance;
};
