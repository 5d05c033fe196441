/*
 * Fills a buffer with random bytes from OpenSSL, falling back to the kernel when that fails.
 */
#include "platform/crypto/Random.h"

#include <openssl/rand.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/log/Log.h"

namespace platform::crypto {
namespace {

bool fromOpenSsl(std::uint8_t* out, std::size_t n) {
    while (n > 0) {
        const std::size_t chunk = std::min<std::size_t>(n, INT_MAX);
        if (RAND_bytes(out, static_cast<int>(chunk)) != 1) return false;
        out += chunk;
        n -= chunk;
    }
    return true;
}

bool fromKernel(std::uint8_t* out, std::size_t n) {
    while (n > 0) {
        const ssize_t got = getrandom(out, n, 0);
        if (got < 0) {
            // A signal interrupted the call, so it is simply repeated.
            if (errno == EINTR) continue;
            return false;
        }
        // getrandom may deliver fewer bytes than asked; the loop fetches the rest.
        out += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

Bytes secureRandom(std::size_t n) {
    Bytes out(n);
    // The fallback fills the buffer from its start again, whatever OpenSSL had written.
    if (n == 0 || fromOpenSsl(out.data(), n) || fromKernel(out.data(), n)) return out;
    log::error("secureRandom: no secure random source answered");
    return {};
}

}  // namespace platform::crypto
