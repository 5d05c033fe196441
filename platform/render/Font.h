#pragma once
// A TrueType font read with stb_truetype: glyph lookup, text measurement and glyph bitmaps for a back-end's
// atlas. The built-in font carries Latin and CJK glyphs ("关卡"), so labels in either script draw.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Ref.h"

namespace platform {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // From the pen position on the baseline to the bitmap's top-left corner, y up.
    int left = 0;
    int top = 0;
    float advance = 0.0f;
    std::vector<std::uint8_t> coverage;  // width * height, top row first
};

class Font final : public RefTarget, public std::enable_shared_from_this<Font> {
public:
    // The engine's label font (WenQuanYi Micro Hei); null, with an error, when it is not installed.
    static std::shared_ptr<Font> builtin();

    const std::string& name() const { return name_; }
    bool hasGlyph(char32_t codepoint) const;
    // Distance between baselines at this pixel height.
    float lineHeight(float pixelHeight) const;
    // Width of the widest line ('\n' breaks lines); malformed UTF-8 counts as U+FFFD.
    float measure(std::string_view utf8, float pixelHeight) const;
    // An empty bitmap (with its advance) for white space and glyphs the font lacks.
    GlyphBitmap rasterize(char32_t codepoint, float pixelHeight) const;

    ~Font();
    struct Face;
    Font(std::string name, std::unique_ptr<Face> face);

private:
    std::string name_;
    std::unique_ptr<Face> face_;
};

// A .ttf, or the first face of a .ttc. A missing or bad file logs an error and gives null.
std::shared_ptr<Font> loadFont(const std::string& filePath);

// The code points of UTF-8 text; each malformed sequence gives one U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

}  // namespace platform
