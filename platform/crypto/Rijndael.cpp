/*
 * Implements the Rijndael block cipher with byte tables worked out at compile time. create checks
 * the sizes, and the constructor expands the key into one round key per round plus one for the
 * start. encryptBlock and decryptBlock then run the rounds on a local copy of the block. That
 * state is stored column by column, row r of column c at index r + 4 * c. Both only read the
 * object, so one cipher can serve many blocks.
 */
#include "platform/crypto/Rijndael.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace platform::crypto {
namespace {

using Byte = std::uint8_t;
using Table = std::array<Byte, 256>;

// Multiplication by x in GF(2^8) modulo the Rijndael polynomial x^8 + x^4 + x^3 + x + 1.
constexpr Byte xtime(Byte a) {
    // A bit shifted out at the top is folded back as 0x1b: 0x40 gives 0x80, and 0x80 gives 0x1b.
    return static_cast<Byte>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
}

// Shift-and-add multiplication, with XOR as the addition: for b = 3 the product is a ^ xtime(a).
constexpr Byte gfMul(Byte a, Byte b) {
    Byte product = 0;
    for (; b != 0; b >>= 1, a = xtime(a)) {
        if (b & 1) product ^= a;
    }
    return product;
}

constexpr Byte rotl8(Byte b, int n) {
    return static_cast<Byte>((b << n) | (b >> (8 - n)));
}

// The S-box from its definition: the multiplicative inverse (a^254) followed by the affine map.
constexpr Table makeSbox() {
    Table box{};
    for (int x = 0; x < 256; ++x) {
        // Zero has no inverse and keeps 0, so its entry is the constant 0x63 alone.
        Byte inverse = 0;
        if (x != 0) {
            Byte power = static_cast<Byte>(x);
            inverse = 1;
            // Square and multiply: 254 = 2 + 4 + 8 + 16 + 32 + 64 + 128, so each squared power but
            // the first is multiplied in.
            for (int e = 254; e != 0; e >>= 1, power = gfMul(power, power)) {
                if (e & 1) inverse = gfMul(inverse, power);
            }
        }
        box[x] = static_cast<Byte>(inverse ^ rotl8(inverse, 1) ^ rotl8(inverse, 2) ^ rotl8(inverse, 3) ^
                                   rotl8(inverse, 4) ^ 0x63);
    }
    return box;
}

// Needs a box in which each value occurs once; otherwise some entries would stay 0.
constexpr Table invert(const Table& box) {
    Table inverse{};
    for (int x = 0; x < 256; ++x) inverse[box[x]] = static_cast<Byte>(x);
    return inverse;
}

constexpr Table mulTable(Byte factor) {
    Table t{};
    for (int x = 0; x < 256; ++x) t[x] = gfMul(static_cast<Byte>(x), factor);
    return t;
}

constexpr Table kSbox = makeSbox();
constexpr Table kInvSbox = invert(kSbox);
constexpr Table kMul2 = mulTable(2), kMul3 = mulTable(3);
constexpr Table kMul9 = mulTable(9), kMul11 = mulTable(11), kMul13 = mulTable(13), kMul14 = mulTable(14);
static_assert(kSbox[0x00] == 0x63 && kSbox[0x53] == 0xed && kInvSbox[0x63] == 0x00);

// Row r moves left by shift(nb, r) columns; the 256-bit block uses 1, 3, 4 rather than 1, 2, 3.
constexpr int shift(int nb, int row) {
    // Only the block size matters, not the key size; a 192-bit block still uses 1, 2, 3.
    return (nb == 8 && row > 1) ? row + 1 : row;
}

bool validSize(std::size_t bytes) {
    return bytes == 16 || bytes == 24 || bytes == 32;
}

using State = std::array<Byte, 32>;

// XOR undoes itself, so both directions share this step.
void addRoundKey(State& s, const Byte* key, int nb) {
    for (int i = 0; i < 4 * nb; ++i) s[i] ^= key[i];
}

void subBytes(State& s, int nb, const Table& box) {
    for (int i = 0; i < 4 * nb; ++i) s[i] = box[s[i]];
}

void shiftRows(State& s, int nb) {
    // Copied first, since a rotated row reads columns that have already been overwritten.
    const State in = s;
    for (int r = 1; r < 4; ++r) {
        // With nb = 8, row 2 moves by 3: column 0 takes column 3, and column 7 takes (7 + 3) % 8 =
        // 2.
        for (int c = 0; c < nb; ++c) s[r + 4 * c] = in[r + 4 * ((c + shift(nb, r)) % nb)];
    }
}

void invShiftRows(State& s, int nb) {
    const State in = s;
    for (int r = 1; r < 4; ++r) {
        // The index from shiftRows, now on the destination side, puts each byte back where it came
        // from.
        for (int c = 0; c < nb; ++c) s[r + 4 * ((c + shift(nb, r)) % nb)] = in[r + 4 * c];
    }
}

void mixColumns(State& s, int nb) {
    for (int c = 0; c < nb; ++c) {
        Byte* col = &s[4 * c];
        // Saved before writing, because each of the four results needs all four old bytes.
        const Byte a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = kMul2[a0] ^ kMul3[a1] ^ a2 ^ a3;
        col[1] = a0 ^ kMul2[a1] ^ kMul3[a2] ^ a3;
        col[2] = a0 ^ a1 ^ kMul2[a2] ^ kMul3[a3];
        col[3] = kMul3[a0] ^ a1 ^ a2 ^ kMul2[a3];
    }
}

// The factors 14, 11, 13, 9 form the inverse of the matrix with 2, 3, 1, 1 in mixColumns.
void invMixColumns(State& s, int nb) {
    for (int c = 0; c < nb; ++c) {
        Byte* col = &s[4 * c];
        const Byte a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = kMul14[a0] ^ kMul11[a1] ^ kMul13[a2] ^ kMul9[a3];
        col[1] = kMul9[a0] ^ kMul14[a1] ^ kMul11[a2] ^ kMul13[a3];
        col[2] = kMul13[a0] ^ kMul9[a1] ^ kMul14[a2] ^ kMul11[a3];
        col[3] = kMul11[a0] ^ kMul13[a1] ^ kMul9[a2] ^ kMul14[a3];
    }
}

}  // namespace

std::optional<Rijndael> Rijndael::create(ByteView key, std::size_t blockBytes) {
    if (!validSize(key.size()) || !validSize(blockBytes)) {
        log::error("Rijndael: key and block must be 16, 24 or 32 bytes (got key " +
                   std::to_string(key.size()) + ", block " + std::to_string(blockBytes) + ")");
        return std::nullopt;
    }
    return Rijndael(key, static_cast<int>(blockBytes / 4));
}

Rijndael::Rijndael(ByteView key, int nb) : nb_(nb) {
    const int nk = static_cast<int>(key.size() / 4);
    // The longer of key and block decides: 4 words each give 10 rounds, and an 8-word block gives
    // 14 with any key.
    nr_ = std::max(nk, nb) + 6;
    // At most 8 * 15 = 120 words, or 480 bytes, which fills roundKeys_ exactly.
    const int words = nb * (nr_ + 1);
    Byte* w = roundKeys_.data();
    std::copy(key.begin(), key.end(), w);
    Byte rcon = 1;
    for (int i = nk; i < words; ++i) {
        Byte t[4] = {w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2], w[4 * (i - 1) + 3]};
        if (i % nk == 0) {
            // The word is rotated by one byte while it is substituted, so t[0] is overwritten
            // before t[3] needs it.
            const Byte first = t[0];
            t[0] = static_cast<Byte>(kSbox[t[1]] ^ rcon);
            t[1] = kSbox[t[2]];
            t[2] = kSbox[t[3]];
            t[3] = kSbox[first];
            rcon = xtime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            // The 256-bit key's extra substitution in the middle of each key block.
            for (Byte& b : t) b = kSbox[b];
        }
        for (int j = 0; j < 4; ++j) w[4 * i + j] = w[4 * (i - nk) + j] ^ t[j];
    }
}

bool Rijndael::fits(std::span<std::uint8_t> block) const {
    if (block.size() == blockBytes()) return true;
    log::error("Rijndael: a block of " + std::to_string(block.size()) + " bytes, expected " +
               std::to_string(blockBytes()));
    return false;
}

void Rijndael::encryptBlock(std::span<std::uint8_t> block) const {
    if (!fits(block)) return;
    State s{};
    std::copy(block.begin(), block.end(), s.begin());
    const std::size_t stride = blockBytes();
    addRoundKey(s, roundKeys_.data(), nb_);
    for (int round = 1; round < nr_; ++round) {
        subBytes(s, nb_, kSbox);
        shiftRows(s, nb_);
        mixColumns(s, nb_);
        addRoundKey(s, roundKeys_.data() + round * stride, nb_);
    }
    // The last round has no mixColumns, which is why decryptBlock starts without the inverse.
    subBytes(s, nb_, kSbox);
    shiftRows(s, nb_);
    addRoundKey(s, roundKeys_.data() + nr_ * stride, nb_);
    std::copy_n(s.begin(), stride, block.begin());
}

// Runs the steps of encryptBlock backwards, with the round keys from last to first.
void Rijndael::decryptBlock(std::span<std::uint8_t> block) const {
    if (!fits(block)) return;
    State s{};
    std::copy(block.begin(), block.end(), s.begin());
    const std::size_t stride = blockBytes();
    addRoundKey(s, roundKeys_.data() + nr_ * stride, nb_);
    for (int round = nr_ - 1; round >= 1; --round) {
        invShiftRows(s, nb_);
        subBytes(s, nb_, kInvSbox);
        addRoundKey(s, roundKeys_.data() + round * stride, nb_);
        // Comes after the round key, since encryption mixed the columns before adding it.
        invMixColumns(s, nb_);
    }
    invShiftRows(s, nb_);
    subBytes(s, nb_, kInvSbox);
    addRoundKey(s, roundKeys_.data(), nb_);
    std::copy_n(s.begin(), stride, block.begin());
}

}  // namespace platform::crypto
