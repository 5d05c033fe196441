/*
 * Forwards the sealing and opening of text to the engine's cipher, and ties this class's
 * parameters to the engine's at compile time.
 */
#include "core/Security.h"

#include "platform/crypto/Random.h"
#include "platform/crypto/TextCipher.h"

namespace Kivo {

// 256 / 8 makes 32 bytes for key and block alike. A mismatch stops the build, as texts sealed
// under other parameters would not open.
static_assert(Security::Keysize / 8 == platform::crypto::kTextKeyBytes);
static_assert(Security::Keysize / 8 == platform::crypto::kTextBlockBytes);
static_assert(Security::DerivationIterations == platform::crypto::kTextKeyIterations);

std::optional<std::string> Security::Encrypt(std::string_view plainText, std::string_view passPhrase) {
    return platform::crypto::encryptText(plainText, passPhrase);
}

std::optional<std::string> Security::Decrypt(std::string_view cipherText, std::string_view passPhrase,
                                             platform::crypto::CipherError* why) {
    return platform::crypto::decryptText(cipherText, passPhrase, why);
}

platform::crypto::Bytes Security::Generate256BitsOfRandomEntropy() {
    return platform::crypto::secureRandom(Keysize / 8);
}

}  // namespace Kivo
