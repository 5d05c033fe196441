#pragma once
// The publisher layer's log. Debug and warning lines appear only while StaticOtherConfig::IsDebugLog is
// on; the layer's own errors always do, marked "[Error] ". Safe from any thread.

#include <string_view>

namespace Zorva {

class ZRVDebugger {
public:
    ZRVDebugger() = delete;

    static void LogDebug(std::string_view content);
    static void LogWarning(std::string_view content);
    static void LogError(std::string_view content);
    // The engine's whole log, not only this layer's lines.
    static void SetEngineLogger(bool logEnable);
};

}  // namespace Zorva
