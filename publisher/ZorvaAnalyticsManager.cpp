/*
 * Brings up the analytics services in a fixed order and then forwards events to them. Init starts
 * the services one after another with keys taken from StaticStringsKey, and brings up the remote
 * parameters and login tracking when their singletons exist. Events then take one of two paths.
 * LogEvent chooses the services by the flags in its log type, while the LogEventByStats overloads
 * go to StatsService, the pair forms by building a dictionary and handing it to the dictionary
 * overload.
 */
#include "publisher/ZorvaAnalyticsManager.h"

#include "platform/engine/Application.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/scene/Search.h"
#include "publisher/AnalyticsServices.h"
#include "publisher/StaticOnlineParams.h"
#include "publisher/StaticStringsKey.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZorvaUtilsInner.h"

namespace Zorva {

void ZorvaAnalyticsManager::Init() {
    ZRVDebugger::LogDebug("[ZorvaAnalyticsManager] Init");
    // The parameters come up in two halves around the service starts, InitData before them and
    // Init after them. Without a StaticOnlineParams both halves are skipped and the services still
    // start.
    StaticOnlineParams* params = StaticOnlineParams::Instance();
    if (params) params->InitData();
    InitStats();
    InitGameStats();
    InitAttributionInner();
    if (params) params->Init();
    // The order matters: Check2DaysLogin runs first, so it cannot see a time that
    // SaveFirstLoginTime stores in this same call.
    if (ZorvaUtilsInner* login = ZorvaUtilsInner::Instance()) {
        login->Check2DaysLogin();
        login->SaveFirstLoginTime();
    }
}

void ZorvaAnalyticsManager::InitStats() {
    ZRVDebugger::LogDebug("[ZorvaAnalyticsManager] InitStats, appKey : " + StaticStringsKey::STATS_APPKEY +
                          " , channel : " + StaticStringsKey::STATS_CHANNELID);
    StatsService::Start(StaticStringsKey::STATS_APPKEY, StaticStringsKey::STATS_CHANNELID);
    StatsService::SetLogEnabled(false);
}

void ZorvaAnalyticsManager::InitGameStats() {
    // An existing GameStatsService is kept and only a warning is logged, so a second call adds no
    // second holder. The setup after this branch runs in both cases.
    if (platform::findFirst<GameStatsService>()) {
        platform::log::warning(GameStatsService::kDuplicateWarning);
    } else {
        platform::Object* holder = platform::Object::create("GameStats", &object());
        holder->addComponent<GameStatsService>();
        holder->addComponent<GameStatsTracker>();
    }
    GameStatsService::Initialize();
    GameStatsService::ConfigureBuild(platform::Application::version());
    // The secret key goes to the service only, never to a log line.
    ZRVDebugger::LogDebug("[ZorvaAnalyticsManager] InitGameStats, gameKey : " +
                          StaticStringsKey::GameStats_gameKey);
    GameStatsService::Init(StaticStringsKey::GameStats_gameKey, StaticStringsKey::GameStats_secretKey);
}

// Init does not pass through here but calls InitAttributionInner itself; both ways end in the same
// Connect call.
void ZorvaAnalyticsManager::InitAttribution() {
    InitAttributionInner();
}

void ZorvaAnalyticsManager::InitAttributionInner() {
    AttributionService::Connect(StaticStringsKey::ATTRIBUTION_KEY);
}

void ZorvaAnalyticsManager::GetRemoteConfigOnline() {
    ZRVDebugger::LogDebug("[ZorvaAnalyticsManager] get remote config from online");
    if (StaticOnlineParams* params = StaticOnlineParams::Instance()) params->parseGameOnlineConfig();
}

void ZorvaAnalyticsManager::LogEvent(ZorvaLogType logType, const std::string& eventName,
                                     const std::string& label) {
    ZRVDebugger::LogDebug("[ZorvaAnalyticsManager] LogEvent, logType : " + ZorvaLogTypeName(logType) +
                          " , eventName " + eventName + " label:" + label);
    // Tested after the debug line, so an event dropped for its empty name still shows in the log.
    if (eventName.empty()) return;
    // The two flags are tested independently, so a value of 1 | 64 = 65 sends the event to both
    // services.
    if (HasFlag(logType, ZorvaLogType::GameStats)) {
        // The name "level" with label "3" becomes "event:level_3"; without a label it is
        // "event:level", with no trailing underscore.
        GameStatsService::DesignEvent("event:" + eventName + (label.empty() ? "" : "_" + label));
    }
    if (HasFlag(logType, ZorvaLogType::Attribution)) {
        // Name and label are joined without a separator here: "level" and "3" arrive as "level3".
        AttributionService::Event(StaticStringsKey::ATTRIBUTION_KEY, eventName + label);
        ZRVDebugger::LogDebug("[ZorvaAnalyticsManager] attribution event : " + eventName +
                              " , label : " + label);
    }
}

void ZorvaAnalyticsManager::LogEventByStats(const std::string& eventSort) {
    ZRVDebugger::LogDebug("[ZorvaAnalyticsManager] LogEventByStats : " + eventSort);
    StatsService::Event(eventSort);
}

void ZorvaAnalyticsManager::LogEventByStats(const std::string& eventSort, const StringDictionary& eventDic) {
    std::string line = "[ZorvaAnalyticsManager] LogEventByStats : " + eventSort + " -> ";
    for (const auto& [key, value] : eventDic) line += " (Key = " + key + ", Value = " + value + " ) , ";
    ZRVDebugger::LogDebug(line);
    // The pairs have been logged by now, so the error line for an empty name follows directly
    // after the data it belongs to.
    if (eventSort.empty()) {
        ZRVDebugger::LogError("[ZorvaAnalyticsManager] Event Sort is Empty!");
        return;
    }
    StatsService::Event(eventSort, eventDic);
}

void ZorvaAnalyticsManager::LogEventByStats(const std::string& eventSort, const std::string& key,
                                            const std::string& value) {
    if (eventSort.empty() || key.empty() || value.empty()) return;
    LogEventByStats(eventSort, StringDictionary{{key, value}});
}

void ZorvaAnalyticsManager::LogEventByStats(const std::string& eventSort, const std::string& key01,
                                            const std::string& value01, const std::string& key02,
                                            const std::string& value02) {
    // All or nothing: one empty text drops the whole event, not just the pair it belongs to.
    if (eventSort.empty() || key01.empty() || value01.empty() || key02.empty() || value02.empty()) return;
    LogEventByStats(eventSort, StringDictionary{{key01, value01}, {key02, value02}});
}

void ZorvaAnalyticsManager::LogEventByStatsAdShow(const std::string& adShow) {
    if (adShow.empty()) return;
    LogEventByStats("Rv_Button_Show", StringDictionary{{"AD", adShow}});
}

}  // namespace Zorva
