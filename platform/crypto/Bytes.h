#pragma once
// Byte buffers shared by the crypto functions: an owned vector, a read-only view, and a view of text.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform::crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The bytes of text as they are (for a UTF-8 pass phrase or a JSON record).
inline ByteView asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace platform::crypto
