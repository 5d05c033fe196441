#include "core/Analytics.h"

#include "platform/analytics/AnalyticsSink.h"

namespace Kivo {

void Analytics::LogEvent(const std::string& eventName) {
    platform::AnalyticsSink::logEvent(eventName);
}

void Analytics::LogEvent(const std::string& eventName, const std::string& paramName,
                         const std::string& paramValue) {
    platform::AnalyticsSink::logEvent(eventName, {{paramName, paramValue}});
}

void Analytics::LogEvent(const std::string& eventName, const std::string& param1Name,
                         const std::string& param1Value, const std::string& param2Name,
                         const std::string& param2Value) {
    platform::AnalyticsSink::logEvent(eventName, {{param1Name, param1Value}, {param2Name, param2Value}});
}

}  // namespace Kivo
