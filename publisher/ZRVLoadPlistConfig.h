#pragma once
// The iOS form of the publisher configuration: a property list under Configs/ in the streamed assets.
// Reals come back as 32-bit floats; arrays, dictionaries and data are not configuration values and are
// skipped.

#include <string>
#include <vector>

#include "publisher/PrefPair.h"

namespace Zorva {

class ZRVLoadPlistConfig {
public:
    ZRVLoadPlistConfig() = delete;

    static inline const std::string extraStr = ".plist";

    // The streamed-assets folder + "/Configs/".
    static std::string resourcePath();

    static std::vector<PrefPair> GetZorvaConfig(const std::string& configPath, const std::string& configFile);
    // configPath is a full path. A missing file logs "<path> Not Exist!" and gives no pairs.
    static std::vector<PrefPair> GetAllFromPlist(const std::string& configPath);
    // The property list of resourcePath() + configPath + ".xml".
    static std::vector<PrefPair> GetAllFromXML(const std::string& configPath);
    // The top dictionary's entries of a property list's XML text; nothing when it is not one.
    static std::vector<PrefPair> ParsePlist(const std::string& text);
};

}  // namespace Zorva
