#pragma once
// Base64 with the standard alphabet and "=" padding, one line without breaks (RFC 4648 section 4).

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

std::string base64Encode(ByteView bytes);

// Strict: ASCII white space anywhere is skipped, and anything else that is not the canonical encoding of
// some bytes (a foreign character, a wrong length, misplaced padding, stray bits after the last byte)
// gives nothing. Save files are untrusted input, so nothing here reads past the text.
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace platform::crypto
