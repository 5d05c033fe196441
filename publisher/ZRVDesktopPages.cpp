#include "publisher/ZRVDesktopPages.h"

#include "platform/engine/Application.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVLoadPropertiesConfig.h"
#include "publisher/ZRVProperties.h"

namespace Zorva {

std::string ZRVDesktopPages::Address(std::string_view configKey) {
    const std::string file = ZRVLoadPropertiesConfig::zorvaconfigConfigPath +
                             ZRVLoadPropertiesConfig::zorvaconfigPathCN +
                             ZRVLoadPropertiesConfig::zorvaConfigFileName + ZRVLoadPropertiesConfig::extraStr;
    for (const auto& [key, value] : ZRVProperties::Load(file)) {
        if (key == configKey) return value;
    }
    return {};
}

void ZRVDesktopPages::Open(std::string_view configKey) {
    const std::string address = Address(configKey);
    if (address.empty()) {
        ZRVDebugger::LogError("the publisher configuration has no " + std::string(configKey) +
                              ": the page cannot be opened");
        return;
    }
    platform::Application::openUrl(address);
}

}  // namespace Zorva
