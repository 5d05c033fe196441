/*
 * Gives game code a single place for preference, date, comparison and browser helpers, which are
 * passed to ZorvaUtils with arguments and results unchanged. The last two methods work on the
 * interstitial managers instead: one asks whether an interstitial could be shown now, the other
 * switches the automatic ones. Both tolerate a manager that does not exist.
 */
#include "publisher/ZRVUtils.h"

#include "publisher/AutoIntersititialManager.h"
#include "publisher/ZorvaAdManager.h"
#include "publisher/ZorvaInterstitialTimer.h"
#include "publisher/ZorvaUtils.h"

using Zorva::ZorvaUtils;

std::int32_t ZRVUtils::GetPrefsIntByKey(const std::string& key, std::int32_t defaultValue) {
    return ZorvaUtils::GetPrefsIntByKey(key, defaultValue);
}

void ZRVUtils::SavePrefsIntByKeyValue(const std::string& key, std::int32_t newValue) {
    ZorvaUtils::SavePrefsIntByKeyValue(key, newValue);
}

std::string ZRVUtils::GetPrefsStringByKey(const std::string& key, const std::string& defaultValue) {
    return ZorvaUtils::GetPrefsStringByKey(key, defaultValue);
}

void ZRVUtils::SavePrefsStringByKeyValue(const std::string& key, const std::string& newValue) {
    ZorvaUtils::SavePrefsStringByKeyValue(key, newValue);
}

bool ZRVUtils::IfFirstCheckPrefs(const std::string& key) {
    return ZorvaUtils::IfFirstCheckPrefs(key);
}

void ZRVUtils::SaveCurrTime2Prefs(const std::string& key) {
    ZorvaUtils::SaveCurrTime2Prefs(key);
}

void ZRVUtils::SaveCurrTime2PrefsWithStringDate(const std::string& key, const std::string& dateStr) {
    ZorvaUtils::SaveCurrTime2PrefsWithStringDate(key, dateStr);
}

platform::DateTime ZRVUtils::GetDateTimeFromPrefs(const std::string& key) {
    return ZorvaUtils::GetDateTimeFromPrefs(key);
}

bool ZRVUtils::isNewUser() {
    return ZorvaUtils::isNewUser();
}

bool ZRVUtils::equalDouble(double a, double b) {
    return ZorvaUtils::equalDouble(a, b);
}

bool ZRVUtils::FloatEqual(float a, float b) {
    return ZorvaUtils::FloatEqual(a, b);
}

std::string ZRVUtils::GetTodayDataStr() {
    return ZorvaUtils::GetTodayDataStr();
}

void ZRVUtils::OpenBrowserUrl(const std::string& url) {
    ZorvaUtils::OpenBrowserUrl(url);
}

void ZRVUtils::InitAttributionFirst() {
    ZorvaUtils::InitAttributionFirst();
}

bool ZRVUtils::WillPlayInterstitial() {
    Zorva::ZorvaInterstitialTimer* timer = Zorva::ZorvaInterstitialTimer::Instance();
    // The timer is asked first; when it is missing or refuses, the answer is false and the
    // advertisement manager is not consulted.
    if (!timer || !timer->CanShow(Zorva::ZorvaInterstitialTimer::IVType::IV1, true)) return false;
    Zorva::ZorvaAdManager* ads = Zorva::ZorvaAdManager::Instance();
    // True needs both halves: the timer allows it and an interstitial is loaded. This is an answer
    // for the moment of the call and reserves nothing, so ask again right before relying on it.
    return ads && ads->IsReadyIntersitial();
}

void ZRVUtils::ActiveAutoIV(bool pActive) {
    // Without an instance the request is dropped, not remembered, so it has to be repeated once
    // the manager exists.
    if (Zorva::AutoIntersititialManager* automatic = Zorva::AutoIntersititialManager::Instance())
        automatic->ActiveLogic(pActive);
}
