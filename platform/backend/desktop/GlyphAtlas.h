#pragma once
// Glyphs for every text the renderer draws, packed into one coverage image that the GPU samples as white
// with the coverage as alpha. Latin text is set in DejaVu Sans and what it lacks (CJK labels such as
// "关卡") falls back to WenQuanYi Micro Hei; a character no font has draws as a hollow box, so a missing
// glyph or a missing font shows instead of vanishing. Fonts that fail to load are reported once.
//
// The image is CPU-side here; the renderer uploads the rows that changed (dirtyFirst to dirtyLast) before
// drawing. When it is full it starts afresh: glyphs already handed out this frame may show wrong for one
// frame.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {
class Font;
}

namespace platform::desktop {

struct AtlasGlyph {
    // Atlas coordinates, v growing downwards from the glyph's top row (as the image is stored).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // Pixels at the requested size: bitmap size and its top-left corner from the pen on the baseline, y up.
    float width = 0, height = 0, left = 0, top = 0;
    float advance = 0;
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;

    // The default fonts come from the Debian packages fonts-dejavu-core and fonts-wqy-microhei.
    GlyphAtlas();
    // For tests: these fonts in this order (nulls are skipped).
    explicit GlyphAtlas(std::vector<std::shared_ptr<Font>> fonts);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // `preferred` (null: none) is tried before the defaults. Sizes are clamped to 4..256 pixels.
    AtlasGlyph glyph(const Font* preferred, char32_t codepoint, int pixelSize);
    // Baseline to baseline, from the first font that exists (a box-sized guess without any).
    float lineHeight(const Font* preferred, int pixelSize) const;
    // From the baseline up to the top of the tallest glyphs.
    float ascent(const Font* preferred, int pixelSize) const;

    // The middle of a patch of full coverage, kept through restarts: untextured quads sample it, so they
    // draw as plain colour in the same draws as the text around them.
    float solidU() const { return solidU_; }
    float solidV() const { return solidV_; }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Rows [first, last) changed since the last markClean(); first == last when none did.
    int dirtyFirst() const { return dirtyFirst_; }
    int dirtyLast() const { return dirtyLast_; }
    void markClean();

private:
    struct Packer;
    const Font* pick(const Font* preferred, char32_t codepoint) const;
    const Font* primary(const Font* preferred) const;
    AtlasGlyph place(const Font* font, char32_t codepoint, int pixelSize);
    bool reserve(int width, int height, int& x, int& y);
    void restart();
    void blit(const std::uint8_t* coverage, int width, int height, int x, int y);

    std::vector<std::shared_ptr<Font>> fonts_;
    std::unique_ptr<Packer> packer_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::vector<std::uint8_t> pixels_;
    int dirtyFirst_ = 0;
    int dirtyLast_ = 0;
    float solidU_ = 0;
    float solidV_ = 0;
};

}  // namespace platform::desktop
