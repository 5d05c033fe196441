/*
 * Keeps the login record in the preference store that ZorvaUtils wraps: a count of login days,
 * plus one flag per day of the year whose key is the bare day number. The next-day check reads
 * both and leaves its answer in isFirstDayLogin for the rest of the run. The first login time has
 * its own flag and does not depend on the count.
 */
#include "publisher/ZorvaUtilsInner.h"

#include <string>

#include "platform/text/WallClock.h"
#include "publisher/StaticStringsPrefs.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZorvaAnalyticsManager.h"
#include "publisher/ZorvaUtils.h"

namespace Zorva {

void ZorvaUtilsInner::Check2DaysLogin() {
    const std::string countKey(StaticStringsPrefs::ZorvaLoginCount);
    const std::int32_t count = ZorvaUtils::GetPrefsIntByKey(countKey, 0);
    // Two counted days end the tracking, so from then on the flag keeps the value it already had.
    if (count == 2) {
        ZRVDebugger::LogDebug("已经符合条件上报过了，不进行后续判断");
        return;
    }
    isFirstDayLogin = true;
    const int dayOfYear = platform::WallClock::now().dayOfYear();
    const std::string today = std::to_string(dayOfYear);
    ZRVDebugger::LogDebug("todayKey : " + today);
    if (ZorvaUtils::GetPrefsIntByKey(today, 0) == 0) {
        ZRVDebugger::LogDebug("今天为首次登陆");
        ZorvaUtils::SavePrefsIntByKeyValue(today, 1);
        // On the first of January this is "0", which no day ever sets.
        const std::string yesterday = std::to_string(dayOfYear - 1);
        ZRVDebugger::LogDebug("lastDay : " + yesterday);
        // Logins on days 40 and 41 send the event and clear the flag; logins on days 40 and 43
        // send nothing, yet the count still reaches 2.
        if (count == 1 && ZorvaUtils::GetPrefsIntByKey(yesterday, 0) == 1) {
            ZRVDebugger::LogDebug("次日启动：之前没有上报过，符合条件。可以上报");
            isFirstDayLogin = false;
            if (ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance())
                analytics->LogEvent(ZorvaLogType::Attribution, "next_day_login");
        }
        ZRVDebugger::LogDebug("本地保存登陆天数+1");
        ZorvaUtils::SavePrefsIntByKeyValue(countKey, count + 1);
    }
    ZRVDebugger::LogDebug(isFirstDayLogin ? "是第一天登录" : "不 是第一天登录");
}

void ZorvaUtilsInner::SaveFirstLoginTime() {
    if (ZorvaUtils::IfFirstCheckPrefs(std::string(StaticStringsPrefs::FirstLoginFlag)))
        ZorvaUtils::SaveCurrTime2Prefs(std::string(StaticStringsPrefs::FirstLoginTime));
}

}  // namespace Zorva
