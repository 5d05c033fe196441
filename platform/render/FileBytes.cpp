/*
 * Finds the size by opening the file at its end, then rewinds and reads everything at once; a
 * short read gives nothing rather than partial bytes.
 */
#include "platform/render/FileBytes.h"

#include <fstream>

namespace platform {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

}  // namespace platform
