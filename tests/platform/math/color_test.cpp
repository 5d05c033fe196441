/*
 * Checks colour parsing, byte packing and arithmetic. fromHex gives an optional that is empty,
 * with a warning, for text it can't read, while Color32 holds four bytes that pack with red in the
 * highest one. Arithmetic may leave the 0..1 range; the conversion to bytes is where components
 * are clamped.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/platform/math/MathPrint.h"

using platform::Color;
using platform::Color32;

TEST(Color, FromHex) {
    struct Case { const char* text; Color expected; };
    // Six digits leave alpha at 1 and eight take it from the last pair, so 80 gives 128/255. Both
    // letter cases are accepted.
    const Case cases[] = {
        {"#FF0000", Color::red()},
        {"#00ff0080", {0.0f, 1.0f, 0.0f, 128.0f / 255.0f}},
        {"#336699", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f}},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::fromHex(c.text), c.expected) << c.text;
}

TEST(Color, FromHexRejectsOtherTextWithAWarning) {
    platform::log::Capture capture;
    for (const char* text : {"", "#", "FF0000", "#FF00", "#GG0000", "#FF0000F", "#FF0000FF00", "red"}) {
        EXPECT_FALSE(Color::fromHex(text).has_value()) << text;
    }
    EXPECT_EQ(capture.count(platform::LogSeverity::Warning, "fromHex"), 8);
}

TEST(Color, PackedBytesAndHexRoundTrip) {
    const Color c = Color::fromPacked(0x336699CCu);
    EXPECT_EQ(Color32(c), Color32(0x33, 0x66, 0x99, 0xCC));
    EXPECT_EQ(Color32(c).packed(), 0x336699CCu);
    EXPECT_EQ(c.toHex(), "#336699CC");
    EXPECT_EQ(Color::fromHex(c.toHex()), c);
    // Out-of-range components clamp; 127.5 rounds to the even 128.
    EXPECT_EQ(Color32(Color(1.5f, -1.0f, 0.5f, 1.0f)), Color32(255, 0, 128, 255));
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(Color::lerp(Color::clear(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::red() * Color::gray(), Color(0.5f, 0.0f, 0.0f, 1.0f));
    // Alpha is added like the other channels and not clamped: 1 + 1 gives 2.
    EXPECT_EQ(Color::red() + Color::blue(), Color(1.0f, 0.0f, 1.0f, 2.0f));
    EXPECT_EQ(2.0f * Color::gray(), Color(1.0f, 1.0f, 1.0f, 2.0f));
}
