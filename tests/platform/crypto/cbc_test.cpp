/*
 * Tests CBC encryption and decryption with padding over a Rijndael cipher with 32-byte blocks.
 * Round trips cover the sizes around a block boundary. For the padding rules, sealRawBlock
 * encrypts a block exactly as given, so that decryption meets padding the normal encrypt call
 * would not produce. failureOf then reports which error decryption chose.
 */
#include "platform/crypto/Cbc.h"

#include <gtest/gtest.h>

#include "tests/platform/crypto/Hex.h"

using crypto_test::pattern;
using platform::crypto::Bytes;
using platform::crypto::ByteView;
using platform::crypto::CipherError;
using platform::crypto::Rijndael;

namespace {

// Built once, on first use, and shared by the tests. Creation must succeed, as the result is
// dereferenced unchecked.
const Rijndael& cipher256() {
    static const Rijndael cipher = *Rijndael::create(pattern(32, 11), 32);
    return cipher;
}

// One chained block without padding, so a test can choose exactly what decryption will find.
Bytes sealRawBlock(ByteView iv, Bytes block) {
    // This is CBC for a first block: XOR with the iv, then encrypt. Decryption undoes both and
    // sees the block unchanged. The iv must be at least as long as the block.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] ^= iv[i];
    cipher256().encryptBlock(block);
    return block;
}

// Overwrites the end of a filler block, so {4, 3, 4, 4} leaves 28 filler bytes in front.
Bytes lastBytes(std::initializer_list<std::uint8_t> tail) {
    Bytes block = pattern(32, 12);
    std::copy(tail.begin(), tail.end(), block.end() - static_cast<std::ptrdiff_t>(tail.size()));
    return block;
}

std::optional<CipherError> failureOf(ByteView iv, ByteView data) {
    CipherError why{};
    // An empty result means that decryption succeeded.
    if (platform::crypto::cbcDecrypt(cipher256(), iv, data, &why)) return std::nullopt;
    return why;
}

}  // namespace

TEST(Cbc, PaddingAddsOneToAWholeBlock) {
    const Bytes iv = pattern(32, 13);
    for (std::size_t length : {0, 1, 31, 32, 33, 64}) {
        SCOPED_TRACE(length);
        const Bytes sealed = platform::crypto::cbcEncrypt(cipher256(), iv, pattern(length, 14));
        // Padding is never empty: 31 bytes seal to 32, but 32 seal to 64, and no data at all still
        // gives one block.
        EXPECT_EQ(sealed.size(), (length / 32 + 1) * 32);
        EXPECT_EQ(platform::crypto::cbcDecrypt(cipher256(), iv, sealed), pattern(length, 14));
    }
}

TEST(Cbc, PaddingIsCheckedToTheLastByte) {
    const Bytes iv = pattern(32, 15);
    struct Case {
        const char* name;
        Bytes plain;
        std::optional<std::size_t> kept;  // bytes left after unpadding; none when rejected
    };
    const Case cases[] = {
        {"one byte of padding", lastBytes({1}), 31},
        {"a whole block of padding", Bytes(32, 32), 0},
        {"padding of zero", lastBytes({0}), std::nullopt},
        {"padding longer than the block", lastBytes({33}), std::nullopt},
        {"padding of 255", lastBytes({255}), std::nullopt},
        {"padding bytes that disagree", lastBytes({4, 3, 4, 4}), std::nullopt},
        {"padding whose far end disagrees",
         [] {
             Bytes b(32, 32);
             // The last byte claims 32 bytes of padding and only the farthest one is wrong, so a
             // check that stops early would accept it.
             b[0] = 31;
             return b;
         }(),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plain = platform::crypto::cbcDecrypt(cipher256(), iv, sealRawBlock(iv, c.plain));
        ASSERT_EQ(plain.has_value(), c.kept.has_value());
        if (plain) {
            EXPECT_EQ(*plain, Bytes(c.plain.begin(), c.plain.begin() + static_cast<std::ptrdiff_t>(*c.kept)));
        } else {
            EXPECT_EQ(failureOf(iv, sealRawBlock(iv, c.plain)), CipherError::BadPadding);
        }
    }
}

TEST(Cbc, LengthsThatAreNotWholeBlocksAreRejected) {
    const Bytes iv = pattern(32, 16);
    // Zero is in the list because sealed data has at least one block.
    for (std::size_t length : {0, 1, 31, 33, 63}) {
        SCOPED_TRACE(length);
        EXPECT_EQ(failureOf(iv, pattern(length, 17)), CipherError::BadLength);
    }
    // The data is one whole block here, so only the short iv can be at fault.
    EXPECT_EQ(failureOf(pattern(16, 18), pattern(32, 17)), CipherError::BadIv);
}

TEST(Cbc, WrongKeyOrTamperedTailFailsOnPadding) {
    const Bytes iv = pattern(32, 19);
    const Bytes sealed = platform::crypto::cbcEncrypt(cipher256(), iv, pattern(40, 20));
    // A wrong key garbles the last block, which could still end in valid padding by chance, for
    // instance in a single 1. Fixed seeds keep the outcome the same on every run.
    const Rijndael other = *Rijndael::create(pattern(32, 21), 32);
    CipherError why{};
    EXPECT_FALSE(platform::crypto::cbcDecrypt(other, iv, sealed, &why));
    EXPECT_EQ(why, CipherError::BadPadding);

    Bytes tampered = sealed;
    // Changing one byte of the last encrypted block garbles that whole block once decrypted,
    // padding included.
    tampered.back() ^= 0x5a;
    EXPECT_EQ(failureOf(iv, tampered), CipherError::BadPadding);
}

TEST(Cbc, EncryptWithAWrongIvGivesNothing) {
    // An empty result cannot be mistaken for success, since even empty input seals to a full
    // block.
    EXPECT_TRUE(platform::crypto::cbcEncrypt(cipher256(), pattern(31, 22), pattern(5, 23)).empty());
}
