/*
 * Turns a font, a character and a pixel size into a place in one coverage image, rasterising a
 * combination when it is first asked for and answering from a map afterwards. glyph() builds the
 * key and picks the font, place() makes the bitmap, reserve() finds room with stb_rect_pack, and
 * blit() copies the pixels and widens the dirty row range. When no room is left, restart() resets
 * map, packer and image together, since all three describe the same contents.
 */
#include "platform/backend/desktop/GlyphAtlas.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Font.h"

namespace platform::desktop {
namespace {

constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Empty pixels kept to the right of and below each glyph, so bilinear sampling at its edge does
// not pick up a neighbour.
constexpr int kPadding = 1;
// Wide enough that bilinear sampling at its middle reads nothing else.
constexpr int kSolidSize = 4;

// The order is the fallback order: pick() takes the first font that has the character. A font that
// fails to load is left out, so the list can be empty.
std::vector<std::shared_ptr<Font>> defaultFonts() {
    std::vector<std::shared_ptr<Font>> fonts;
    for (const char* path : {kLatinFont, kCjkFont}) {
        // loadFont logs what went wrong; say what it costs.
        if (auto font = loadFont(path)) {
            fonts.push_back(std::move(font));
        } else {
            log::warning("Text falls back to boxes for characters only \"" + std::string(path) +
                         "\" would have");
        }
    }
    return fonts;
}

// Asked only when no font has the character, so that a blank does not draw as a box. 0x00A0 is the
// no-break space and 0x3000 the ideographic space.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000;
}

}  // namespace

struct GlyphAtlas::Packer {
    // The context keeps pointers into nodes, so that vector must not be resized after
    // stbrp_init_target. One node per pixel of width lets stb pack without rounding widths up.
    stbrp_context context{};
    std::vector<stbrp_node> nodes = std::vector<stbrp_node>(kSize);
    // Preferred fonts seen so far; their index is part of a glyph's key.
    std::vector<const Font*> preferred{nullptr};
};

GlyphAtlas::GlyphAtlas() : GlyphAtlas(defaultFonts()) {}

GlyphAtlas::GlyphAtlas(std::vector<std::shared_ptr<Font>> fonts)
    : packer_(std::make_unique<Packer>()), pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
    for (auto& f : fonts) {
        if (f) fonts_.push_back(std::move(f));
    }
    restart();
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::restart() {
    stbrp_init_target(&packer_->context, kSize, kSize, packer_->nodes.data(),
                      static_cast<int>(packer_->nodes.size()));
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    int x = 0;
    int y = 0;
    // Reserved first, while the image is empty, so it fits and lands in the same place after each
    // restart. At x = 0 its middle is (0 + 2) / 1024.
    reserve(kSolidSize, kSolidSize, x, y);
    const std::vector<std::uint8_t> solid(kSolidSize * kSolidSize, 255);
    blit(solid.data(), kSolidSize, kSolidSize, x, y);
    solidU_ = (static_cast<float>(x) + kSolidSize * 0.5f) / kSize;
    solidV_ = (static_cast<float>(y) + kSolidSize * 0.5f) / kSize;
    // The cleared pixels must be uploaded too, or old glyphs would stay in the GPU's copy.
    dirtyFirst_ = 0;
    dirtyLast_ = kSize;
}

void GlyphAtlas::markClean() {
    dirtyFirst_ = dirtyLast_ = 0;
}

const Font* GlyphAtlas::primary(const Font* preferred) const {
    if (preferred) return preferred;
    return fonts_.empty() ? nullptr : fonts_.front().get();
}

// Null means no font has the character; place() then makes a blank or a box.
const Font* GlyphAtlas::pick(const Font* preferred, char32_t codepoint) const {
    if (preferred && preferred->hasGlyph(codepoint)) return preferred;
    for (const auto& f : fonts_) {
        if (f->hasGlyph(codepoint)) return f.get();
    }
    return nullptr;
}

float GlyphAtlas::lineHeight(const Font* preferred, int pixelSize) const {
    const Font* f = primary(preferred);
    // Without any font, a 20 pixel size gives a 24 pixel line, and so an ascent of 19.2.
    return f ? f->lineHeight(static_cast<float>(pixelSize)) : static_cast<float>(pixelSize) * 1.2f;
}

float GlyphAtlas::ascent(const Font* preferred, int pixelSize) const {
    // The fonts report no ascent of their own here; four fifths of the line is where caps reach in both.
    return lineHeight(preferred, pixelSize) * 0.8f;
}

AtlasGlyph GlyphAtlas::glyph(const Font* preferred, char32_t codepoint, int pixelSize) {
    // Clamped before the key is built, so sizes 256 and 300 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& seen = packer_->preferred;
    auto slot = std::find(seen.begin(), seen.end(), preferred);
    if (slot == seen.end()) slot = seen.insert(seen.end(), preferred);
    const auto id = static_cast<std::uint64_t>(slot - seen.begin());
    // The character takes the low 24 bits, the size starts at bit 24 and the preferred font's
    // index at bit 40. "A" (0x41) at 16 pixels with no preferred font gives 0x10000041.
    const std::uint64_t key = id << 40 | static_cast<std::uint64_t>(pixelSize) << 24 | (codepoint & 0xFFFFFF);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const Font* font = pick(preferred, codepoint);
    const AtlasGlyph placed = place(font, codepoint, pixelSize);
    // Stored only after place() returns, because place() may restart the atlas and empty this map.
    glyphs_[key] = placed;
    return placed;
}

// Asks for the bitmap plus padding, so a 10 by 12 glyph takes 11 by 13. On failure x and y are
// left alone.
bool GlyphAtlas::reserve(int width, int height, int& x, int& y) {
    stbrp_rect rect{};
    rect.w = width + kPadding;
    rect.h = height + kPadding;
    stbrp_pack_rects(&packer_->context, &rect, 1);
    if (!rect.was_packed) return false;
    x = rect.x;
    y = rect.y;
    return true;
}

void GlyphAtlas::blit(const std::uint8_t* coverage, int width, int height, int x, int y) {
    for (int row = 0; row < height; ++row) {
        std::copy_n(coverage + static_cast<std::ptrdiff_t>(row) * width, width,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * kSize + x);
    }
    // An empty range must not take part in the minimum: after markClean() both ends are 0 and the
    // range would stretch up to row 0. A first glyph on rows 100 to 112 gives 100 and 112, and
    // another on 40 to 50 then widens it to 40 and 112.
    dirtyFirst_ = dirtyFirst_ == dirtyLast_ ? y : std::min(dirtyFirst_, y);
    dirtyLast_ = std::max(dirtyLast_, y + height);
}

AtlasGlyph GlyphAtlas::place(const Font* font, char32_t codepoint, int pixelSize) {
    const auto size = static_cast<float>(pixelSize);
    GlyphBitmap bitmap;
    if (font) {
        bitmap = font->rasterize(codepoint, size);
    } else if (isSpace(codepoint)) {
        bitmap.advance = size * 0.3f;
    } else if (codepoint >= 0x20) {
        // No font has it: a hollow box the size of a capital.
        bitmap.width = std::max(3, static_cast<int>(std::lround(size * 0.55f)));
        // At 20 pixels the box is 11 wide and 14 high, starts 2 right of the pen, advances 15 and
        // has a 1 pixel edge. Its top equals its height, so it stands on the baseline.
        bitmap.height = std::max(3, static_cast<int>(std::lround(size * 0.7f)));
        bitmap.left = static_cast<int>(std::lround(size * 0.08f));
        bitmap.top = bitmap.height;
        bitmap.advance = static_cast<float>(bitmap.width) + size * 0.2f;
        const int edge = std::max(1, pixelSize / 14);
        bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const bool border =
                    x < edge || y < edge || x >= bitmap.width - edge || y >= bitmap.height - edge;
                if (border) bitmap.coverage[static_cast<std::size_t>(y * bitmap.width + x)] = 255;
            }
        }
    }
    AtlasGlyph g;
    g.advance = bitmap.advance;
    // Blanks keep their advance but take no room in the image.
    if (bitmap.width <= 0 || bitmap.height <= 0) return g;
    int x = 0;
    int y = 0;
    if (!reserve(bitmap.width, bitmap.height, x, y)) {
        log::info("Glyph atlas full; starting it afresh");
        restart();
        // Fails again only when the bitmap does not fit beside the solid patch in an otherwise
        // empty image; the glyph then has an advance but no picture.
        if (!reserve(bitmap.width, bitmap.height, x, y)) return g;
    }
    blit(bitmap.coverage.data(), bitmap.width, bitmap.height, x, y);
    const auto k = static_cast<float>(kSize);
    g.u0 = static_cast<float>(x) / k;
    g.v0 = static_cast<float>(y) / k;
    g.u1 = static_cast<float>(x + bitmap.width) / k;
    g.v1 = static_cast<float>(y + bitmap.height) / k;
    g.width = static_cast<float>(bitmap.width);
    g.height = static_cast<float>(bitmap.height);
    g.left = static_cast<float>(bitmap.left);
    g.top = static_cast<float>(bitmap.top);
    return g;
}

}  // namespace platform::desktop
