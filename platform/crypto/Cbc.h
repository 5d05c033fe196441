#pragma once
// Cipher-block chaining over Rijndael with PKCS7 padding: 1 to blockBytes() padding bytes, each holding
// the padding length, so a plaintext that fills its last block gains a whole block of padding.

#include <optional>
#include <string_view>

#include "platform/crypto/Bytes.h"
#include "platform/crypto/Rijndael.h"

namespace platform::crypto {

enum class CipherError {
    BadEncoding,  // the text is not Base64
    BadIv,        // the initialisation vector is not one block long
    BadLength,    // the ciphertext is empty or not whole blocks (or the envelope is too short)
    BadPadding,   // the last block does not end in valid padding: a wrong key or tampered data
};

std::string_view describe(CipherError error);

// The ciphertext, always whole blocks. An IV of the wrong length is logged and gives an empty result.
Bytes cbcEncrypt(const Rijndael& cipher, ByteView iv, ByteView plain);

// The plaintext without its padding, or nothing (with the reason in `why` when given).
std::optional<Bytes> cbcDecrypt(const Rijndael& cipher, ByteView iv, ByteView data,
                                CipherError* why = nullptr);

}  // namespace platform::crypto
