/*
 * Turns hex text into bytes and back, and makes repeatable filler data for the cipher tests.
 */
#pragma once
// Hex text for test vectors.

#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace crypto_test {

// Works on pairs, so an odd last digit is dropped; std::stoi throws on a pair such as "zz".
inline platform::crypto::Bytes fromHex(std::string_view hex) {
    platform::crypto::Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

inline std::string toHex(platform::crypto::ByteView bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        // High half first, so 0xa5 becomes "a5".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Deterministic filler for oracle comparisons.
inline platform::crypto::Bytes pattern(std::size_t n, unsigned seed) {
    platform::crypto::Bytes out(n);
    unsigned x = seed * 2654435761u + 1;
    for (auto& b : out) {
        // Unsigned wrap-around is well defined, so a seed gives the same bytes everywhere. Bits 16
        // to 23 are used because the low bits of such a generator repeat quickly.
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return out;
}

}  // namespace crypto_test
