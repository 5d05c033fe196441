/*
 * Gathers helpers around the local preference store, with configuration checks and links beside
 * them. Preference access goes through PrefixedKey(), and once-only events rest on integer flags
 * kept there, so they hold across launches. The new-user events add a first-day condition and
 * thresholds from remote configuration, reached through CheckPassLvAndAdEvent() and then
 * CheckAdCount().
 */
#include "publisher/ZorvaUtils.h"

#include <cstdlib>
#include <string_view>

#include "platform/engine/Application.h"
#include "platform/prefs/PrefStore.h"
#include "platform/text/Text.h"
#include "platform/text/WallClock.h"
#include "publisher/StaticStringsKey.h"
#include "publisher/StaticStringsPrefs.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVSDKManager.h"
#include "publisher/ZorvaAnalyticsManager.h"
#include "publisher/ZorvaUtilsInner.h"

namespace Zorva {

namespace {

// Stands in for a stored date that is missing or does not parse, so GetDateTimeFromPrefs() always
// has a date to return. Callers see it as a time long past.
constexpr platform::DateTime kNoDate{1990, 1, 1, 0, 0, 0};
constexpr double kMinutesOfADay = 1440.0;

// getenv() gives null for an unset variable, which must not be made into a std::string. Unset and
// empty both come out as empty text.
std::string Setting(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::string(value) : std::string();
}

// The new-user events go to attribution and mobile analytics alike.
void LogNewUserEvent(const std::string& eventName) {
    ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance();
    if (!analytics) return;
    analytics->LogEvent(ZorvaLogType::Attribution, eventName);
    analytics->LogEventByStats(eventName);
}

// Gives 0 when there is no facade.
std::int32_t RemoteInt(ZorvaInnerParamKey key) {
    ZRVSDKManager* sdk = ZRVSDKManager::Instance();
    return sdk ? sdk->GetConfigInt(key) : 0;
}

}  // namespace

// Callers pass the bare key. Changing the prefix would leave values already stored out of reach,
// and the once-only events would fire again.
std::string ZorvaUtils::PrefixedKey(const std::string& key) {
    return std::string(StaticStringsPrefs::ZORVA_PREFIX) + key;
}

std::int32_t ZorvaUtils::GetPrefsIntByKey(const std::string& key, std::int32_t defaultValue) {
    return platform::PrefStore::getInt(PrefixedKey(key), defaultValue);
}

void ZorvaUtils::SavePrefsIntByKeyValue(const std::string& key, std::int32_t newValue) {
    platform::PrefStore::setInt(PrefixedKey(key), newValue);
    // Saved with each change instead of being left to a later save.
    platform::PrefStore::save();
}

std::string ZorvaUtils::GetPrefsStringByKey(const std::string& key, const std::string& defaultValue) {
    return platform::PrefStore::getString(PrefixedKey(key), defaultValue);
}

void ZorvaUtils::SavePrefsStringByKeyValue(const std::string& key, const std::string& newValue) {
    platform::PrefStore::setString(PrefixedKey(key), newValue);
    platform::PrefStore::save();
}

// Asking uses up the answer: the first call reads 0, stores 1 and returns true; the second reads 1
// and returns false. Test other conditions before calling this, or the one chance is spent on an
// event that is not sent.
bool ZorvaUtils::IfFirstCheckPrefs(const std::string& key) {
    const bool first = GetPrefsIntByKey(key, 0) == 0;
    SavePrefsIntByKeyValue(key, 1);
    return first;
}

void ZorvaUtils::SaveCurrTime2Prefs(const std::string& key) {
    SavePrefsStringByKeyValue(key, platform::WallClock::now().toText());
}

void ZorvaUtils::SaveCurrTime2PrefsWithStringDate(const std::string& key, const std::string& dateStr) {
    // The text is stored unchecked; if it is not a date that parses, reading it back gives
    // kNoDate.
    SavePrefsStringByKeyValue(key, dateStr);
}

platform::DateTime ZorvaUtils::GetDateTimeFromPrefs(const std::string& key) {
    return platform::DateTime::parse(GetPrefsStringByKey(key, "")).value_or(kNoDate);
}

// Only reads the first login time and never writes it, so the answer stays true until something
// else stores that value.
bool ZorvaUtils::isNewUser() {
    const std::string stored = GetPrefsStringByKey(std::string(StaticStringsPrefs::FirstLoginTime), "");
    if (stored.empty()) {
        ZRVDebugger::LogDebug("存的值为空，为新用户");
        return true;
    }
    const platform::DateTime now = platform::WallClock::now();
    ZRVDebugger::LogDebug("读取出来的值： " + stored + " ， 现在的时间值：" + now.toText());
    // A value that does not read back cannot prove a recent first start.
    const std::optional<platform::DateTime> first = platform::DateTime::parse(stored);
    // The parse test comes first because it guards the dereference. With a first login at 10:00,
    // 09:59 the next day is 1439 minutes on and still new; 10:00 is 1440 and no longer is.
    if (!first || platform::minutesBetween(*first, now) >= kMinutesOfADay) {
        ZRVDebugger::LogDebug("不是新用户了");
        return false;
    }
    ZRVDebugger::LogDebug("是新用户");
    return true;
}

bool ZorvaUtils::equalDouble(double a, double b) {
    // The tolerance is absolute: 0.1 + 0.2 equals 0.3 here, but so do 1e-7 and 2e-7 equal each
    // other. A NaN fails both comparisons and equals nothing.
    return a - b > -1e-6 && a - b < 1e-6;
}

bool ZorvaUtils::FloatEqual(float a, float b) {
    // Neighbouring floats from 16 upwards lie further apart than this tolerance, so at that size
    // only identical values pass.
    return a - b > -1e-6f && a - b < 1e-6f;
}

std::string ZorvaUtils::GetTodayDataStr() {
    return platform::WallClock::now().toDateText();
}

void ZorvaUtils::OpenBrowserUrl(const std::string& url) {
    platform::Application::openUrl(url);
}

void ZorvaUtils::InitAttributionFirst() {
    const std::string key(StaticStringsPrefs::HasInitAttributionFirst);
    // The flag is read here and written only after the call below, so later launches return at
    // this line.
    if (GetPrefsIntByKey(key, 0) != 0) return;
    if (ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance())
        analytics->InitAttributionInner();
    SavePrefsIntByKeyValue(key, 1);
}

void ZorvaUtils::CheckBasicConfig() {
    // Ties a constant's name and value to its zrv_config key, so an error can name both. The value
    // is a reference, not a copy.
    struct Check {
        std::string_view field;
        const std::string& value;
        std::string_view configKey;
    };
    const Check checks[] = {
        {"AppName", StaticStringsKey::AppName, "app_name"},
        {"BundleId", StaticStringsKey::BundleId, "package_name"},
        {"PrivacyURL", StaticStringsKey::PrivacyURL, "pyx_url_privacy"},
        {"AgreementURL", StaticStringsKey::AgreementURL, "pyx_url_agreement"},
        {"STATS_APPKEY", StaticStringsKey::STATS_APPKEY, "stats_app_key"},
        {"GameStats_gameKey", StaticStringsKey::GameStats_gameKey, "gamestats_key"},
        {"GameStats_secretKey", StaticStringsKey::GameStats_secretKey, "gamestats_secretkey"},
        {"ATTRIBUTION_KEY", StaticStringsKey::ATTRIBUTION_KEY, "attribution_api_key"},
        {"Admob_AppID", StaticStringsKey::Admob_AppID, "admob_id"},
        {"ZORVA_SDK_APPID", StaticStringsKey::ZORVA_SDK_APPID, "ad_appid"},
        {"ZORVA_SDK_APPKEY", StaticStringsKey::ZORVA_SDK_APPKEY, "ad_appkey"},
        {"ZORVA_SDK_INTERID", StaticStringsKey::ZORVA_SDK_INTERID, "ad_interstital_id"},
        {"ZORVA_SDK_REWARDID", StaticStringsKey::ZORVA_SDK_REWARDID, "ad_reward_id"},
    };
    ZRVDebugger::LogDebug("-------- Begin Check Common Config -------");
    int errorCount = 0;
    for (const Check& check : checks) {
        // Tests for emptiness only and carries on after a miss, so one run reports all the gaps:
        // two empty values give two errors and an errorCount of 2.
        if (!check.value.empty()) continue;
        ++errorCount;
        ZRVDebugger::LogError(platform::text::format(
            "StaticStringsKey.{0} is empty. Please check the value of {1} in zrv_config.", check.field,
            check.configKey));
    }
    ZRVDebugger::LogDebug("-------- Check Basic Config End -------, errorCount : " +
                          std::to_string(errorCount));
}

void ZorvaUtils::OpenPrivacyURL() {
    // An empty address is reported and nothing is opened; OpenUserPolicy() follows the same
    // pattern.
    if (StaticStringsKey::PrivacyURL.empty()) {
        ZRVDebugger::LogError(
            "StaticStringsKey.PrivacyURL is empty. Please check the value of pyx_url_privacy in zrv_config.");
        return;
    }
    OpenUrl(StaticStringsKey::PrivacyURL);
}

void ZorvaUtils::OpenUserPolicy() {
    if (StaticStringsKey::AgreementURL.empty()) {
        ZRVDebugger::LogError(
            "StaticStringsKey.UserTermsURL is empty. Please check the value of pyx_url_agreement in "
            "zrv_config.");
        return;
    }
    OpenUrl(StaticStringsKey::AgreementURL);
}

void ZorvaUtils::OpenUrl(const std::string& url) {
    platform::Application::openUrl(url);
}

void ZorvaUtils::OpenSystemReviewPop() {
    ZRVDebugger::LogDebug("OpenSystemReviewPop");
}

void ZorvaUtils::JoinQQGroup() {
    const std::string number = Setting(kQQGroupNumberVariable);
    const std::string key = Setting(kQQGroupKeyVariable);
    // Both values come from the environment, and the link needs both, so one missing is enough to
    // stop.
    if (number.empty() || key.empty()) {
        ZRVDebugger::LogError("JoinQQGroup: the group number or key is not set.");
        return;
    }
    // This scheme is handled by an installed app, not by a web page.
    OpenUrl("mqqapi://card/show_pslcard?src_type=internal&version=1&uin=" + number + "&key=" + key +
            "&card_type=group&source=external");
}

void ZorvaUtils::LogFirstEvent(ZorvaLogType logType, const std::string& eventKey) {
    // The event name doubles as the preference key. The same name sent again with another log type
    // is therefore not logged.
    if (!IfFirstCheckPrefs(eventKey)) return;
    if (ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance())
        analytics->LogEvent(logType, eventKey);
}

// Goes by the system language, not the region. Lowercasing first lets one search match any
// language name that contains the word, whatever its capitals.
bool ZorvaUtils::IsCN() {
    const std::string language =
        platform::text::toLower(platform::systemLanguageName(platform::Application::systemLanguage()));
    return language.find("chinese") != std::string::npos;
}

void ZorvaUtils::CheckPassLvAndAdEvent(std::int32_t pLvNum, bool pWithAdCheck) {
    ZorvaUtilsInner* login = ZorvaUtilsInner::Instance();
    if (!login || !login->isFirstDayLogin) return;
    // Reaching the threshold is enough: with 5 configured, level 4 stops here and level 5 goes on.
    // The flag below is touched only after this test, so early levels do not use it up.
    if (pLvNum < RemoteInt(ZorvaInnerParamKey::NewUserPassXLevel)) return;
    if (IfFirstCheckPrefs("PassLv_Log")) LogNewUserEvent("New_User_pass_level");
    // Stands outside the once-only test, so ads are still checked on later levels after the pass
    // event has gone out.
    if (pWithAdCheck) CheckAdCount();
}

void ZorvaUtils::CheckAdCount() {
    // Rewarded videos and interstitials count together: 3 and 2 meet a threshold of 5. The event
    // has its own flag, apart from that of the level event.
    const std::int32_t shows = GetPrefsIntByKey(std::string(StaticStringsPrefs::VideoShowCount), 0) +
                               GetPrefsIntByKey(std::string(StaticStringsPrefs::IntersitialShowCount), 0);
    if (shows < RemoteInt(ZorvaInnerParamKey::NewUserAdsCount)) return;
    if (IfFirstCheckPrefs("PassLv&AdCount_Log")) LogNewUserEvent("Passlevel&Count_Video");
}

}  // namespace Zorva
