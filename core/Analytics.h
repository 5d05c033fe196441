#pragma once
// Where every analytics event of the game goes: each call is one custom event for the platform's analytics
// service, sent as it is and never looked at again.

#include <string>
#include <string_view>

#include "core/Singleton.h"

namespace Kivo {

class Analytics : public Singleton<Analytics> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.Analytics";

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    // The two names must differ; the service refuses the event otherwise.
    void LogEvent(const std::string& eventName, const std::string& param1Name, const std::string& param1Value,
                  const std::string& param2Name, const std::string& param2Value);
};

}  // namespace Kivo
