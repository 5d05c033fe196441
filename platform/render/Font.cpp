/*
 * Loads font files into memory, answers metric and glyph queries through stb_truetype, and decodes
 * the UTF-8 that measure() walks. loadFont fills a Face, whose info refers to the bytes stored
 * beside it, and hands it to a Font that owns it from then on. The scale is worked out from the
 * pixel height on each call, so one Font serves different sizes. A static initialiser at the end
 * registers the ".ttf" loader and the built-in font with Resources.
 */
#include "platform/render/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <filesystem>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/FileBytes.h"

namespace platform {

struct Font::Face {
    std::vector<std::uint8_t> data;  // stb_truetype reads from it for the font's whole life
    stbtt_fontinfo info{};
};

namespace {

constexpr const char* kBuiltinPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

Font::Font(std::string name, std::unique_ptr<Face> face) : name_(std::move(name)), face_(std::move(face)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::builtin() {
    // Loaded once and kept; a missing package is reported once, not per label.
    static const std::shared_ptr<Font> font = [] {
        auto f = loadFont(kBuiltinPath);
        // loadFont names a font after its file stem; this puts the name it is registered under in
        // its place. A failed load is kept as null and not tried again.
        if (f) f->name_ = "Builtin/UIFont";
        return f;
    }();
    return font;
}

bool Font::hasGlyph(char32_t codepoint) const {
    // Glyph index 0 is TrueType's "missing glyph", so it counts as absent.
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)) != 0;
}

float Font::lineHeight(float pixelHeight) const {
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    // Descent is negative below the baseline, so subtracting it adds height. Ascent 800, descent
    // -200 and gap 100 at 20 pixels: the scale is 20 / 1000, the result 1100 * 0.02 = 22.
    return static_cast<float>(ascent - descent + gap) * stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
}

float Font::measure(std::string_view utf8, float pixelHeight) const {
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
    float widest = 0.0f;
    float line = 0.0f;
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            continue;
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(c), &advance, &bearing);
        // Advances are simply summed, without kerning. A character the font lacks adds the advance
        // of the missing glyph.
        line += static_cast<float>(advance) * scale;
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(widest, line);
}

GlyphBitmap Font::rasterize(char32_t codepoint, float pixelHeight) const {
    GlyphBitmap glyph;
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(codepoint), &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale;
    // The advance is set before this return, so the pen still moves past a missing glyph.
    if (!hasGlyph(codepoint)) return glyph;
    int xoff = 0;
    int yoff = 0;
    unsigned char* bits = stbtt_GetCodepointBitmap(&face_->info, scale, scale, static_cast<int>(codepoint),
                                                   &glyph.width, &glyph.height, &xoff, &yoff);
    if (!bits) {
        glyph.width = glyph.height = 0;
        return glyph;
    }
    glyph.left = xoff;
    // stb_truetype measures y downwards: an offset of -12 becomes a top of 12 above the baseline.
    glyph.top = -yoff;
    glyph.coverage.assign(bits, bits + static_cast<std::size_t>(glyph.width) * glyph.height);
    stbtt_FreeBitmap(bits, nullptr);
    return glyph;
}

std::shared_ptr<Font> loadFont(const std::string& filePath) {
    auto bytes = readFileBytes(filePath);
    if (!bytes) {
        log::error("Cannot open font \"" + filePath + "\"");
        return nullptr;
    }
    auto face = std::make_unique<Font::Face>();
    // The bytes must be in the Face before stbtt_InitFont, since info keeps a pointer to them.
    // Moving the unique_ptr later leaves them where they are.
    face->data = std::move(*bytes);
    // Enough bytes for the table directory, or stb_truetype would read past the end.
    const int offset = face->data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        log::error("Cannot read font \"" + filePath + "\"");
        return nullptr;
    }
    return std::make_shared<Font>(std::filesystem::path(filePath).stem().string(), std::move(face));
}

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // a lead that UTF-8 does not use.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits, 0x0F for length 3. E5 85 B3 gives 5, then 5,
        // then 0x33, which combine to U+5173.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the two-byte minimum of 0x80, and is refused as overlong.
        ok = ok && c >= kMinimum[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        out.push_back(ok ? c : kReplacement);
        // After a bad sequence only one byte is skipped, so good text behind it survives: E5 41 42
        // gives U+FFFD, "A", "B".
        i += ok ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

namespace {

// The constant exists so that its initialiser runs during static initialisation; its value carries
// nothing.
const bool kRegistered = [] {
    Resources::registerKind<Font>("font", ".ttf",
                                  [](const ResourceFile& file) { return loadFont(file.file.string()); });
    Resources::registerBuiltin<Font>("Builtin/UIFont", [] { return Font::builtin(); });
    return true;
}();

}  // namespace

}  // namespace platform
