/*
 * Seals text under a pass phrase and opens it again. Both directions get their cipher from
 * cipherFor, which derives the key from the pass phrase and salt. Sealing puts salt and IV in
 * front of the ciphertext and opening reads them back from there, so only the pass phrase has to
 * be known.
 */
#include "platform/crypto/TextCipher.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Kdf.h"
#include "platform/crypto/Random.h"
#include "platform/crypto/Rijndael.h"
#include "platform/log/Log.h"

namespace platform::crypto {
namespace {

constexpr std::size_t kHeaderBytes = kTextSaltBytes + kTextIvBytes;

std::optional<Rijndael> cipherFor(std::string_view passPhrase, ByteView salt) {
    // A failed derivation gives an empty key, which create refuses, so the caller sees it as no
    // cipher.
    const Bytes key = pbkdf2HmacSha1(asBytes(passPhrase), salt, kTextKeyIterations, kTextKeyBytes);
    return Rijndael::create(key, kTextBlockBytes);
}

std::optional<std::string> fail(CipherError error, CipherError* why) {
    if (why) *why = error;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> encryptText(std::string_view plain, std::string_view passPhrase) {
    const Bytes salt = secureRandom(kTextSaltBytes);
    const Bytes iv = secureRandom(kTextIvBytes);
    // A failed secureRandom gives an empty buffer, which stops the sealing here.
    if (salt.size() != kTextSaltBytes || iv.size() != kTextIvBytes) return std::nullopt;
    return encryptTextWith(plain, passPhrase, salt, iv);
}

std::optional<std::string> encryptTextWith(std::string_view plain, std::string_view passPhrase, ByteView salt,
                                           ByteView iv) {
    if (salt.size() != kTextSaltBytes || iv.size() != kTextIvBytes) {
        log::error("encryptText: salt and initialisation vector must be 32 bytes each");
        return std::nullopt;
    }
    const std::optional<Rijndael> cipher = cipherFor(passPhrase, salt);
    if (!cipher) return std::nullopt;
    Bytes sealed(salt.begin(), salt.end());
    sealed.insert(sealed.end(), iv.begin(), iv.end());
    // Even an empty text becomes one block of padding, hence the minimum of 64 + 32 = 96 bytes in
    // decryptText.
    const Bytes body = cbcEncrypt(*cipher, iv, asBytes(plain));
    sealed.insert(sealed.end(), body.begin(), body.end());
    return base64Encode(sealed);
}

std::optional<std::string> decryptText(std::string_view text, std::string_view passPhrase, CipherError* why) {
    const std::optional<Bytes> sealed = base64Decode(text);
    if (!sealed) return fail(CipherError::BadEncoding, why);
    // The size test comes first, because the subtraction would wrap below 64 bytes. The views cut
    // out further down rely on it too.
    if (sealed->size() < kHeaderBytes + kTextBlockBytes ||
        (sealed->size() - kHeaderBytes) % kTextBlockBytes != 0) {
        return fail(CipherError::BadLength, why);
    }
    const ByteView all(*sealed);
    const std::optional<Rijndael> cipher = cipherFor(passPhrase, all.first(kTextSaltBytes));
    if (!cipher) return fail(CipherError::BadPadding, why);
    const std::optional<Bytes> plain =
        cbcDecrypt(*cipher, all.subspan(kTextSaltBytes, kTextIvBytes), all.subspan(kHeaderBytes), why);
    // cbcDecrypt has already stored the reason in `why`.
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

}  // namespace platform::crypto
