#pragma once
// The stack's utilities as the rest of the stack knows them: the same operations as Zorva::ZorvaUtils,
// plus the two entry points of the interstitial pacing.

#include <cstdint>
#include <string>

#include "platform/text/DateTime.h"

class ZRVUtils {
public:
    ZRVUtils() = delete;

    static std::int32_t GetPrefsIntByKey(const std::string& key, std::int32_t defaultValue);
    static void SavePrefsIntByKeyValue(const std::string& key, std::int32_t newValue);
    static std::string GetPrefsStringByKey(const std::string& key, const std::string& defaultValue);
    static void SavePrefsStringByKeyValue(const std::string& key, const std::string& newValue);
    static bool IfFirstCheckPrefs(const std::string& key);
    static void SaveCurrTime2Prefs(const std::string& key);
    static void SaveCurrTime2PrefsWithStringDate(const std::string& key, const std::string& dateStr);
    static platform::DateTime GetDateTimeFromPrefs(const std::string& key);
    static bool isNewUser();
    static bool equalDouble(double a, double b);
    static bool FloatEqual(float a, float b);
    static std::string GetTodayDataStr();
    static void OpenBrowserUrl(const std::string& url);
    static void InitAttributionFirst();

    // Whether an interstitial would pass the pacing now and one is ready; counts nothing of this run.
    static bool WillPlayInterstitial();
    // Switches the automatic interstitials.
    static void ActiveAutoIV(bool pActive);
};
