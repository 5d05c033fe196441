#pragma once
// The Android form of the publisher configuration: Configs/CN/zrv_config.properties, or the GB one for
// the Google Play channel, in the application's assets.

#include <string>
#include <vector>

#include "publisher/PrefPair.h"
#include "publisher/ZRVEnums.h"

namespace Zorva {

class ZRVLoadPropertiesConfig {
public:
    ZRVLoadPropertiesConfig() = delete;

    static inline const std::string zorvaconfigConfigPath = "Configs/";
    static inline const std::string zorvaconfigPathCN = "CN/";
    static inline const std::string zorvaconfigPathGB = "GB/";
    static inline const std::string zorvaConfigFileName = "zrv_config";
    static inline const std::string extraStr = ".properties";

    // The application's streamed-assets folder, with a trailing "/".
    static std::string resourcePath();

    static std::vector<PrefPair> GetZorvaConfig(AppChannel appChannel);
    // No pairs for a missing, unreadable or empty file.
    static std::vector<PrefPair> GetAllFromProperties(const std::string& configPath);
};

}  // namespace Zorva
