#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

#include "tests/platform/crypto/Hex.h"

using platform::crypto::asBytes;
using platform::crypto::base64Decode;
using platform::crypto::base64Encode;
using platform::crypto::Bytes;

namespace {

Bytes bytesOf(std::string_view text) {
    return Bytes(asBytes(text).begin(), asBytes(text).end());
}

}  // namespace

TEST(Base64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64Encode(asBytes(plain)), encoded);
        EXPECT_EQ(base64Decode(encoded), bytesOf(plain));
    }
}

TEST(Base64, AsciiWhiteSpaceIsSkippedAnywhere) {
    EXPECT_EQ(base64Decode(" Zm9v\r\nYm\tFy\f\v\n"), bytesOf("foobar"));
    EXPECT_EQ(base64Decode("Zg= =\n"), bytesOf("f"));
}

TEST(Base64, AnythingButTheCanonicalFormIsRejected) {
    const char* bad[] = {
        "Z",         // not whole groups
        "Zg=",       // short padding
        "Zg===",     // too much padding
        "====",      // padding only
        "=Zg=",      // padding in front
        "Zg==Zg==",  // data after padding
        "Zh==",      // stray bits after the last byte
        "Zm9=",      // stray bits before one "="
        "Zm9v!",     // foreign character
        "Zm-v",      // URL-safe alphabet
        "Zm_v",
        "Zm9v\xc2\xa0",  // non-ASCII space
        "Zm9v\x80\x80\x80\x80",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(base64Decode(text));
    }
}

TEST(Base64, EveryByteValueAndLongInputsRoundTrip) {
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
    // Long enough to cross the library's chunking, at each remainder of three.
    for (std::size_t length : {100000, 100001, 100002}) {
        const Bytes data = crypto_test::pattern(length, 9);
        const std::string text = base64Encode(data);
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(base64Decode(text), data);
    }
}
