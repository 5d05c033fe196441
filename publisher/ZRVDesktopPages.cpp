/*
 * Finds a page's address in the packaged publisher configuration and hands it to the platform to
 * open. Open relies on Address giving the empty text for a missing file, a missing key or an empty
 * value, and treats them alike. The file is read again at every call.
 */
#include "publisher/ZRVDesktopPages.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/storage/Files.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVLoadPropertiesConfig.h"
#include "publisher/ZRVProperties.h"

namespace Zorva {
namespace {

// The configuration is a few lines; anything much larger is not it.
constexpr std::size_t kConfigLimit = 64 * 1024;

}  // namespace

std::string ZRVDesktopPages::Address(std::string_view configKey) {
    const std::string file = ZRVLoadPropertiesConfig::zorvaconfigConfigPath +
                             ZRVLoadPropertiesConfig::zorvaconfigPathCN +
                             ZRVLoadPropertiesConfig::zorvaConfigFileName + ZRVLoadPropertiesConfig::extraStr;
    const std::optional<std::filesystem::path> path =
        platform::Files::resolveInside(platform::Application::assetDirectory(), file);
    std::error_code error;
    // Without a resolved path the read is skipped, and the result is the same as for a file that
    // cannot be read.
    const std::optional<std::string> text =
        path ? platform::Files::readAllText(*path, kConfigLimit, error) : std::nullopt;
    if (!text) return {};
    for (const auto& [key, value] : ZRVProperties::Parse(*text)) {
        // If a key occurs twice in the parsed entries, the first one wins.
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
