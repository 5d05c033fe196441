#pragma once
// The engine-side stack's contact with the platform: the hooks the native side calls (remote
// configuration activated, user agreement accepted), the remote-configuration lookup, the start
// notification to the native activity, and the one-time start of advertisements and analytics.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/MainThread.h"
#include "platform/event/Multicast.h"
#include "platform/java/Object.h"
#include "publisher/ZRSingleton.h"

class ZRTools : public ZRSingleton<ZRTools> {
public:
    static constexpr std::string_view FullTypeName = "ZRTools";
    // The native activity told of a finished start.
    static constexpr std::string_view kActivityClass = "com.zorvagames.ZorvaActivity";

    platform::Callback OnAndroidInitSucceed;  // once, at the end of enterGame
    platform::Callback onRemoteConfigHandler;
    platform::Multicast<> onAgreeHander;
    bool isInit = false;

    // The current activity; null when there is none (no Java, no activity).
    static const platform::jni::Object& Context();

    static void remoteConfigActivatedHandle();
    static void userAgreementAgreeHandle();

    // Keeps the instance across scene loads.
    void Initialize() override;

    // A remote-configuration service: the value of a key, the empty text for none.
    using RemoteConfigSource = std::function<std::string(const std::string& key)>;
    // This platform has no remote configuration; a platform (or a test) that has one installs it here.
    // Null takes it away again.
    static void SetRemoteConfigSource(RemoteConfigSource source);

    // The empty text when no remote configuration is installed or it has no value for the key.
    std::string ConfigValueForKey(const std::string& key);
    std::string configValueForKeyAndroid(const std::string& key);
    // A failure goes to the exception log.
    void InitSuccess();
    void Ini() { InitSuccess(); }
    // Starts advertisements and analytics, once per run.
    void enterGame();

    // Nothing on this platform.
    void InitSdk(const std::string& appKey, const std::string& channel);
    void SetDefaults(const std::string& defaults);
    void SetDefaultWithFileName(const std::string& fileName);
    void RegisterAPNS();
    void RegisterNotification(const std::string& name, const std::string& text, const std::string& fireDate);
    void RemoveNotification(const std::string& notiName);
    void RemoveAllNotification();
    void ShowReview();
    void ShowUserAgreementView(const std::string& contentType, const std::string& ageType,
                               const std::string& privacy, const std::string& termofservice);
};
