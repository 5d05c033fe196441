/*
 * Converts text both ways one code point at a time, with a char32_t as the meeting point. Going to
 * UTF-16, decodeUtf8 moves the caller's offset and utf8ToUtf16 splits what does not fit one unit
 * into a surrogate pair; going back, utf16ToUtf8 joins pairs before appendUtf8 writes one to four
 * bytes.
 */
#include "platform/java/detail/Utf16.h"

namespace platform::jni::detail {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Decodes one code point at `at`, advancing past it; a malformed or overlong sequence, a surrogate or a
// value past U+10FFFF gives U+FFFD after consuming one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The count of leading one bits gives the length: 0xE2 >> 4 is 0xE, so three bytes. 0 marks a
    // byte that cannot start a sequence, such as a stray continuation byte.
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 1) {
        ++at;
        return lead;
    }
    // Checked before the loop so that text[at + i] stays in range. A cut-off sequence gives one
    // U+FFFD per byte left: E2 82 at the end gives two.
    if (length == 0 || at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    // The mask keeps the lead's payload bits: 0x0F for length 3. E2 82 AC builds 0x2, 0x82, then
    // 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(c)) {
            ++at;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by length: the smallest value that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, so it is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, as no sequence gives more units than it has bytes (four bytes give
    // two).
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t cp = decodeUtf8(text, at);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction: the top ten bits give D83D, the low ten
            // DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            appendUtf8(out,
                       0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low half is already used; without this step it would come round again as a lone
            // surrogate.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);  // a surrogate without its partner
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace platform::jni::detail
