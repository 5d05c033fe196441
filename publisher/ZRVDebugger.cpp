/*
 * Passes lines on to the platform log. The debug switch is read at every call, so a change to it
 * takes effect with the next line, while errors skip that check.
 */
#include "publisher/ZRVDebugger.h"

#include <string>

#include "platform/log/Log.h"
#include "publisher/StaticOtherConfig.h"

namespace Zorva {

void ZRVDebugger::LogDebug(std::string_view content) {
    if (StaticOtherConfig::IsDebugLog) platform::log::info(content);
}

void ZRVDebugger::LogWarning(std::string_view content) {
    if (StaticOtherConfig::IsDebugLog) platform::log::warning(content);
}

void ZRVDebugger::LogError(std::string_view content) {
    platform::log::error("[Error] " + std::string(content));
}

void ZRVDebugger::SetEngineLogger(bool logEnable) {
    platform::log::setEnabled(logEnable);
}

}  // namespace Zorva
