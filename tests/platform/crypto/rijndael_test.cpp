/*
 * Checks the Rijndael block cipher, and CBC on top of it, against independent answers: printed
 * vectors, OpenSSL where the block is 16 bytes, and libmcrypt for the larger blocks as well. Small
 * helpers build keys, IVs and texts, and make turns a key and block size into a cipher that the
 * tests then drive block by block or through CBC. The CBC functions add and strip PKCS7 padding
 * themselves; the libmcrypt side does not, so those tests pad the text first.
 */
#include "platform/crypto/Rijndael.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>

#include "platform/crypto/Cbc.h"
#include "platform/log/Log.h"
#include "tests/platform/crypto/Hex.h"
#include "tests/platform/crypto/McryptOracle.h"

using crypto_test::fromHex;
using crypto_test::pattern;
using crypto_test::toHex;
using platform::crypto::Bytes;
using platform::crypto::ByteView;
using platform::crypto::Rijndael;

namespace {

struct BlockVector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// FIPS-197 appendices B and C (the 128-bit block is AES), then the proposal's vectors for the larger
// blocks, as Gladman published them.
const BlockVector kPublished[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
     "8ea2b7ca516745bfeafc49904b496089"},
    {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e03707344a4093822299f31d",
     "b24d275489e82bb8f7375e0d5fcdb1f481757c538b65148a"},
    {"2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5", "3243f6a8885a308d313198a2e03707344a4093822299f31d",
     "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf"},
    {"2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d", "0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c"},
    {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {"2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
    {"2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
};

// Generated once with libmcrypt's "rijndael-256" (CBC, our PKCS7 padding applied first) and kept, so the
// save cipher stays pinned even where the oracle is not installed. Key 00..1f, IV 20..3f.
struct CbcVector {
    const char* plainText;
    const char* cipherHex;
};
// The texts are 0, 11 and 32 bytes long, so with 32-byte blocks they take 32, 21 and 32 bytes of
// padding. The last shows that a text filling its block exactly still gains a whole block, hence
// 64 bytes of cipher text.
const CbcVector kRijndael256Cbc[] = {
    {"", "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
    {"{\"level\":3}", "dc0a479ddc6525961573c76b27d531cd02c1c64a9e6aa93b7ff45d517bd3880c"},
    {"0123456789abcdef0123456789abcdef",
     "1f39ba1c821bb17210f4d0a8b3dc4fd160a31c59baf96cbdbb3c730a5c5d9c72"
     "a1a97760a5bbefb432279562c0b07c92b6d8c25fe75e463b216d2395d6cc0c8d"},
};

// Counts up from the given byte, so iota(32, 0x20) is 20..3f; the counter is a byte and wraps
// after ff.
Bytes iota(std::size_t n, std::uint8_t from) {
    Bytes out(n);
    for (auto& b : out) b = from++;
    return out;
}

// Both sizes must be ones the cipher accepts: a failed expectation marks the test but does not
// leave this function, and the value is read right after it.
Rijndael make(ByteView key, std::size_t block) {
    auto cipher = Rijndael::create(key, block);
    EXPECT_TRUE(cipher.has_value());
    return *cipher;
}

const EVP_CIPHER* aesCbc(std::size_t keyBytes) {
    return keyBytes == 16 ? EVP_aes_128_cbc() : keyBytes == 24 ? EVP_aes_192_cbc() : EVP_aes_256_cbc();
}

Bytes opensslCbc(bool encrypt, ByteView key, ByteView iv, ByteView data) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    // The final call can add a padding block of 16 bytes beyond the input, so the buffer starts
    // larger than needed and is cut to the bytes really written. 17 bytes encrypted give 16 from
    // the update and 16 from the final call, 32 in all.
    Bytes out(data.size() + 32);
    int n = 0, tail = 0;
    EXPECT_EQ(
        EVP_CipherInit_ex(ctx.get(), aesCbc(key.size()), nullptr, key.data(), iv.data(), encrypt ? 1 : 0), 1);
    EXPECT_EQ(EVP_CipherUpdate(ctx.get(), out.data(), &n, data.data(), static_cast<int>(data.size())), 1);
    EXPECT_EQ(EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail), 1);
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

Bytes pkcs7(ByteView plain, std::size_t block) {
    Bytes out(plain.begin(), plain.end());
    // The pad is 1 to block bytes, never 0, and each byte holds the count: with a 32-byte block,
    // 33 bytes of text get 31 bytes of 1f, and 32 bytes get 32 bytes of 20.
    const std::size_t pad = block - plain.size() % block;
    out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
    return out;
}

const std::size_t kSizes[] = {16, 24, 32};
// Lengths lie on and beside the 16- and 32-byte block edges, where padding switches between a
// partial and a whole extra block.
const std::size_t kPlainLengths[] = {0, 1, 15, 16, 17, 31, 32, 33, 100, 257};

}  // namespace

TEST(Rijndael, PublishedVectorsForEveryBlockSize) {
    for (const BlockVector& v : kPublished) {
        SCOPED_TRACE(v.cipher);
        const Bytes plain = fromHex(v.plain);
        // The block size comes from the length of the plain text, so one table serves 16-, 24- and
        // 32-byte blocks.
        const Rijndael cipher = make(fromHex(v.key), plain.size());
        Bytes block = plain;
        cipher.encryptBlock(block);
        EXPECT_EQ(toHex(block), v.cipher);
        cipher.decryptBlock(block);
        EXPECT_EQ(block, plain);
    }
}

// Rounds are the larger size in 32-bit words plus 6: 16 bytes give 4 + 6 = 10, 24 give 12 and 32
// give 14, whichever of key and block is the larger.
TEST(Rijndael, RoundCountFollowsTheLargerOfBlockAndKey) {
    EXPECT_EQ(make(iota(16, 0), 16).rounds(), 10);
    EXPECT_EQ(make(iota(24, 0), 16).rounds(), 12);
    EXPECT_EQ(make(iota(16, 0), 32).rounds(), 14);
    EXPECT_EQ(make(iota(32, 0), 24).rounds(), 14);
}

TEST(Rijndael, BadSizesGiveNoCipherAndWrongBlocksAreLeftAlone) {
    platform::log::Capture capture;
    EXPECT_FALSE(Rijndael::create(iota(20, 0), 16));
    EXPECT_FALSE(Rijndael::create({}, 16));
    EXPECT_FALSE(Rijndael::create(iota(16, 0), 20));
    const Rijndael cipher = make(iota(32, 0), 32);
    Bytes shortBlock = iota(16, 7);
    cipher.encryptBlock(shortBlock);
    EXPECT_EQ(shortBlock, iota(16, 7));
    // Three refused sizes and one block of the wrong length, one error each.
    EXPECT_EQ(capture.count(platform::LogSeverity::Error, "Rijndael"), 4);
}

TEST(Rijndael, CbcMatchesOpenSslAesForEveryKeySize) {
    for (std::size_t keyBytes : kSizes) {
        for (std::size_t length : kPlainLengths) {
            SCOPED_TRACE(testing::Message() << "key " << keyBytes << " length " << length);
            const Bytes key = pattern(keyBytes, 1), iv = pattern(16, 2), plain = pattern(length, 3);
            const Rijndael cipher = make(key, 16);
            const Bytes ours = platform::crypto::cbcEncrypt(cipher, iv, plain);
            EXPECT_EQ(ours, opensslCbc(true, key, iv, plain));
            // Decrypting with OpenSSL too proves that the padding can be read by others, not just
            // undone by our own code.
            EXPECT_EQ(opensslCbc(false, key, iv, ours), plain);
            EXPECT_EQ(platform::crypto::cbcDecrypt(cipher, iv, ours), plain);
        }
    }
}

// In AES-256 the number is the key length and the block stays 16 bytes; here it must be the block,
// or the comparisons below would test another cipher.
TEST(Rijndael, McryptRijndael256ReallyHasA256BitBlock) {
    crypto_test::McryptRijndael oracle(32, "ecb");
    ASSERT_TRUE(oracle.opened());
    EXPECT_EQ(oracle.blockBytes(), 32);
}

TEST(Rijndael, BlocksMatchMcryptForEveryBlockAndKeySize) {
    for (std::size_t block : kSizes) {
        crypto_test::McryptRijndael oracle(block, "ecb");
        ASSERT_TRUE(oracle.opened());
        ASSERT_EQ(oracle.blockBytes(), static_cast<int>(block));
        for (std::size_t keyBytes : kSizes) {
            SCOPED_TRACE(testing::Message() << "block " << block << " key " << keyBytes);
            const Bytes key = pattern(keyBytes, 4), plain = pattern(block * 3, 5);
            const Rijndael cipher = make(key, block);
            Bytes ours = plain;
            // ECB has no chaining and takes no IV, so the oracle's answer for three blocks equals
            // three separate encryptBlock calls.
            for (std::size_t at = 0; at < ours.size(); at += block) {
                cipher.encryptBlock(std::span(ours).subspan(at, block));
            }
            EXPECT_EQ(oracle.encrypt(key, {}, plain), ours);
        }
    }
}

TEST(Rijndael, CbcMatchesMcryptRijndael256BothWays) {
    crypto_test::McryptRijndael oracle(32, "cbc");
    ASSERT_TRUE(oracle.opened());
    for (std::size_t length : kPlainLengths) {
        SCOPED_TRACE(length);
        const Bytes key = pattern(32, 6), iv = pattern(32, 7), plain = pattern(length, 8);
        const Rijndael cipher = make(key, 32);
        const Bytes ours = platform::crypto::cbcEncrypt(cipher, iv, plain);
        EXPECT_EQ(oracle.encrypt(key, iv, pkcs7(plain, 32)), ours);
        // The oracle hands back the padding as data, so its answer is compared with the padded
        // text.
        EXPECT_EQ(oracle.decrypt(key, iv, ours), pkcs7(plain, 32));
    }
}

TEST(Rijndael, KeptRijndael256CbcVectorsStillHoldAndMatchTheOracle) {
    crypto_test::McryptRijndael oracle(32, "cbc");
    ASSERT_TRUE(oracle.opened());
    const Bytes key = iota(32, 0), iv = iota(32, 0x20);
    const Rijndael cipher = make(key, 32);
    for (const CbcVector& v : kRijndael256Cbc) {
        SCOPED_TRACE(v.plainText);
        const ByteView text = platform::crypto::asBytes(v.plainText);
        const Bytes plain(text.begin(), text.end());
        const Bytes ours = platform::crypto::cbcEncrypt(cipher, iv, plain);
        EXPECT_EQ(toHex(ours), v.cipherHex);
        EXPECT_EQ(oracle.encrypt(key, iv, pkcs7(plain, 32)), ours);
    }
}
