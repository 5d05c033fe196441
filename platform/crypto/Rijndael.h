#pragma once
// Rijndael with every block and key size of the original proposal: 128, 192 or 256 bits each.
// AES is its 128-bit-block subset. The save file needs the 256-bit block, which no maintained library
// offers, so the cipher is written here; CBC and padding live in Cbc.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/crypto/Bytes.h"

namespace platform::crypto {

class Rijndael {
public:
    // Key and block are 16, 24 or 32 bytes. Any other size is logged and gives no cipher.
    static std::optional<Rijndael> create(ByteView key, std::size_t blockBytes);

    std::size_t blockBytes() const { return static_cast<std::size_t>(4 * nb_); }
    int rounds() const { return nr_; }

    // One block in place. A span of any other length than blockBytes() is logged and left alone.
    void encryptBlock(std::span<std::uint8_t> block) const;
    void decryptBlock(std::span<std::uint8_t> block) const;

private:
    Rijndael(ByteView key, int nb);
    bool fits(std::span<std::uint8_t> block) const;

    static constexpr int kMaxBlockWords = 8;
    static constexpr int kMaxRounds = 14;

    int nb_;  // block length in 32-bit words
    int nr_;  // number of rounds
    // Round keys laid out as the state is, column by column: 4 bytes per word, nb_ words per round.
    std::array<std::uint8_t, 4 * kMaxBlockWords*(kMaxRounds + 1)> roundKeys_{};
};

}  // namespace platform::crypto
