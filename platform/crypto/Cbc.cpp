/*
 * Runs Rijndael over whole messages in CBC mode. Encryption pads the plaintext, then mixes each
 * block with the ciphertext block before it, the IV standing in for the first; decryption undoes
 * this and checks the padding. The block size comes from the cipher passed in, so IV and data must
 * match it.
 */
#include "platform/crypto/Cbc.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform::crypto {
namespace {

std::optional<Bytes> fail(CipherError error, CipherError* why) {
    if (why) *why = error;
    return std::nullopt;
}

// The last byte tells how many bytes must equal it: a block ending in 03 03 03 has its last three
// checked. The range test has to come before the subtraction, or a large value would point before
// the block.
bool paddingValid(ByteView lastBlock) {
    const std::size_t pad = lastBlock.back();
    if (pad < 1 || pad > lastBlock.size()) return false;
    return std::all_of(lastBlock.end() - static_cast<std::ptrdiff_t>(pad), lastBlock.end(),
                       [pad](std::uint8_t b) { return b == pad; });
}

}  // namespace

std::string_view describe(CipherError error) {
    switch (error) {
        case CipherError::BadEncoding:
            return "not Base64";
        case CipherError::BadIv:
            return "initialisation vector of the wrong length";
        case CipherError::BadLength:
            return "ciphertext length is not a positive number of blocks";
        case CipherError::BadPadding:
            return "bad padding (wrong key or damaged data)";
    }
    return "unknown cipher error";
}

Bytes cbcEncrypt(const Rijndael& cipher, ByteView iv, ByteView plain) {
    const std::size_t block = cipher.blockBytes();
    if (iv.size() != block) {
        log::error("cbcEncrypt: the initialisation vector must be one block long");
        return {};
    }
    // Between 1 and block: with 32-byte blocks, 5 bytes get 27 more and 32 bytes get 32 more.
    const std::size_t pad = block - plain.size() % block;
    Bytes out(plain.begin(), plain.end());
    out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
    Bytes chain(iv.begin(), iv.end());
    for (std::size_t at = 0; at < out.size(); at += block) {
        const std::span<std::uint8_t> current(out.data() + at, block);
        for (std::size_t i = 0; i < block; ++i) current[i] ^= chain[i];
        cipher.encryptBlock(current);
        // Copied after encryption, because the next block is mixed with ciphertext.
        std::copy(current.begin(), current.end(), chain.begin());
    }
    return out;
}

std::optional<Bytes> cbcDecrypt(const Rijndael& cipher, ByteView iv, ByteView data, CipherError* why) {
    const std::size_t block = cipher.blockBytes();
    if (iv.size() != block) return fail(CipherError::BadIv, why);
    if (data.empty() || data.size() % block != 0) return fail(CipherError::BadLength, why);
    Bytes out(data.begin(), data.end());
    for (std::size_t at = 0; at < out.size(); at += block) {
        const std::span<std::uint8_t> current(out.data() + at, block);
        cipher.decryptBlock(current);
        // Taken from `data`, since `out` already holds plaintext in the block before.
        const std::uint8_t* previous = at == 0 ? iv.data() : data.data() + at - block;
        for (std::size_t i = 0; i < block; ++i) current[i] ^= previous[i];
    }
    if (!paddingValid(ByteView(out).last(block))) return fail(CipherError::BadPadding, why);
    // paddingValid has bounded the last byte, so this cannot underflow. A message of padding alone
    // gives an empty buffer, not nothing.
    out.resize(out.size() - out.back());
    return out;
}

}  // namespace platform::crypto
