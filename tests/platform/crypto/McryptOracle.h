/*
 * Wraps one libmcrypt Rijndael module so that tests can compare results with a second
 * implementation. The constructor opens the module for a block size and mode, and encrypt and
 * decrypt share one routine that sets up the key, transforms a copy of the data and releases the
 * key state. Callers must check opened() before using anything else.
 */
#pragma once
// libmcrypt's Rijndael as an independent oracle for block sizes OpenSSL lacks. Test-only: the game never
// links libmcrypt.

#include <mcrypt.h>

#include <optional>
#include <string>

#include "platform/crypto/Bytes.h"

namespace crypto_test {

class McryptRijndael {
public:
    // "rijndael-128", "-192" or "-256" in "ecb" or "cbc" mode.
    McryptRijndael(std::size_t blockBytes, const char* mode) {
        // The name counts bits, so 32 bytes select "rijndael-256". Both strings are local copies
        // because the library takes non-const char pointers.
        std::string algorithm = "rijndael-" + std::to_string(blockBytes * 8);
        std::string modeName = mode;
        td_ = mcrypt_module_open(algorithm.data(), nullptr, modeName.data(), nullptr);
    }
    ~McryptRijndael() {
        if (opened()) mcrypt_module_close(td_);
    }
    // The handle has one owner; a copy would close it a second time.
    McryptRijndael(const McryptRijndael&) = delete;
    McryptRijndael& operator=(const McryptRijndael&) = delete;

    bool opened() const { return td_ != MCRYPT_FAILED; }
    int blockBytes() const { return mcrypt_enc_get_block_size(td_); }

    // Whole blocks only (mcrypt does no padding); `iv` is ignored in ECB mode.
    std::optional<platform::crypto::Bytes> encrypt(platform::crypto::ByteView key,
                                                   platform::crypto::ByteView iv,
                                                   platform::crypto::ByteView data) {
        return run(key, iv, data, true);
    }
    std::optional<platform::crypto::Bytes> decrypt(platform::crypto::ByteView key,
                                                   platform::crypto::ByteView iv,
                                                   platform::crypto::ByteView data) {
        return run(key, iv, data, false);
    }

private:
    std::optional<platform::crypto::Bytes> run(platform::crypto::ByteView key, platform::crypto::ByteView iv,
                                               platform::crypto::ByteView data, bool forward) {
        platform::crypto::Bytes k(key.begin(), key.end());
        platform::crypto::Bytes v(iv.begin(), iv.end());
        // The library reads a whole block from this pointer. Resizing fills a short or empty iv
        // with zeros and cuts a longer one.
        v.resize(static_cast<std::size_t>(blockBytes()));
        // The library works in place, so the output starts as a copy of the input.
        platform::crypto::Bytes out(data.begin(), data.end());
        if (mcrypt_generic_init(td_, k.data(), static_cast<int>(k.size()), v.data()) < 0) return std::nullopt;
        const int rc = forward ? mcrypt_generic(td_, out.data(), static_cast<int>(out.size()))
                               : mdecrypt_generic(td_, out.data(), static_cast<int>(out.size()));
        // Released before the result is checked, so a failed run also leaves the module ready for
        // the next one.
        mcrypt_generic_deinit(td_);
        if (rc != 0) return std::nullopt;
        return out;
    }

    MCRYPT td_;
};

}  // namespace crypto_test
