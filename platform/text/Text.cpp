/*
 * Formats and parses numbers without regard to the locale, and does small jobs on strings.
 * floatText and doubleText print straight through std::to_chars, while formatFixed2 first takes 7
 * or 15 significant digits and then rounds those digits to two decimals. Both parsers trim, drop a
 * plus sign and require from_chars to use up the whole text; a failure gives 0 in one and nothing
 * in the other. utf16Length decodes UTF-8, and the other string functions work byte by byte.
 */
#include "platform/text/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/log/Log.h"

namespace platform::text {
namespace {

// ASCII white space; other Unicode spaces are not trimmed.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string nonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

std::string generalText(double value, int significantDigits) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    // Catches negative zero too, which to_chars would print as "-0".
    if (value == 0) return "0";
    std::array<char, 64> buffer{};
    // A float arrives widened, so 0.1f is about 0.1000000015, and seven digits bring it back to
    // "0.1". Large values take an exponent: 12345678 at seven digits prints as "1.234568e+07".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, significantDigits);
    return std::string(buffer.data(), result.ptr);
}

// A decimal number as digits and the count of them before the point: 0.(digits) x 10^pointPosition.
struct DecimalDigits {
    std::string digits;
    int pointPosition = 0;
};

// For 12.5 and a count of 3, to_chars writes "1.25e+01"; the digits are 125 and pointPosition is
// 2, meaning 0.125 x 10^2.
DecimalDigits significantDigitsOf(double magnitude, int count) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, count - 1);
    const std::string_view text(buffer.data(), result.ptr);
    const auto exponentAt = text.find('e');
    DecimalDigits out;
    for (char c : text.substr(0, exponentAt)) {
        if (c != '.') out.digits.push_back(c);
    }
    int exponent = 0;
    const auto exponentText = text.substr(exponentAt + 1);
    // from_chars accepts a minus sign but no plus, so the plus is stepped over.
    const char* first = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(first, exponentText.data() + exponentText.size(), exponent);
    // Scientific form has one digit before the point and DecimalDigits has none, hence the + 1.
    out.pointPosition = exponent + 1;
    return out;
}

// Keeps `kept` leading digits, rounding the first dropped digit half away from zero.
void roundToDigits(DecimalDigits& number, int kept) {
    if (kept >= static_cast<int>(number.digits.size())) return;
    // With kept at 0 the first digit still decides: 0.005 has pointPosition -2 and becomes 0.01. A
    // negative kept means a value below 0.001, which is too small to round up.
    const bool up = kept >= 0 && number.digits[kept] >= '5';
    number.digits.resize(std::max(kept, 0));
    if (!up) return;
    int i = static_cast<int>(number.digits.size()) - 1;
    for (; i >= 0 && number.digits[i] == '9'; --i) number.digits[i] = '0';
    if (i >= 0) {
        ++number.digits[i];
    } else {
        // The carry ran out at the front. 9.999 keeps three digits, which turn from 999 to 000 and
        // then to 1000 with pointPosition 2, so it reads 10.00.
        number.digits.insert(number.digits.begin(), '1');
        ++number.pointPosition;
    }
}

std::string fixed2Text(double value, int significantDigits) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (value == 0) return "0";
    DecimalDigits number = significantDigitsOf(std::fabs(value), significantDigits);
    // Reaches the second decimal. The decimal digits are rounded, not the binary value: the double
    // 1.005 lies slightly below 1.005, yet its 15 digits end in zeros after the 5 and give 1.01.
    roundToDigits(number, number.pointPosition + 2);
    const std::string& d = number.digits;
    const int point = number.pointPosition;
    const int length = static_cast<int>(d.size());

    // Zeros fill the places between the last digit held and the point. 1e9 as a float has 7 digits
    // and a point at 10, so three are added.
    std::string whole =
        point <= 0 ? "0"
                   : d.substr(0, std::min(point, length)) + std::string(std::max(point - length, 0), '0');
    std::string fraction;
    // A negative index is a zero between the point and the first digit: 0.05 has its point at -1,
    // so index -1 gives '0' and index 0 gives '5'.
    for (int i = point; i < length; ++i) fraction.push_back(i < 0 ? '0' : d[i]);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();

    // A value rounded away completely prints without a sign, so -0.001 gives "0" and not "-0".
    const bool zero = whole.find_first_not_of('0') == std::string::npos && fraction.empty();
    if (zero) return "0";
    std::string out = value < 0 ? "-" : "";
    out += whole;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Bytes taken by the well-formed sequence at the start of `text`, or 0 when it is malformed.
int wellFormedLength(std::string_view text) {
    // Needs at least one byte, which the loop in utf16Length ensures.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    int length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (static_cast<int>(text.size()) < length) return 0;
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!isContinuation(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // minimum refuses overlong forms: the bytes C0 80 decode to 0, below the 0x80 that two bytes
    // must reach. UTF-8 does not allow surrogates or values above 0x10FFFF either.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
    return length;
}

// Strips one leading '+', which from_chars does not take; a second sign after it stays and fails there.
std::string_view withoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return {};
    }
    return text;
}

}  // namespace

std::string floatText(float value) {
    return generalText(value, 7);
}
std::string doubleText(double value) {
    return generalText(value, 15);
}

std::string formatFixed2(float value) {
    return fixed2Text(value, 7);
}
std::string formatFixed2(double value) {
    return fixed2Text(value, 15);
}

std::string zeroPad(long long value, int width) {
    const bool negative = value < 0;
    // Through unsigned so the most negative value keeps its digits.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    // The sign is not counted in width: -5 at width 2 gives "-05".
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

int utf16Length(std::string_view utf8) {
    int units = 0;
    while (!utf8.empty()) {
        const int length = wellFormedLength(utf8);
        // A four-byte sequence is a surrogate pair in UTF-16. A malformed byte counts as one unit
        // and is stepped over alone, so the loop still moves on.
        units += length == 4 ? 2 : 1;
        utf8.remove_prefix(std::max(length, 1));
    }
    return units;
}

// Text left over and values outside int also give 0, so "12a" and "3000000000" cannot be told from
// a real "0".
int parseIntLenient(std::string_view text) {
    const std::string_view digits = withoutPlus(trim(text));
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return 0;
    return value;
}

std::optional<float> parseFloatInvariant(std::string_view text) {
    const std::string_view number = withoutPlus(trim(text));
    float value = 0;
    // from_chars also takes exponents, "inf" and "nan", so the result need not be finite.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

std::string toLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so they pass unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Empty segments are kept: "a,,b" gives three, and an empty text gives one empty segment.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> segments;
    for (;;) {
        const auto at = text.find(separator);
        segments.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return segments;
        text.remove_prefix(at + 1);
    }
}

std::string formatTexts(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    out.reserve(pattern.size());
    bool bad = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        // Doubled braces are handled before placeholders, so "{{0}}" prints "{0}" and uses no
        // argument.
        if ((c == '{' || c == '}') && doubled) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c != '{') {
            bad = bad || c == '}';
            out.push_back(c);
            continue;
        }
        const auto close = pattern.find('}', i);
        std::size_t index = 0;
        const auto inside = pattern.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
        const auto parsed = std::from_chars(inside.data(), inside.data() + inside.size(), index);
        // The whole inside must be a number, which refuses "{0:x}", and the index must have an
        // argument, which refuses "{2}" when there are two.
        const bool valid = close != std::string_view::npos && !inside.empty() && parsed.ec == std::errc() &&
                           parsed.ptr == inside.data() + inside.size() && index < args.size();
        if (!valid) {
            bad = true;
            // Just the brace is copied and scanning goes on behind it, so "{x}" comes out
            // unchanged.
            out.push_back(c);
            continue;
        }
        // The inserted text is not scanned again, so braces inside an argument print as they are.
        out += args[index];
        i = close;
    }
    // One warning covers the whole pattern, however many places were bad, and the text is still
    // returned.
    if (bad) {
        log::warning("Format pattern has a placeholder without an argument or a stray brace: \"" +
                     std::string(pattern) + "\"");
    }
    return out;
}

}  // namespace platform::text
