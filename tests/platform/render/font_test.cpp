/*
 * Covers text from bytes to layout: UTF-8 decoding, the built-in font's glyphs and widths, a font
 * file that fails to load, and the size and anchoring of a TextMesh. Sizes are mostly compared
 * with each other, so the tests do not depend on the font's exact metrics.
 */
#include "platform/render/Font.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

TEST(Utf8, DecodesAndReplacesMalformedSequences) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // Each byte that cannot be used becomes its own U+FFFD, and decoding resumes at the next byte.
    // The literal with FF is split because a hex escape would otherwise take in the b that
    // follows.
    const Case cases[] = {
        {"Lv 1", U"Lv 1"},
        {"\xE5\x85\xB3\xE5\x8D\xA1", U"关卡"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xE5\x85", U"\uFFFD\uFFFD"},            // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
}

TEST(Font, TheBuiltinFontCarriesLatinAndCjk) {
    auto font = Font::builtin();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->hasGlyph(U'A'));
    EXPECT_TRUE(font->hasGlyph(U'关'));
    EXPECT_GT(font->measure("AA", 20.0f), font->measure("A", 20.0f));
    // The width of several lines is that of the widest one, so the short second line adds nothing.
    EXPECT_FLOAT_EQ(font->measure("AB\nA", 20.0f), font->measure("AB", 20.0f));
    const GlyphBitmap glyph = font->rasterize(U'卡', 32.0f);
    EXPECT_GT(glyph.width, 0);
    // Coverage is packed, one entry per pixel with no padding between rows. A space has no pixels
    // and gives an empty array.
    EXPECT_EQ(glyph.coverage.size(), static_cast<std::size_t>(glyph.width * glyph.height));
    EXPECT_TRUE(font->rasterize(U' ', 32.0f).coverage.empty());
}

TEST(Font, BadFilesLogAndGiveNull) {
    log::Capture capture;
    EXPECT_EQ(loadFont("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(capture.count(LogSeverity::Error), 1);
}

class TextMeshTest : public test::EngineTest {};

TEST_F(TextMeshTest, SizeScalesWithCharacterSizeAndAnchorPlacesIt) {
    auto* label = Object::create("Floating")->addComponent<TextMesh>();
    label->setText("+5");
    const Vec2 size = label->localSize();
    EXPECT_GT(size.x, 0.0f);
    label->characterSize = 2.0f;
    EXPECT_FLOAT_EQ(label->localSize().x, size.x * 2.0f);
    EXPECT_EQ(label->bounds().center, Vec3::zero());
    // The default anchor centres the text on the origin. Anchoring by the lower left corner puts
    // the whole text up and to the right of it, so both coordinates turn positive.
    label->anchor = TextAnchor::LowerLeft;
    EXPECT_GT(label->bounds().center.x, 0.0f);
    EXPECT_GT(label->bounds().center.y, 0.0f);
}

}  // namespace
}  // namespace platform
