/*
 * Derives a key from a password through OpenSSL, after checking that the lengths fit the int
 * parameters of its API.
 */
#include "platform/crypto/Kdf.h"

#include <openssl/evp.h>

#include <climits>

#include "platform/log/Log.h"

namespace platform::crypto {

Bytes pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t outLen) {
    // Must come before the casts below, which cannot hold lengths above INT_MAX. An empty password
    // passes.
    if (iterations < 1 || outLen == 0 || outLen > INT_MAX || password.size() > INT_MAX ||
        salt.size() > INT_MAX) {
        log::error("pbkdf2: needs at least one iteration and a non-empty output of sane size");
        return {};
    }
    Bytes out(outLen);
    // OpenSSL wants a non-null pointer even for an empty password.
    static const char kEmpty = 0;
    const char* pass = password.empty() ? &kEmpty : reinterpret_cast<const char*>(password.data());
    // OpenSSL returns 1 on success; otherwise the buffer is dropped and never handed out.
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(outLen), out.data()) != 1) {
        log::error("pbkdf2: the library call failed");
        return {};
    }
    return out;
}

}  // namespace platform::crypto
