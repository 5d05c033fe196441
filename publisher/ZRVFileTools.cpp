/*
 * Reads a packaged text file of limited size from the asset directory, and builds the file's
 * address inside the package, which the read itself uses only for its log line.
 */
#include "publisher/ZRVFileTools.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/storage/Files.h"
#include "publisher/ZRVDebugger.h"

namespace Zorva {

namespace {

// The configuration is a few lines; anything this large is not it.
constexpr std::size_t kPackagedFileLimit = 1 << 20;

}  // namespace

std::string ZRVFileTools::GetFileURL(const std::string& fileName) {
    return "jar:file://" + platform::Application::packagePath() + "!/assets/" + fileName;
}

std::optional<std::string> ZRVFileTools::WebRequestFile(const std::string& fileName) {
    // Written before every read, whether or not it succeeds, so this line alone does not mean that
    // the file is missing.
    ZRVDebugger::LogError(
        "[ZRVFileTools] If this read fails, Configs/zrv_config.properties is missing from the package's "
        "assets: " +
        GetFileURL(fileName));
    const std::optional<std::filesystem::path> path =
        platform::Files::resolveInside(platform::Application::assetDirectory(), fileName);
    if (!path) return std::nullopt;
    std::error_code error;
    return platform::Files::readAllText(*path, kPackagedFileLimit, error);
}

}  // namespace Zorva
