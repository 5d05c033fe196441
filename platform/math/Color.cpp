/*
 * Converts colours between float components, bytes and hex text. Parsing gathers the digits into
 * one 32-bit value, which fromPacked splits into bytes and then divides down to floats; toHex goes
 * the other way through Color32. Floats are clamped and rounded on the way to bytes, so values out
 * of range or between byte steps do not survive a round trip.
 */
#include "platform/math/Color.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/math/Scalar.h"

namespace platform {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of "RRGGBB" or "RRGGBBAA" packed as 0xRRGGBBAA, or nothing for any other text.
std::optional<std::uint32_t> parseHexBytes(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::uint32_t packed = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        // Each digit pushes the earlier ones up four bits: "80" becomes 0x8, then 0x80.
        packed = (packed << 4) | static_cast<std::uint32_t>(d);
    }
    // Six digits fill only 24 bits, so they move up a byte to make room for full alpha: FF8000
    // becomes 0xFF8000FF.
    return digits.size() == 6 ? (packed << 8) | 0xFFu : packed;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(mathf::roundToInt(mathf::clamp01(v) * 255.0f)); }

}  // namespace

Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32::Color32(Color c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

Color Color::lerp(Color a, Color b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }

std::optional<Color> Color::fromHex(std::string_view text) {
    const std::optional<std::uint32_t> packed =
        text.starts_with('#') ? parseHexBytes(text.substr(1)) : std::nullopt;
    if (!packed) {
        log::warning("Color::fromHex: \"" + std::string(text) + "\" is not #RRGGBB or #RRGGBBAA");
        return std::nullopt;
    }
    return fromPacked(*packed);
}

Color Color::fromPacked(std::uint32_t rgba) {
    // Each cast keeps just the low eight bits of the shifted value.
    return Color(Color32(static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                         static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)));
}

std::string Color::toHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::uint32_t packed = Color32(*this).packed();
    std::string text = "#";
    // Starts at the top four bits, so red comes out first and leading zeros are kept.
    for (int shift = 28; shift >= 0; shift -= 4) text += kDigits[(packed >> shift) & 0xFu];
    return text;
}

}  // namespace platform
