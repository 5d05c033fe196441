/*
 * Checks that random byte strings have the requested length, zero included, and that two 32-byte
 * draws differ.
 */
#include "platform/crypto/Random.h"

#include <gtest/gtest.h>

using platform::crypto::secureRandom;

TEST(SecureRandom, GivesTheAskedLengthAndFreshBytesEachCall) {
    EXPECT_TRUE(secureRandom(0).empty());
    const auto a = secureRandom(32), b = secureRandom(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_EQ(secureRandom(100000).size(), 100000u);
}
