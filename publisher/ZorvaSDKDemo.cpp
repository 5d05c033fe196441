/*
 * Exercises ZRVSDKManager by hand: pressing a button logs a line, usually followed by a facade
 * call with fixed arguments. Results that come back at once are joined into a log line, while
 * later ones reach the member callbacks at the end through Later(). The class holds no data of its
 * own, so no button depends on another having been pressed first as far as this code goes.
 * InitSDK() runs without a press, from onStart().
 */
#include "publisher/ZorvaSDKDemo.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Ref.h"
#include "publisher/ZRVSDKManager.h"

using Zorva::EnumName;
namespace engine_log = platform::log;

// Operations are bound by text beside a member pointer. Renaming a method does not change its
// text, so whatever refers to the operation by name depends on the string staying as it is. Only
// the button handlers are registered; InitSDK() and the callbacks are reached from C++ alone.
MEADOWRAID_TYPE(ZorvaSDKDemo, "ZorvaSDKDemo") {
    type.operation("OnButton_Init", &ZorvaSDKDemo::OnButton_Init);
    type.operation("OnButton_SetLogEnable", &ZorvaSDKDemo::OnButton_SetLogEnable);
    type.operation("OnButton_ShowInterstitialAd", &ZorvaSDKDemo::OnButton_ShowInterstitialAd);
    type.operation("OnButton_ShowRewardAd", &ZorvaSDKDemo::OnButton_ShowRewardAd);
    type.operation("OnButton_IsReadyIV", &ZorvaSDKDemo::OnButton_IsReadyIV);
    type.operation("OnButton_IsReadyRV", &ZorvaSDKDemo::OnButton_IsReadyRV);
    type.operation("OnButton_ShowBanner", &ZorvaSDKDemo::OnButton_ShowBanner);
    type.operation("OnButton_HideBanner", &ZorvaSDKDemo::OnButton_HideBanner);
    type.operation("OnButton_LevelStart", &ZorvaSDKDemo::OnButton_LevelStart);
    type.operation("OnButton_LevelSucc", &ZorvaSDKDemo::OnButton_LevelSucc);
    type.operation("OnButton_LevelFailed", &ZorvaSDKDemo::OnButton_LevelFailed);
    type.operation("OnButton_LevelRetry", &ZorvaSDKDemo::OnButton_LevelRetry);
    type.operation("OnButton_LevelBack", &ZorvaSDKDemo::OnButton_LevelBack);
    type.operation("OnButton_LogEventClick", &ZorvaSDKDemo::OnButton_LogEventClick);
    type.operation("OnButton_GetConfigInt", &ZorvaSDKDemo::OnButton_GetConfigInt);
    type.operation("OnButton_GetConfigStr", &ZorvaSDKDemo::OnButton_GetConfigStr);
    type.operation("OnButton_GetConfigBool", &ZorvaSDKDemo::OnButton_GetConfigBool);
    type.operation("OnButton_OpenPrivacyUrl", &ZorvaSDKDemo::OnButton_OpenPrivacyUrl);
    type.operation("OnButton_OpenUserTermBtn", &ZorvaSDKDemo::OnButton_OpenUserTermBtn);
    type.operation("OnButton_OpenMoreGame", &ZorvaSDKDemo::OnButton_OpenMoreGame);
    type.operation("OnButton_ReviewBtn", &ZorvaSDKDemo::OnButton_ReviewBtn);
    type.operation("OnButton_SetGameFocusListener", &ZorvaSDKDemo::OnButton_SetGameFocusListener);
    type.operation("OnButton_OpenLocalPush", &ZorvaSDKDemo::OnButton_OpenLocalPush);
    type.operation("OnButton_UserSource", &ZorvaSDKDemo::OnButton_UserSource);
    type.operation("OnButton_CommonCallback", &ZorvaSDKDemo::OnButton_CommonCallback);
    type.operation("OnButton_GetChannel", &ZorvaSDKDemo::OnButton_GetChannel);
}

namespace {

ZRVSDKManager& Sdk() {
    return *ZRVSDKManager::Instance();
}

// Answers may come after the screen has gone; then there is no one left to log them.
template <class Method>
auto Later(ZorvaSDKDemo* demo, Method method) {
    // The generic parameter pack lets one helper serve callbacks of different shapes:
    // initCallback() takes nothing, RewardResult() takes a bool. Answers are taken by value, and
    // the Ref is tested at the time of the call, not when the callback is handed over.
    return [self = platform::Ref<ZorvaSDKDemo>(demo), method](auto... answer) {
        if (self) (self.get()->*method)(answer...);
    };
}

// std::string has no + for a bool, so the log lines that report one pass through here.
std::string BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Logging is switched on first so that the setting already holds while the SDK starts. Because
// this borrows the button's handler, its "btn click" line appears at every start without a press.
void ZorvaSDKDemo::InitSDK() {
    OnButton_SetLogEnable();
    Sdk().InitSDK(Later(this, &ZorvaSDKDemo::initCallback));
}

// Starts nothing: onStart() has already called InitSDK(), and the line only says so.
void ZorvaSDKDemo::OnButton_Init() {
    engine_log::info("[ZorvaSDKDemo] OnButton_Init click, InitSDK auto Callfirst");
}

// Passes true each time, so a repeated press cannot switch the log off again.
void ZorvaSDKDemo::OnButton_SetLogEnable() {
    engine_log::info("[ZorvaSDKDemo] SetLogEnable btn click");
    Sdk().SetLogEnable(true);
}

void ZorvaSDKDemo::OnButton_ShowInterstitialAd() {
    engine_log::info("[ZorvaSDKDemo] OnButton_ShowInterstitialAd click");
    // IVCallback() takes no argument, so its log line cannot tell an ad that was shown from one
    // that was not.
    Sdk().ShowInterstitialAd(ZRVIVAdPositionName::IV_Retry, Later(this, &ZorvaSDKDemo::IVCallback),
                             Zorva::IVADType::IV1);
}

void ZorvaSDKDemo::OnButton_ShowRewardAd() {
    engine_log::info("[ZorvaSDKDemo] OnButton_ShowRewardAd click");
    // Two separate ways back: RewardResult() carries a bool and logs it either way, while
    // RvShowFailed() has no argument and stands for the failure to show.
    Sdk().ShowRewardAd(ZRVRVPositionName::RV_GetDoubleCoin, Later(this, &ZorvaSDKDemo::RewardResult),
                       Later(this, &ZorvaSDKDemo::RvShowFailed));
}

void ZorvaSDKDemo::OnButton_IsReadyIV() {
    engine_log::info("[ZorvaSDKDemo] OnButton_IsReadyIV click");
    // The answer is returned directly, so no callback is bound. This asks about readiness and
    // shows nothing.
    engine_log::info("[ZorvaSDKDemo] isReadyIV : " + BoolText(Sdk().IsReadyInterstitialAd()));
}

void ZorvaSDKDemo::OnButton_IsReadyRV() {
    engine_log::info("[ZorvaSDKDemo] OnButton_IsReadyRV click");
    engine_log::info("[ZorvaSDKDemo] isReadyRV : " + BoolText(Sdk().IsReadyRewardAd()));
}

void ZorvaSDKDemo::OnButton_ShowBanner() {
    engine_log::info("[ZorvaSDKDemo] OnButton_ShowBanner click");
    Sdk().ShowBanner(Zorva::ZorvaSDKAdapter::ZorvaBannerAlign::BannerCenterBottomAlign);
}

void ZorvaSDKDemo::OnButton_HideBanner() {
    engine_log::info("[ZorvaSDKDemo] OnButton_HideBanner click");
    Sdk().HideBanner();
}

void ZorvaSDKDemo::OnButton_LevelStart() {
    engine_log::info("[ZorvaSDKDemo] OnButton_LevelStart click");
    // Level 1 is also the one the success button ends. The failure, retry and back buttons send 2,
    // 3 and "S_1", so their events differ in level as well as in result.
    Sdk().LevelStart(1);
}

void ZorvaSDKDemo::OnButton_LevelSucc() {
    engine_log::info("[ZorvaSDKDemo] OnButton_LevelSucc click");
    Sdk().LevelEnd(1, Zorva::StageResult::StageSucc);
}

void ZorvaSDKDemo::OnButton_LevelFailed() {
    engine_log::info("[ZorvaSDKDemo] OnButton_LevelFailed click");
    Sdk().LevelEnd(2, Zorva::StageResult::StageFail);
}

void ZorvaSDKDemo::OnButton_LevelRetry() {
    engine_log::info("[ZorvaSDKDemo] OnButton_LevelRetry click");
    Sdk().LevelEnd(3, Zorva::StageResult::StageRetry);
}

void ZorvaSDKDemo::OnButton_LevelBack() {
    engine_log::info("[ZorvaSDKDemo] OnButton_LevelBack click");
    // Here the level is text, where the other end buttons pass a number; together they cover both
    // kinds of level id.
    Sdk().LevelEnd(std::string("S_1"), Zorva::StageResult::StageBack);
}

void ZorvaSDKDemo::OnButton_LogEventClick() {
    engine_log::info("[ZorvaSDKDemo] OnButton_LogEventClick click");
    // Covers four shapes of event in turn: a bare name, one key and value, two pairs given as
    // alternating keys and values, and a dictionary for a set of pairs of any size.
    ZRVSDKManager& sdk = Sdk();
    sdk.LogEvent("logEvent01");
    sdk.LogEvent("logEvent02", "key02", "value02");
    sdk.LogEvent("logEvent03", "key03-1", "value03-1", "key03-2", "value03-2");
    sdk.LogEvent("logEvent04", Zorva::StringDictionary{{"DicKey04", "DicKey04"}});
}

void ZorvaSDKDemo::OnButton_GetConfigInt() {
    engine_log::info("[ZorvaSDKDemo] OnButton_GetConfigInt click");
    engine_log::info("online int value : " +
                     std::to_string(Sdk().GetConfigInt(ZRVParamKey::RemoveAdsShowCount)));
}

void ZorvaSDKDemo::OnButton_GetConfigStr() {
    engine_log::info("[ZorvaSDKDemo] OnButton_GetConfigStr click");
    // The string may be absent, unlike the int and bool settings, which are used as they come. An
    // absent value is logged as empty text, so it looks the same as one that is set but empty.
    engine_log::info("online string value : " + Sdk().GetConfigStr(ZRVParamKey::LevelList).value_or(""));
}

void ZorvaSDKDemo::OnButton_GetConfigBool() {
    engine_log::info("[ZorvaSDKDemo] OnButton_GetConfigBool click");
    engine_log::info("online bool value : " + BoolText(Sdk().GetConfigBool(ZRVParamKey::HasBlock)));
}

void ZorvaSDKDemo::OnButton_OpenPrivacyUrl() {
    engine_log::info("[ZorvaSDKDemo] OnButton_OpenPrivacyUrl click");
    Sdk().OpenPrivacyURL();
}

void ZorvaSDKDemo::OnButton_OpenUserTermBtn() {
    engine_log::info("[ZorvaSDKDemo] OnButton_OpenUserTermBtn click");
    Sdk().OpenUserTermURL();
}

void ZorvaSDKDemo::OnButton_OpenMoreGame() {
    engine_log::info("[ZorvaSDKDemo] OnButton_OpenMoreGame click");
    Sdk().OpenMoreGame();
}

void ZorvaSDKDemo::OnButton_ReviewBtn() {
    engine_log::info("[ZorvaSDKDemo] OnButton_ReviewBtn click");
    Sdk().Review();
}

void ZorvaSDKDemo::OnButton_SetGameFocusListener() {
    engine_log::info("[ZorvaSDKDemo] OnButton_SetGameFocusListener click");
    // The listener can be called long after this press, at each focus change, so it is bound
    // through Later() and falls silent once the screen is destroyed.
    Sdk().SetGameFocusListener(Later(this, &ZorvaSDKDemo::OnGameFocus));
}

// True leads to ResumeGame() and false to PauseGame(). Both only write a log line here, so losing
// focus does not stop anything by itself.
void ZorvaSDKDemo::OnGameFocus(bool focused) {
    if (focused) {
        engine_log::info("[ZorvaSDKDemo] OnButton_SetGameFocusListener true flg");
        ResumeGame();
    } else {
        engine_log::info("[ZorvaSDKDemo] OnButton_SetGameFocusListener false flg");
        PauseGame();
    }
}

void ZorvaSDKDemo::OnButton_OpenLocalPush() {
    engine_log::info("[ZorvaSDKDemo] OpenLocalPush click");
}

void ZorvaSDKDemo::OnButton_UserSource() {
    engine_log::info("[ZorvaSDKDemo] Set UserSource Click, call before init");
    // The lambda captures nothing, so it needs no Later() and still works after the screen is
    // gone. Its second argument is left unnamed because only the organic flag is logged.
    Sdk().SetUserSourceListener([](bool isOrganic, const std::string&) {
        engine_log::info(isOrganic ? "is origin user" : "is not origin user");
    });
}

void ZorvaSDKDemo::OnButton_CommonCallback() {
    engine_log::info("[ZorvaSDKDemo] Set commonCallback Click");
    // Also free of captures, and so independent of this screen's lifetime. EnumName() turns the
    // code into its name for the log.
    Sdk().SetZRVCommonCallback([](Zorva::CommonCallbackCode code, const std::string& message) {
        engine_log::info("common callback, code : " + EnumName(code) + " , msg : " + message);
    });
}

void ZorvaSDKDemo::OnButton_GetChannel() {
    engine_log::info("[ZorvaSDKDemo] getChannel click");
    engine_log::info("channel : " + EnumName(Sdk().GetChannel()));
}

void ZorvaSDKDemo::PauseGame() {
    engine_log::info("[ZorvaSDKDemo] pause game callback");
}

void ZorvaSDKDemo::ResumeGame() {
    engine_log::info("[ZorvaSDKDemo] resume game callback");
}

void ZorvaSDKDemo::IVCallback() {
    engine_log::info("[ZorvaSDKDemo] IVCallback");
}

// Reached for both outcomes: a granted reward logs "True", a refused one "False".
void ZorvaSDKDemo::RewardResult(bool pSucceed) {
    engine_log::info("[ZorvaSDKDemo] Reward result：" + BoolText(pSucceed));
}

void ZorvaSDKDemo::RvShowFailed() {
    engine_log::info("[ZorvaSDKDemo] Reward ads show failed");
}

// Handed over in InitSDK(); its line marks the moment the SDK answers, which may be later than the
// return of that call.
void ZorvaSDKDemo::initCallback() {
    engine_log::info("[ZorvaSDKDemo] init callback");
}
