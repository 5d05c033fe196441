#pragma once
// The save file's text cipher: a text sealed under a pass phrase becomes one Base64 line of a fresh salt,
// a fresh initialisation vector and the Rijndael-256-CBC ciphertext, keyed by PBKDF2-HMAC-SHA1 over the
// pass phrase and the salt. The envelope itself lives in the engine (platform::crypto::encryptText); this
// is the game's name for it and its fixed parameters.

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"
#include "platform/crypto/Cbc.h"

namespace Kivo {

class Security {
public:
    // Bits of the key and of the cipher block.
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;

    // Nothing only when the system cannot give random bytes (logged); never the text unsealed.
    static std::optional<std::string> Encrypt(std::string_view plainText, std::string_view passPhrase);
    // Nothing for a text that is not Base64, is too short or not whole blocks, or does not unpad (a wrong
    // pass phrase or a damaged file); `why` then says which.
    static std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view passPhrase,
                                              platform::crypto::CipherError* why = nullptr);
    // 32 bytes from the secure random source; empty when it fails (logged).
    static platform::crypto::Bytes Generate256BitsOfRandomEntropy();
};

}  // namespace Kivo
