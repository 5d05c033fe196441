#pragma once
// The whole content of a binary file (images, sounds, fonts), read in one go.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Nothing when the file cannot be opened or read; the caller logs with its own context.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& filePath);

}  // namespace platform
