/*
 * Shows an interstitial by itself once remote settings, the number of interstitials shown and the
 * time since the pacing timer started all allow it. Initialize must come first: it starts a
 * TimerCounter that checks every three seconds, then leaves it paused until ActiveLogic(true).
 * Showing an ad pauses the checks again, so a later PauseTimer(false) or ActiveLogic(true) is
 * needed to resume them.
 */
#include "publisher/AutoIntersititialManager.h"

#include <limits>
#include <string>

#include "platform/text/Text.h"
#include "platform/time/Time.h"
#include "publisher/ZRVSDKManager.h"
#include "publisher/ZorvaInterstitialTimer.h"
#include "publisher/ZorvaSDKManager.h"
#include "publisher/ZorvaUtils.h"

namespace Zorva {

namespace {

constexpr float kTickSeconds = 3.0f;
// The one-time event is marked sent with this value.
constexpr std::int32_t kEventUploaded = 10000;

// Without a facade every setting reads as 0, which for the switch means off.
std::int32_t RemoteInt(ZorvaInnerParamKey key) {
    ZRVSDKManager* facade = ZRVSDKManager::Instance();
    return facade ? facade->GetConfigInt(key) : 0;
}

}  // namespace

void AutoIntersititialManager::Initialize() {
    t = object().addComponent<TimerCounter>();
    t->StartTimer([this] { AutoShowIntersititial(); }, kTickSeconds,
                  std::numeric_limits<std::int32_t>::max());
    ActiveLogic(false);
    PauseTimer(true);
}

void AutoIntersititialManager::ActiveLogic(bool pIsActive) {
    mIsActive = pIsActive;
    if (t) t->PauseTimer(!pIsActive);
}

// Ignored while the logic is inactive, so PauseTimer(false) cannot wake checks that
// ActiveLogic(false) stopped.
void AutoIntersititialManager::PauseTimer(bool pPause) {
    if (mIsActive && t) t->PauseTimer(pPause);
}

void AutoIntersititialManager::AutoShowIntersititial() {
    const std::int32_t autoSwitch = RemoteInt(ZorvaInnerParamKey::Auto_Show_IVSwitch_OnlineParam);
    const std::string uploadKey(hasUploadEvent);
    // Sent before the switch is examined, so a setting of 0 is reported too. Switch 1, counts 3
    // and minimum time 60 give "AUTO_1_3_60".
    if (ZorvaUtils::GetPrefsIntByKey(uploadKey, 0) != kEventUploaded) {
        if (ZorvaSDKManager* sdk = ZorvaSDKManager::Instance()) {
            sdk->LogEventByStats(
                platform::text::format("AUTO_{0}_{1}_{2}", autoSwitch,
                                       RemoteInt(ZorvaInnerParamKey::Auto_Show_IV_Counts_OnlineParam),
                                       RemoteInt(ZorvaInnerParamKey::Auto_Show_IV_MinTime_OnlineParam)));
        }
        ZorvaUtils::SavePrefsIntByKeyValue(uploadKey, kEventUploaded);
    }
    if (autoSwitch == 0) {
        if (t) t->CancelTimer();
        return;
    }
    const std::int32_t counts = RemoteInt(ZorvaInnerParamKey::Auto_Show_IV_Counts_OnlineParam);
    // A count of 0 lifts the requirement; with 3, the check passes from the third shown
    // interstitial on.
    if (counts == 0 || InterstitialShowCount >= counts) CanAutoShowIntersititial();
}

void AutoIntersititialManager::CanAutoShowIntersititial() {
    const float min = static_cast<float>(RemoteInt(ZorvaInnerParamKey::Auto_Show_IV_MinTime_OnlineParam));
    ZorvaInterstitialTimer* pacing = ZorvaInterstitialTimer::Instance();
    // Exactly the minimum is still too early: started at 100 with a minimum of 30, time 130
    // returns. The timer keeps running, so the next tick tries again.
    if (!pacing || platform::Time::time() - pacing->startedTime <= min) return;
    if (t) t->PauseTimer(true);
    if (ZRVSDKManager* facade = ZRVSDKManager::Instance()) {
        facade->ShowInterstitialAd(ZRVIVAdPositionName::Game_Autoiv, nullptr, IVADType::IV1);
    }
}

}  // namespace Zorva
