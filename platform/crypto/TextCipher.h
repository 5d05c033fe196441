#pragma once
// The save file's text cipher. A text is sealed as one Base64 line of salt (32 bytes), IV (32 bytes) and
// the Rijndael-256-CBC ciphertext under a key of 32 bytes from PBKDF2-HMAC-SHA1(pass phrase, salt, 1000).
// Salt and IV are fresh on every write, so sealing the same text twice gives two different lines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"
#include "platform/crypto/Cbc.h"

namespace platform::crypto {

inline constexpr std::size_t kTextSaltBytes = 32;
inline constexpr std::size_t kTextIvBytes = 32;
inline constexpr std::size_t kTextKeyBytes = 32;
inline constexpr std::size_t kTextBlockBytes = 32;
inline constexpr int kTextKeyIterations = 1000;

// Nothing when the random source fails (logged).
std::optional<std::string> encryptText(std::string_view plain, std::string_view passPhrase);

// With the caller's salt and IV (each 32 bytes, else logged and nothing): reproducible output for
// interoperability checks against files written elsewhere.
std::optional<std::string> encryptTextWith(std::string_view plain, std::string_view passPhrase, ByteView salt,
                                           ByteView iv);

// The plain text, or nothing for a text that is not Base64, decodes to fewer than 96 bytes or to a
// ciphertext that is not whole blocks, or does not unpad (wrong pass phrase, damage). The bytes come
// back as they were sealed; reading them as UTF-8 is the caller's business.
std::optional<std::string> decryptText(std::string_view text, std::string_view passPhrase,
                                       CipherError* why = nullptr);

}  // namespace platform::crypto
