#pragma once
// Starts the engine-side stack's three analytics services and routes its events to them: mobile
// analytics for named events with text pairs, game analytics for design events, install attribution for
// named events. Init also brings up the remote parameters and the login tracking.

#include <string>
#include <string_view>

#include "publisher/IZRVSDK.h"
#include "publisher/ZorvaLogType.h"
#include "publisher/ZorvaSingletonBehaviour.h"

namespace Zorva {

class ZorvaAnalyticsManager : public GameLogic::ZorvaSingletonBehaviour<ZorvaAnalyticsManager> {
public:
    static constexpr std::string_view FullTypeName = "Zorva.ZorvaAnalyticsManager";

    // Remote parameters, the three services, the stored parameter values, then the login days.
    void Init();
    void InitStats();
    void InitGameStats();
    void InitAttribution();
    void InitAttributionInner();
    void GetRemoteConfigOnline();

    // Nothing for an empty name. With a label (a non-empty one), game analytics gets
    // "event:" + name + "_" + label and attribution name + label.
    void LogEvent(ZorvaLogType logType, const std::string& eventName, const std::string& label = {});

    void LogEventByStats(const std::string& eventSort);
    // An empty name is an error line; an empty dictionary sends the bare event.
    void LogEventByStats(const std::string& eventSort, const StringDictionary& eventDic);
    // Nothing when any text is empty.
    void LogEventByStats(const std::string& eventSort, const std::string& key, const std::string& value);
    void LogEventByStats(const std::string& eventSort, const std::string& key01, const std::string& value01,
                         const std::string& key02, const std::string& value02);
    // "Rv_Button_Show" with "AD" = the placement; nothing for an empty one.
    void LogEventByStatsAdShow(const std::string& adShow);
};

}  // namespace Zorva
