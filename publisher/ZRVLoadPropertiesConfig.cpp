/*
 * Chooses a channel's properties file and turns the parsed table into a list of pairs.
 * ZRVProperties::Load gets the relative path, such as Configs/CN/zrv_config.properties; the full
 * path is built for the log lines alone.
 */
#include "publisher/ZRVLoadPropertiesConfig.h"

#include "platform/engine/Application.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVProperties.h"

namespace Zorva {

std::string ZRVLoadPropertiesConfig::resourcePath() {
    return platform::Application::streamingAssetsPath() + "/";
}

std::vector<PrefPair> ZRVLoadPropertiesConfig::GetZorvaConfig(AppChannel appChannel) {
    // Every channel other than GooglePlay reads the CN file.
    const std::string& channelFolder =
        appChannel == AppChannel::GooglePlay ? zorvaconfigPathGB : zorvaconfigPathCN;
    return GetAllFromProperties(zorvaconfigConfigPath + channelFolder + zorvaConfigFileName + extraStr);
}

std::vector<PrefPair> ZRVLoadPropertiesConfig::GetAllFromProperties(const std::string& configPath) {
    ZRVDebugger::LogDebug("GetAllFromProperties path : " + resourcePath() + configPath +
                          " , _configPath : " + configPath);
    const ZRVPropertiesTable table = ZRVProperties::Load(configPath);
    // An empty table is an ordinary outcome here, logged at debug level.
    if (table.empty()) {
        ZRVDebugger::LogDebug("Config is null, path : " + resourcePath() + configPath);
        return {};
    }
    std::vector<PrefPair> pairs;
    pairs.reserve(table.size());
    // The pairs keep the table's iteration order.
    for (const auto& [key, value] : table) pairs.push_back({key, value});
    return pairs;
}

}  // namespace Zorva
