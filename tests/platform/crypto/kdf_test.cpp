/*
 * Checks PBKDF2 with HMAC-SHA1 against known answers, then at the edges of its input. Text goes in
 * through asBytes as a byte view, and the key comes back as bytes whose count the caller chooses,
 * so the vectors compare it as hex. Bad counts must come back as an empty key plus an error in the
 * log, not as an exception.
 */
#include "platform/crypto/Kdf.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/platform/crypto/Hex.h"

using platform::crypto::asBytes;
using platform::crypto::pbkdf2HmacSha1;

TEST(Pbkdf2HmacSha1, Rfc6070Vectors) {
    using namespace std::string_view_literals;
    struct Vector {
        std::string_view password, salt;
        int iterations;
        const char* key;
    };
    // The 16777216-iteration vector is left out: it costs seconds and checks nothing the others miss.
    const Vector vectors[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.key);
        // Two hex digits make one byte: 40 digits ask for 20 bytes, one whole SHA-1 digest. The
        // 50-digit key asks for 25, which needs a second digest block, and the 32-digit one for
        // 16, which cuts the first short.
        const std::size_t length = std::string_view(v.key).size() / 2;
        EXPECT_EQ(
            crypto_test::toHex(pbkdf2HmacSha1(asBytes(v.password), asBytes(v.salt), v.iterations, length)),
            v.key);
    }
}

TEST(Pbkdf2HmacSha1, EmptyPasswordIsAllowed) {
    EXPECT_EQ(pbkdf2HmacSha1({}, asBytes("salt"), 1000, 32).size(), 32u);
}

TEST(Pbkdf2HmacSha1, NoIterationsOrNoOutputIsLoggedAndEmpty) {
    platform::log::Capture capture;
    EXPECT_TRUE(pbkdf2HmacSha1(asBytes("p"), asBytes("s"), 0, 32).empty());
    EXPECT_TRUE(pbkdf2HmacSha1(asBytes("p"), asBytes("s"), -5, 32).empty());
    EXPECT_TRUE(pbkdf2HmacSha1(asBytes("p"), asBytes("s"), 1, 0).empty());
    EXPECT_EQ(capture.count(platform::LogSeverity::Error, "pbkdf2"), 3);
}
