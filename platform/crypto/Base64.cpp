/*
 * Encodes and decodes Base64 through OpenSSL's block functions, feeding them bounded chunks and
 * joining the results. Decoding strips white space, checks length and padding itself and finally
 * encodes its result again, so it depends on the encoder to accept only the canonical spelling.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace platform::crypto {
namespace {

// OpenSSL takes int lengths; chunks keep any size in range and stay on 3-byte / 4-character groups.
constexpr std::size_t kPlainChunk = 3 * 4096;
// 12288 bytes become 16384 characters. A full chunk never needs padding, so the encoded pieces
// join cleanly.
constexpr std::size_t kTextChunk = kPlainChunk / 3 * 4;

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string withoutSpace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return !isAsciiSpace(c); });
    return out;
}

}  // namespace

std::string base64Encode(ByteView bytes) {
    std::string out;
    // Each started group of 3 bytes gives 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    // One more than the text, for the terminating zero that EVP_EncodeBlock writes.
    std::vector<unsigned char> buffer(kTextChunk + 1);
    for (std::size_t at = 0; at < bytes.size(); at += kPlainChunk) {
        const std::size_t n = std::min(kPlainChunk, bytes.size() - at);
        const int written = EVP_EncodeBlock(buffer.data(), bytes.data() + at, static_cast<int>(n));
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    }
    return out;
}

// Empty text, or white space alone, gives an empty buffer rather than nothing.
std::optional<Bytes> base64Decode(std::string_view text) {
    const std::string compact = withoutSpace(text);
    if (compact.size() % 4 != 0) return std::nullopt;
    const std::size_t padding = compact.ends_with("==") ? 2 : compact.ends_with('=') ? 1 : 0;
    // Refuses "=" before the padding: "A===" has padding 2 but its first "=" at 1, and 1 < 4 - 2.
    if (compact.find('=') < compact.size() - padding) return std::nullopt;

    Bytes out;
    out.reserve(compact.size() / 4 * 3);
    std::vector<unsigned char> buffer(kPlainChunk);
    for (std::size_t at = 0; at < compact.size(); at += kTextChunk) {
        const std::size_t n = std::min(kTextChunk, compact.size() - at);
        const int got = EVP_DecodeBlock(
            buffer.data(), reinterpret_cast<const unsigned char*>(compact.data() + at), static_cast<int>(n));
        if (got < 0) return std::nullopt;
        out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    }
    // EVP_DecodeBlock counts padding as zero bytes.
    out.resize(out.size() - padding);
    // Re-encoding catches what OpenSSL lets through: stray low bits before the padding.
    if (base64Encode(out) != compact) return std::nullopt;
    return out;
}

}  // namespace platform::crypto
