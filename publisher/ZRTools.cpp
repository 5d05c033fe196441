/*
 * Connects the game to the platform's start and consent hooks. The static handles look up the one
 * instance and pass the signal to whatever is attached to it at that moment, so a signal without a
 * handler is lost. Configuration is looked up through an installable function on one path and
 * through the Android analytics bridge on the other. enterGame starts advertisements, then
 * analytics, then runs the success callback.
 */
#include "publisher/ZRTools.h"

#include <utility>

#include "platform/java/Android.h"
#include "platform/java/Call.h"
#include "platform/log/Log.h"
#include "publisher/ZRAndroidAnalytics.h"
#include "publisher/ZorvaSDKManager.h"

const platform::jni::Object& ZRTools::Context() {
    // Looked up at the first call only, and the same reference is returned from then on, so first
    // call this when the activity exists.
    static const platform::jni::Object activity = platform::jni::currentActivity().value();
    return activity;
}

void ZRTools::remoteConfigActivatedHandle() {
    ZRTools* tools = Instance();
    if (tools && tools->onRemoteConfigHandler) tools->onRemoteConfigHandler();
}

void ZRTools::userAgreementAgreeHandle() {
    if (ZRTools* tools = Instance()) tools->onAgreeHander.raise();
}

void ZRTools::Initialize() {
    // A ZRTools placed in a scene is the run's one instance too, so it must outlive that scene.
    object().markPersistent();
}

namespace {

ZRTools::RemoteConfigSource& remoteConfig() {
    // Built on first use and shared by the whole process, so a source can be installed before
    // there is a ZRTools.
    static ZRTools::RemoteConfigSource source;
    return source;
}

}  // namespace

void ZRTools::SetRemoteConfigSource(RemoteConfigSource source) {
    remoteConfig() = std::move(source);
}

std::string ZRTools::ConfigValueForKey(const std::string& key) {
    const RemoteConfigSource& source = remoteConfig();
    return source ? source(key) : std::string();
}

std::string ZRTools::configValueForKeyAndroid(const std::string& key) {
    ZRAndroidAnalytics* analytics = ZRAndroidAnalytics::Instance();
    // A missing bridge, a failed call and a Java null all end as the empty text; callers cannot
    // tell them apart.
    return analytics ? analytics->getString(key, "").value_or("") : std::string();
}

void ZRTools::InitSuccess() {
    const auto activity = platform::jni::findClass(kActivityClass);
    if (!activity.ok()) {
        platform::log::exception(activity.error().describe());
        return;
    }
    const auto called = platform::jni::callStatic<void>(activity.value(), "initSuccess");
    if (!called.ok()) platform::log::exception(called.error().describe());
}

void ZRTools::enterGame() {
    if (isInit) return;
    if (Zorva::ZorvaSDKManager* sdk = Zorva::ZorvaSDKManager::Instance()) {
        sdk->initAdsSDK();
        sdk->initAnalytics();
    }
    // Set before the callback runs, so a callback that calls enterGame again returns at the check
    // above.
    isInit = true;
    if (OnAndroidInitSucceed) OnAndroidInitSucceed();
}

void ZRTools::InitSdk(const std::string&, const std::string&) {}
void ZRTools::SetDefaults(const std::string&) {}
void ZRTools::SetDefaultWithFileName(const std::string&) {}
void ZRTools::RegisterAPNS() {}
void ZRTools::RegisterNotification(const std::string&, const std::string&, const std::string&) {}
void ZRTools::RemoveNotification(const std::string&) {}
void ZRTools::RemoveAllNotification() {}
void ZRTools::ShowReview() {}
void ZRTools::ShowUserAgreementView(const std::string&, const std::string&, const std::string&,
                                    const std::string&) {}
