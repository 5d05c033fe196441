#pragma once
// Password-based key derivation (PBKDF2, RFC 2898) with HMAC-SHA1, as the save file's key needs.

#include <cstddef>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

// `outLen` bytes derived from the password and salt. Fewer than one iteration, an empty output or a
// failing library call is logged and gives an empty result.
Bytes pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t outLen);

}  // namespace platform::crypto
