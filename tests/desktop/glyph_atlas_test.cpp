/*
 * Checks the atlas that packs rasterized glyphs into one square image: which font a character is
 * drawn from, that a repeated request draws nothing, and what a full atlas does. A test asks
 * glyph() for a character and reads the result back from pixels() through the glyph's u0 and v0.
 * Those coordinates only fit the pixels as they stood when the glyph was returned, so a restart
 * calls for asking again. The restart itself is recognised by its log line.
 */
#include <gtest/gtest.h>

#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/log/Log.h"
#include "platform/render/Font.h"

namespace platform::desktop {
namespace {

constexpr const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// How many atlas pixels a glyph covers.
int inked(const GlyphAtlas& atlas, const AtlasGlyph& g) {
    // u0 and v0 are shares of the atlas side, so kSize turns them into a pixel corner, while width
    // and height are pixels already.
    const int x0 = static_cast<int>(g.u0 * GlyphAtlas::kSize),
              y0 = static_cast<int>(g.v0 * GlyphAtlas::kSize);
    int n = 0;
    for (int y = y0; y < y0 + static_cast<int>(g.height); ++y) {
        // Rows lie one after another, kSize bytes each. Any coverage above zero counts as one, so
        // the faint pixels of a smoothed edge are included.
        for (int x = x0; x < x0 + static_cast<int>(g.width); ++x)
            n += atlas.pixels()[static_cast<std::size_t>(y * GlyphAtlas::kSize + x)] > 0;
    }
    return n;
}

TEST(GlyphAtlas, CjkFallsBackToTheSecondFontAndLatinComesFromTheFirst) {
    auto latin = loadFont(kLatin);
    auto cjk = loadFont(kCjk);
    ASSERT_TRUE(latin && cjk);
    // If the first font had this character, the fallback would never be taken.
    ASSERT_FALSE(latin->hasGlyph(U'关'));
    GlyphAtlas atlas({latin, cjk});
    const AtlasGlyph guan = atlas.glyph(nullptr, U'关', 32);
    EXPECT_GT(inked(atlas, guan), 20);
    // The advance shows which font supplied the glyph, since it must equal what that font gives at
    // the same size.
    EXPECT_NEAR(guan.advance, cjk->rasterize(U'关', 32).advance, 1e-3f);
    EXPECT_NEAR(atlas.glyph(nullptr, U'M', 32).advance, latin->rasterize(U'M', 32).advance, 1e-3f);
}

TEST(GlyphAtlas, ACharacterNoFontHasIsAHollowBoxAndSpacesStayEmpty) {
    GlyphAtlas none(std::vector<std::shared_ptr<Font>>{});  // as when neither font package is installed
    const AtlasGlyph box = none.glyph(nullptr, U'A', 28);
    ASSERT_GT(box.width, 4.0f);
    ASSERT_GT(box.height, 4.0f);
    // A one-pixel outline of a 14 by 20 box would ink 64 of its 280 pixels, well under half, where
    // a filled box would ink them all.
    const int area = static_cast<int>(box.width * box.height);
    EXPECT_GT(inked(none, box), 0);
    EXPECT_LT(inked(none, box), area / 2);  // hollow
    const AtlasGlyph space = none.glyph(nullptr, U' ', 28);
    EXPECT_EQ(space.width, 0.0f);
    EXPECT_GT(space.advance, 0.0f);
    EXPECT_GT(none.lineHeight(nullptr, 28), 28.0f);

    GlyphAtlas latinOnly({loadFont(kLatin)});
    EXPECT_GT(inked(latinOnly, latinOnly.glyph(nullptr, 0xE123, 28)), 0);  // a private-use point: boxed too
}

TEST(GlyphAtlas, GlyphsAreMadeOnceAndAFullAtlasStartsAfresh) {
    GlyphAtlas atlas({loadFont(kCjk)});
    const AtlasGlyph first = atlas.glyph(nullptr, U'卡', 64);
    // Empties the dirty range, so the check below sees only what the second request draws.
    atlas.markClean();
    const AtlasGlyph again = atlas.glyph(nullptr, U'卡', 64);
    EXPECT_EQ(again.u0, first.u0);
    EXPECT_EQ(atlas.dirtyFirst(), atlas.dirtyLast());  // nothing new was drawn
    log::Capture capture;
    // Every character is new and large, so each needs fresh room. The bound of 2000 ends the loop
    // if the message never comes.
    for (char32_t c = 0x4E00; !capture.contains("Glyph atlas full") && c < 0x4E00 + 2000; ++c)
        atlas.glyph(nullptr, c, 256);
    EXPECT_TRUE(capture.contains("Glyph atlas full"));
    EXPECT_EQ(atlas.dirtyFirst(), 0);  // all of it goes up again
    EXPECT_EQ(atlas.dirtyLast(), GlyphAtlas::kSize);
    const AtlasGlyph after = atlas.glyph(nullptr, U'卡', 64);
    EXPECT_GT(after.width, 0.0f);  // drawn anew
}

TEST(GlyphAtlas, TheSolidPatchIsFullCoverageWhereverBilinearSamplingReadsAndOutlivesARestart) {
    GlyphAtlas atlas({loadFont(kCjk)});
    auto solidAround = [&atlas] {
        // The solid point is the corner shared by four pixels, so offsets -1 and 0 visit each
        // pixel that bilinear sampling blends there. One below 255 would make solid fills
        // translucent.
        const int x = static_cast<int>(atlas.solidU() * GlyphAtlas::kSize);
        const int y = static_cast<int>(atlas.solidV() * GlyphAtlas::kSize);
        int covered = 0;
        for (int dy = -1; dy <= 0; ++dy) {
            for (int dx = -1; dx <= 0; ++dx)
                covered +=
                    atlas.pixels()[static_cast<std::size_t>((y + dy) * GlyphAtlas::kSize + x + dx)] == 255;
        }
        return covered;
    };
    EXPECT_EQ(solidAround(), 4);
    log::Capture capture;
    for (char32_t c = 0x4E00; !capture.contains("Glyph atlas full") && c < 0x4E00 + 2000; ++c)
        atlas.glyph(nullptr, c, 256);
    ASSERT_TRUE(capture.contains("Glyph atlas full"));
    EXPECT_EQ(solidAround(), 4);
}

}  // namespace
}  // namespace platform::desktop
