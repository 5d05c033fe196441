/*
 * Checks the text helpers: placeholder formatting, number output, number parsing, UTF-16 length,
 * trimming, splitting and lower-casing. Most tests walk a table of inputs and expected results,
 * and print the input or the expected text on failure to identify the row. The helpers treat bad
 * input differently, and the tables fix which does what: format keeps the text and logs,
 * parseIntLenient gives 0, and parseFloatInvariant gives an empty optional.
 */
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"

namespace text = platform::text;
using platform::LogSeverity;

TEST(Format, ReplacesPlaceholdersWithEachKindOfArgument) {
    EXPECT_EQ(text::format("{0} and {1}", 3, true), "3 and True");
    EXPECT_EQ(text::format("{1}{0}{1}", std::string("a"), "b"), "bab");
    EXPECT_EQ(text::format("{0}/{1}/{2}", false, 1.5f, -7LL), "False/1.5/-7");
    EXPECT_EQ(text::format("{0}", 0.1), "0.1");
    EXPECT_EQ(text::format("{0}{1}", 'x', std::string_view("y")), "xy");
    // Doubled braces stand for one literal brace, so this reads as "{{", then "{0}", then "}}".
    EXPECT_EQ(text::format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(text::format("no placeholders"), "no placeholders");
    // The cast gives the null pointer a text type; such an argument must format as nothing rather
    // than be read.
    EXPECT_EQ(text::format("{0}", static_cast<const char*>(nullptr)), "");
}

TEST(Format, KeepsABadPlaceholderAsWrittenAndLogsIt) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Only one argument is passed, so {2} is out of range, yet the valid {0} after it is still
    // replaced. The long digit run does not fit an integer and must count as a bad index, not wrap
    // round to a valid one.
    const Case cases[] = {
        {"{2} of {0}", "{2} of a"}, {"{x}", "{x}"},
        {"open {0", "open {0"},     {"{}", "{}"},
        {"a } b", "a } b"},         {"{99999999999999999999}", "{99999999999999999999}"},
    };
    for (const auto& c : cases) {
        // A new capture for each row keeps the count of 1 from including warnings of earlier rows.
        platform::log::Capture capture;
        EXPECT_EQ(text::format(c.pattern, "a"), c.expected) << c.pattern;
        EXPECT_EQ(capture.count(LogSeverity::Warning, c.pattern), 1) << c.pattern;
    }
}

TEST(FloatText, SevenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* expected;
    };
    // 1234567 just fits in seven digits; 12345678 needs eight, so it is rounded and switches to an
    // exponent. Negative zero loses its sign.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {12.3456789f, "12.34568"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568e+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1e-05"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::floatText(c.value), c.expected) << c.expected;
    // The sum is really 0.30000000000000004, so doubleText must round, but not to seven digits:
    // the next value keeps all twelve of its own.
    EXPECT_EQ(text::doubleText(0.1 + 0.2), "0.3");
    EXPECT_EQ(text::doubleText(123456789.125), "123456789.125");
}

TEST(FormatFixed2, AtMostTwoDecimalsWithHalvesAwayFromZero) {
    struct Case {
        float value;
        const char* expected;
    };
    // Rounding follows the short decimal form, not the exact binary value: 2.675f is stored as
    // about 2.67499995, yet gives 2.68. For the same reason 1e20f prints clean zeros. A small
    // negative value that rounds to zero must not print as "-0".
    const Case cases[] = {
        {0.0f, "0"},
        {1.0f, "1"},
        {1.5f, "1.5"},
        {0.125f, "0.13"},
        {-0.125f, "-0.13"},
        {0.145f, "0.15"},
        {2.675f, "2.68"},
        {0.124f, "0.12"},
        {1.999f, "2"},
        {9.995f, "10"},
        {0.005f, "0.01"},
        {0.004f, "0"},
        {-0.004f, "0"},
        {0.05f, "0.05"},
        {123.456f, "123.46"},
        {1e20f, "100000000000000000000"},
        {1e-10f, "0"},
        {-99.999f, "-100"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::formatFixed2(c.value), c.expected) << c.expected;
    // As a double, 1.005 also lies just below the half, so plain scaling and rounding could give
    // 1.
    EXPECT_EQ(text::formatFixed2(1.005), "1.01");
    EXPECT_EQ(text::formatFixed2(0.125), "0.13");
}

TEST(ZeroPad, PadsAfterTheSignAndNeverCuts) {
    EXPECT_EQ(text::pad3(7), "007");
    EXPECT_EQ(text::pad3(42), "042");
    EXPECT_EQ(text::pad3(0), "000");
    EXPECT_EQ(text::pad3(1234), "1234");
    // The width counts digits only, so the minus sign comes on top of the three.
    EXPECT_EQ(text::pad3(-5), "-005");
    EXPECT_EQ(text::zeroPad(5, 0), "5");
    // LLONG_MIN has no positive counterpart in long long, so negating it to get its digits would
    // overflow.
    EXPECT_EQ(text::zeroPad(LLONG_MIN, 3), "-9223372036854775808");
}

TEST(Utf16Length, CountsCodeUnits) {
    struct Case {
        const char* utf8;
        int units;
    };
    // Malformed input counts one unit per byte: the four bytes beyond U+10FFFF give 4, while the
    // four bytes of a valid emoji give 2.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"h\xC3\xA9llo", 5},              // é: one unit
        {"\xE4\xBD\xA0\xE5\xA5\xBD", 2},  // two CJK characters
        {"\xF0\x9F\x98\x80!", 3},         // an emoji takes a surrogate pair
        {"\xFF", 1},                      // not a lead byte
        {"\xC3", 1},                      // cut short
        {"\xE4\xBD", 2},                  // cut short: each byte alone
        {"\xC0\xAF", 2},                  // overlong form of '/'
        {"\xED\xA0\x80", 3},              // an encoded surrogate
        {"\xF4\x90\x80\x80", 4},          // beyond U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(text::utf16Length(c.utf8), c.units) << c.utf8;
}

TEST(ParseIntLenient, AllowsWhiteSpaceAndOneSignElseGivesZero) {
    struct Case {
        const char* text;
        int value;
    };
    // A value outside the int range gives 0 instead of being clamped, so callers cannot tell
    // "2147483648" from "0".
    const Case cases[] = {
        {"42", 42},
        {"  -12\t", -12},
        {"+7", 7},
        {"\n0\r\n", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"", 0},
        {"   ", 0},
        {"+", 0},
        {"-", 0},
        {"+-5", 0},
        {"--5", 0},
        {"12a", 0},
        {"1 2", 0},
        {"1.5", 0},
        {"0x10", 0},
        {"\xEF\xBC\x91", 0},  // a full-width digit
    };
    for (const auto& c : cases) EXPECT_EQ(text::parseIntLenient(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseFloatInvariant, ReadsDotDecimalsOnly) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // The optional keeps a failure apart from a real zero. A number too large for float, such as
    // 1e999, is a failure and not infinity.
    const Case cases[] = {
        {"1.5", 1.5f}, {" -0.25 ", -0.25f}, {"+3", 3.0f}, {"1e3", 1000.0f}, {".5", 0.5f},  {"1,5", {}},
        {"", {}},      {"abc", {}},         {"1.5x", {}}, {"+-1", {}},      {"1e999", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(text::parseFloatInvariant(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(text::parseFloatInvariant(text::floatText(0.1f)), 0.1f);
}

TEST(TextHelpers, TrimSplitAndLower) {
    EXPECT_EQ(text::trim("  a b \t\n"), "a b");
    EXPECT_EQ(text::trim(" \t "), "");
    EXPECT_EQ(text::split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // There is one more piece than there are separators, so empty text still gives one empty
    // piece.
    EXPECT_EQ(text::split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(text::split("a,", ','), (std::vector<std::string>{"a", ""}));
    // Only ASCII letters change; the two bytes of the accented capital stay as they are.
    EXPECT_EQ(text::toLower("Chinese (Simplified) \xC3\x89"), "chinese (simplified) \xC3\x89");
}
