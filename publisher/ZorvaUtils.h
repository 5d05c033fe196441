#pragma once
// The engine-side stack's utilities: its preference store (every key stored as "Zorva_" + key, integer
// and text writes saved at once), dates, the new-user test, the check of the publisher configuration,
// the legal-page and browser openers and the one-time new-user events.

#include <cstdint>
#include <string>

#include "platform/text/DateTime.h"
#include "publisher/ZorvaLogType.h"

namespace Zorva {

class ZorvaUtils {
public:
    ZorvaUtils() = delete;

    static constexpr const char* kQQGroupNumberVariable = "MEADOWRAID_QQ_GROUP_NUMBER";
    static constexpr const char* kQQGroupKeyVariable = "MEADOWRAID_QQ_GROUP_KEY";

    static std::int32_t GetPrefsIntByKey(const std::string& key, std::int32_t defaultValue);
    static void SavePrefsIntByKeyValue(const std::string& key, std::int32_t newValue);
    static std::string GetPrefsStringByKey(const std::string& key, const std::string& defaultValue);
    static void SavePrefsStringByKeyValue(const std::string& key, const std::string& newValue);
    // True the first time it is asked for a key (the stored integer was 0); stores 1.
    static bool IfFirstCheckPrefs(const std::string& key);

    // Local now as "yyyy-MM-dd HH:mm:ss".
    static void SaveCurrTime2Prefs(const std::string& key);
    static void SaveCurrTime2PrefsWithStringDate(const std::string& key, const std::string& dateStr);
    // 1990-01-01 00:00:00 when nothing readable is stored.
    static platform::DateTime GetDateTimeFromPrefs(const std::string& key);
    // Less than 24 hours since the first start. A stored time that does not read back is not new.
    static bool isNewUser();

    static bool equalDouble(double a, double b);
    static bool FloatEqual(float a, float b);
    // "yyyy-MM-dd".
    static std::string GetTodayDataStr();

    static void OpenBrowserUrl(const std::string& url);
    // Starts the install-attribution service the first time in an installation.
    static void InitAttributionFirst();
    // Every empty value of the publisher configuration is an error line; the count ends the check.
    static void CheckBasicConfig();
    static void OpenPrivacyURL();
    static void OpenUserPolicy();
    static void OpenMoreGames() {}
    static void OpenUrl(const std::string& url);
    static void OpenSystemReviewPop();
    // The group card link takes its number and key from the settings above; without them it opens nothing.
    static void JoinQQGroup();
    static void LogFirstEvent(ZorvaLogType logType, const std::string& eventKey);
    static bool IsCN();
    // After a level end: the new-user level event once, on the first login day only.
    static void CheckPassLvAndAdEvent(std::int32_t pLvNum, bool pWithAdCheck);
    static void CheckAdCount();

    static std::string PrefixedKey(const std::string& key);
};

}  // namespace Zorva
