/*
 * Checks the text envelope: a pass phrase and 32-byte salt go through PBKDF2 to a key, the text is
 * padded and encrypted with 32-byte-block Rijndael in CBC, and salt, IV and cipher text are joined
 * and written as base64. encryptText draws a new salt and IV, while encryptTextWith takes them
 * from the caller so that a result can be compared byte for byte. decryptText reads both back from
 * the header and reports a reason when it fails.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Kdf.h"
#include "platform/crypto/TextCipher.h"
#include "tests/platform/crypto/Hex.h"
#include "tests/platform/crypto/McryptOracle.h"

using crypto_test::pattern;
using platform::crypto::asBytes;
using platform::crypto::Bytes;
using platform::crypto::CipherError;
using platform::crypto::decryptText;
using platform::crypto::encryptText;
using platform::crypto::encryptTextWith;

namespace {

constexpr const char* kPhrase = "Mdow4821";

Bytes counting(std::size_t n, std::uint8_t from) {
    Bytes out(n);
    for (auto& b : out) b = from++;
    return out;
}

// Generated once with OpenSSL's PBKDF2 and libmcrypt's "rijndael-256" in CBC: salt a0..bf, IV 40..5f.
constexpr const char* kRecord = "{\"level\":7,\"coin\":1250,\"name\":\"\xe5\xb0\x8f\xe6\x98\x8e\"}";
constexpr const char* kRecordSealed =
    "oKGio6SlpqeoqaqrrK2ur7CxsrO0tba3uLm6u7y9vr9AQUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVpbXF1eX5xv1PRImeQsHKlqxdj+"
    "tfDwM"
    "Eau/qpuk8X7Xy8er4X8poFnYVeWMTJGlJv0UsMf24jMPJQoE7PRz5WBpiS8pHU=";

// Empty means the text opened; otherwise the reason decryptText wrote.
std::optional<CipherError> failureOf(std::string_view text, std::string_view phrase = kPhrase) {
    CipherError why{};
    if (decryptText(text, phrase, &why)) return std::nullopt;
    return why;
}

}  // namespace

TEST(TextCipher, RoundTripsAnyText) {
    const std::string texts[] = {"",
                                 "a",
                                 std::string(31, 'x'),
                                 std::string(32, 'y'),
                                 std::string(33, 'z'),
                                 "\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80",
                                 std::string(5000, '{')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        const auto sealed = encryptText(text, kPhrase);
        ASSERT_TRUE(sealed);
        EXPECT_EQ(sealed->find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(decryptText(*sealed, kPhrase), text);
    }
}

TEST(TextCipher, EmptyTextIsOneBlockOfPaddingAfterTheHeader) {
    const auto sealed = encryptText("", kPhrase);
    ASSERT_TRUE(sealed);
    // 32 bytes of salt, 32 of IV and one 32-byte block of padding.
    EXPECT_EQ(platform::crypto::base64Decode(*sealed)->size(), 96u);
}

TEST(TextCipher, SealingTwiceGivesTwoDifferentTexts) {
    EXPECT_NE(encryptText("same", kPhrase), encryptText("same", kPhrase));
}

TEST(TextCipher, KeptRecordStillOpensAndMatchesTheOracle) {
    EXPECT_EQ(decryptText(kRecordSealed, kPhrase), kRecord);
    EXPECT_EQ(encryptTextWith(kRecord, kPhrase, counting(32, 0xa0), counting(32, 0x40)), kRecordSealed);

    // Live: the same envelope built from libmcrypt's cipher under a fresh salt and IV.
    const Bytes salt = pattern(32, 31), iv = pattern(32, 32);
    // Iterations and key length must equal those inside encryptTextWith, or the two envelopes
    // differ from the first cipher block on.
    const Bytes key = platform::crypto::pbkdf2HmacSha1(asBytes(kPhrase), salt, 1000, 32);
    const std::string plain = "a record of some length, more than one block long";
    Bytes padded(asBytes(plain).begin(), asBytes(plain).end());
    // The text has 49 bytes, so 32 - 17 = 15 bytes of value 15 fill it up to 64.
    padded.insert(padded.end(), 32 - plain.size() % 32, static_cast<std::uint8_t>(32 - plain.size() % 32));
    crypto_test::McryptRijndael oracle(32, "cbc");
    ASSERT_TRUE(oracle.opened());
    Bytes expected = salt;
    expected.insert(expected.end(), iv.begin(), iv.end());
    const Bytes body = *oracle.encrypt(key, iv, padded);
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(encryptTextWith(plain, kPhrase, salt, iv), platform::crypto::base64Encode(expected));
}

TEST(TextCipher, MalformedFilesFailWithTheirReason) {
    const auto b64 = [](std::size_t n) { return platform::crypto::base64Encode(pattern(n, 33)); };
    EXPECT_EQ(failureOf("not base64!"), CipherError::BadEncoding);
    EXPECT_EQ(failureOf(""), CipherError::BadLength);
    // 96 bytes is the least that can open. 1 and 63 do not fill the 64-byte header, 64 leaves no
    // cipher block, and 95, 97 and 127 leave a part of one.
    for (std::size_t n : {1, 63, 64, 95, 97, 127}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(failureOf(b64(n)), CipherError::BadLength);
    }
}

TEST(TextCipher, WrongPassPhraseOrTamperingFailsOnPadding) {
    const std::string sealed = *encryptTextWith("{\"level\":12}", kPhrase, pattern(32, 34), pattern(32, 35));
    EXPECT_EQ(failureOf(sealed, "Mdow4822"), CipherError::BadPadding);
    Bytes raw = *platform::crypto::base64Decode(sealed);
    // The 12-byte text fills one block, with 20 bytes of padding. One changed bit in that cipher
    // block scrambles the whole block when decrypted, padding included, so the failure shows
    // there.
    raw.back() ^= 1;
    EXPECT_EQ(failureOf(platform::crypto::base64Encode(raw)), CipherError::BadPadding);
}

TEST(TextCipher, SaltOrIvOfTheWrongSizeIsRefused) {
    EXPECT_FALSE(encryptTextWith("x", kPhrase, pattern(31, 1), pattern(32, 2)));
    EXPECT_FALSE(encryptTextWith("x", kPhrase, pattern(32, 1), pattern(33, 2)));
}
