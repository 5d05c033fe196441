#pragma once
// Files shipped in the application package, read synchronously.

#include <optional>
#include <string>

namespace Zorva {

class ZRVFileTools {
public:
    ZRVFileTools() = delete;

    // The address of a packaged file, as the Android package names it.
    static std::string GetFileURL(const std::string& fileName);
    // The packaged file's text, read straight from the asset directory; nothing when it is missing, lies
    // outside the asset directory or cannot be read.
    static std::optional<std::string> WebRequestFile(const std::string& fileName);
};

}  // namespace Zorva
