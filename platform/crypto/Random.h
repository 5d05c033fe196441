#pragma once
// Cryptographically secure random bytes (salts and initialisation vectors).

#include <cstddef>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

// `n` bytes from OpenSSL's generator, or from the kernel when OpenSSL cannot answer. When neither can,
// the failure is logged and the result is empty, so a caller that checks the size never uses weak bytes.
Bytes secureRandom(std::size_t n);

}  // namespace platform::crypto
