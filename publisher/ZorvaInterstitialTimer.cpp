/*
 * Decides whether an interstitial request may go ahead, by three tests in a row: early requests of
 * the installation, requests since the last pass, and time since the last advertisement. CanShow
 * runs them in that order and stops at the first refusal, so later counters do not move for a
 * refused request. The request counts of the first test are stored in the preferences, while
 * IV1Times, IV2Times and startedTime live only for this run. StartTimer has to be called on each
 * close for the last test to mean anything.
 */
#include "publisher/ZorvaInterstitialTimer.h"

#include <string>

#include "platform/text/Text.h"
#include "platform/time/Time.h"
#include "publisher/StaticStringsPrefs.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVSDKManager.h"
#include "publisher/ZorvaUtils.h"

namespace Zorva {

using platform::text::format;

namespace {

// The rule set's limits and stored counters.
struct RuleSet {
    // This name and allTimes only fill in the log text; the two keys below them address stored
    // preferences, and the last three name remote limits.
    const char* name;
    const char* allTimes;
    std::string_view reachTimesKey;
    std::string_view firstShowKey;
    ZorvaInnerParamKey preTimes;
    ZorvaInnerParamKey perTimes;
    ZorvaInnerParamKey minTime;
};

const RuleSet* RuleSetOf(ZorvaSDKManager::IVType ivType) {
    using P = StaticStringsPrefs;
    using K = ZorvaInnerParamKey;
    // The initialisers follow the field order, and neighbouring fields share a type, so two
    // swapped values would still compile. Being static, the sets outlive the returned pointer's
    // use.
    static const RuleSet kIV1{
        "IV1",       "alltimes01",   P::ZVInner_IV1ReachTimes, P::ZVInner_HasFirstShowIV1, K::IV1_PreTimesN,
        K::IV1_PerM, K::IV1_MinTimeL};
    static const RuleSet kIV2{
        "IV2",       "alltimes02",   P::ZVInner_IV2ReachTimes, P::ZVInner_HasFirstShowIV2, K::IV2_PreTimesN,
        K::IV2_PerM, K::IV2_MinTimeL};
    if (ivType == ZorvaSDKManager::IVType::IV1) return &kIV1;
    if (ivType == ZorvaSDKManager::IVType::IV2) return &kIV2;
    // Any other type has no rules. CheckIfReachFirstNTimes turns this null into a refusal, which
    // is what lets the later tests dereference the pointer unchecked.
    return nullptr;
}

std::int32_t RemoteInt(ZorvaInnerParamKey key) {
    ZRVSDKManager* facade = ZRVSDKManager::Instance();
    // Without a facade each limit reads as 0, which the two counting tests let through.
    return facade ? facade->GetConfigInt(key) : 0;
}

}  // namespace

bool ZorvaInterstitialTimer::CheckIfReachFirstNTimes(IVType _ivType) {
    const RuleSet* rules = RuleSetOf(_ivType);
    if (!rules) return false;
    const std::string key(rules->reachTimesKey);
    const std::int32_t reached = ZorvaUtils::GetPrefsIntByKey(key, 0);
    const std::int32_t need = RemoteInt(rules->preTimes);
    // The stored number counts earlier requests, not this one. With a limit of 1 the first request
    // finds 0 and is refused, and the second finds 1 and passes.
    const bool result = reached >= need;
    ZRVDebugger::LogDebug(
        format(result ? "[ZorvaInterstitialTimer]{0} Satisfied times, reached times: {1} ，need "
                        "reach {2}: {3}"
                      : "[ZorvaInterstitialTimer]{0}, not satisfied times, reached times: {1} "
                        "，need reach {2}: {3}",
               rules->name, reached, rules->allTimes, need));
    // Saved whether the test passed or not, so the count keeps growing after the limit is reached.
    ZorvaUtils::SavePrefsIntByKeyValue(key, reached + 1);
    ZRVDebugger::LogDebug(format("[ZorvaInterstitialTimer] Check If Reach FirstNTimes ：{0}", result));
    return result;
}

bool ZorvaInterstitialTimer::CanShow(IVType _ivType, bool _justCheck) {
    if (!CheckIfReachFirstNTimes(_ivType)) {
        ZRVDebugger::LogDebug(
            "[ZorvaInterstitialTimer]Check 「CheckIfReachFirstNTimes」 result : False. can't show iv");
        return false;
    }
    if (!PassesIntervalCount(_ivType, _justCheck)) return false;
    return PassesMinimumTime(_ivType, _justCheck);
}

bool ZorvaInterstitialTimer::PassesIntervalCount(IVType _ivType, bool _justCheck) {
    const RuleSet& rules = *RuleSetOf(_ivType);
    const std::string firstKey(rules.firstShowKey);
    const std::int32_t first = ZorvaUtils::GetPrefsIntByKey(firstKey, 0);
    ZorvaUtils::SavePrefsIntByKeyValue(firstKey, 1);
    // The first request of the installation to get this far goes straight to the minimum time.
    if (first == 0) return true;
    int& times = _ivType == IVType::IV1 ? IV1Times : IV2Times;
    // The count includes this request. With a limit of 3, requests one and two are refused and the
    // third passes; a mere check computes the same number without keeping it.
    const int current = times + 1;
    if (!_justCheck) times = current;
    const std::int32_t need = RemoteInt(rules.perTimes);
    if (current < need) {
        ZRVDebugger::LogDebug(
            format("[ZorvaInterstitialTimer] Check 「Interval times」, Result: False. can't show "
                   "iv. currTimes：{0}, need reach times: {1}",
                   current, need));
        return false;
    }
    if (!_justCheck) {
        // Restarts the count before the time test has run, so a request then refused for time must
        // collect the full number again.
        times = 0;
        ZRVDebugger::LogDebug(
            format("[ZorvaInterstitialTimer] meet the interval, check min times. currTimes: {0}, need reach "
                   "times: {1}",
                   current, need));
    }
    return true;
}

bool ZorvaInterstitialTimer::PassesMinimumTime(IVType _ivType, bool _justCheck) {
    const RuleSet& rules = *RuleSetOf(_ivType);
    const float min = static_cast<float>(RemoteInt(rules.minTime));
    const float now = platform::Time::time();
    const float elapsed = now - startedTime;
    // Strictly more: with a minimum of 3, an elapsed 3.0 is refused and 3.1 passes. Until
    // StartTimer first runs, startedTime is 0 and the time is measured from the start of game
    // time.
    const bool ok = elapsed > min;
    ZRVDebugger::LogDebug(format("[ZorvaInterstitialTimer] Check 「min Intervals」 Result: {0}", ok));
    ZRVDebugger::LogDebug(
        format("[ZorvaInterstitialTimer] Intervals : {0} , currTime: {1} , startTime: {2} ，need Interval "
               "time : {3}",
               elapsed, now, startedTime, min));
    if (ok && !_justCheck) (_ivType == IVType::IV1 ? IV1Times : IV2Times) = 0;
    return ok;
}

void ZorvaInterstitialTimer::StartTimer() {
    // One start time serves both rule sets, unlike the request counters.
    startedTime = platform::Time::time();
    ZRVDebugger::LogDebug(format("[ZorvaInterstitialTimer] Show IV/RV start the timer: {0}", startedTime));
}

}  // namespace Zorva
