#pragma once
// Loads the publisher configuration and copies the recognised values into StaticStringsKey. Keys match
// without regard to letter case; when two lines feed one slot, the later line wins. Only key names reach
// the log, never values.

#include <string>
#include <vector>

#include "publisher/PrefPair.h"
#include "publisher/ZRVEnums.h"

namespace Zorva {

class ZRVLoadConfig {
public:
    ZRVLoadConfig() = delete;

    static inline const std::string zorvaconfigFile = "zrv_config";
    static inline const std::string zorvaconfigPathCN = "CN";
    static inline const std::string zorvaconfigPathGB = "GB";

    // The Android configuration of the GW002 channel: Configs/CN/zrv_config.properties.
    static void LoadSDKConfig();
    static std::vector<PrefPair> ParseAndroidConfig();
    static std::vector<PrefPair> ParseAndroidConfig(AppChannel appChannel);
    static void ParseiOSConfig();
    static std::vector<PrefPair> ParseiOSConfigInner(AppChannel iOSChannel);
    // Loads the channel's file again (refilling the slots) and gives the value of the exact key, or the
    // empty text.
    static std::string GetConfigByKey(const std::string& key, AppChannel appChannel);
    static void ParseConfigsInner(const std::vector<PrefPair>& configs);
};

}  // namespace Zorva
