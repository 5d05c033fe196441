/*
 * Checks textures, render targets and sprites as plain objects, with no engine running. A
 * four-colour image with a different colour in each corner runs through most texture tests, so a
 * swapped row or column shows at once. Files go into a temporary folder, and a log capture counts
 * the messages. Bad input must give null, false or a default value together with a message, and
 * must not leave a half-made file or folder behind.
 */
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "tests/platform/render/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using test::TempFolder;

// 2x2: bottom row red, green; top row blue, white.
std::shared_ptr<Texture> corners() {
    // Pixels run along a row from the left, rows from the bottom up: (x, y) is at y * 2 + x, so
    // blue at index 2 is (0, 1).
    return Texture::fromPixels(
        2, 2, {Color32(255, 0, 0), Color32(0, 255, 0), Color32(0, 0, 255), Color32(255, 255, 255)});
}

TEST(Texture, PixelsStartAtTheBottomLeftAndClampTheirCoordinates) {
    auto t = corners();
    EXPECT_EQ(t->getPixel(0, 0), Color::red());
    EXPECT_EQ(t->getPixel(1, 1), Color::white());
    // Each coordinate is clamped by itself: -5 becomes 0 and 9 becomes 1, the top left corner.
    EXPECT_EQ(t->getPixel(-5, 9), Color::blue());
    EXPECT_EQ(t->pixels().back(), Color32(255, 255, 255));
}

TEST(Texture, SetPixelOutsideWarnsAndChangesNothing) {
    auto t = corners();
    const auto version = t->version();
    log::Capture capture;
    // The width is 2, so x = 2 is the first column outside. Writes are refused there, while reads
    // are clamped.
    t->setPixel(2, 0, Color32(1, 2, 3));
    EXPECT_EQ(capture.count(LogSeverity::Warning), 1);
    EXPECT_EQ(t->version(), version);
    t->setPixel(1, 0, Color32(1, 2, 3));
    EXPECT_EQ(t->getPixel32(1, 0), Color32(1, 2, 3));
    // The version rises with a real write, and the refused one above must leave it alone.
    EXPECT_GT(t->version(), version);
}

TEST(Texture, PngRoundTripKeepsRowOrder) {
    auto png = encodeTexturePng(*corners());
    ASSERT_FALSE(png.empty());
    auto back = decodeTexturePng(png, "corners");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 2);
    EXPECT_EQ(back->getPixel(0, 0), Color::red());
    // PNG stores the top row first and textures the bottom row, so both directions must flip. A
    // flip missing on one side alone would swap red and blue.
    EXPECT_EQ(back->getPixel(0, 1), Color::blue());
}

TEST(Texture, BadImagesLogAndGiveNull) {
    log::Capture capture;
    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5};
    EXPECT_EQ(decodeTexturePng(garbage, "garbage"), nullptr);
    EXPECT_EQ(decodeTexturePng({}, "empty"), nullptr);
    EXPECT_EQ(loadTexturePng("/nonexistent/none.png"), nullptr);
    // A 2x2 image needs four pixels and gets none. With the two undecodable buffers and the absent
    // file that makes four errors.
    EXPECT_EQ(Texture::fromPixels(2, 2, {}), nullptr);
    EXPECT_EQ(capture.count(LogSeverity::Error), 4);
}

TEST(Texture, WritingIntoAMissingFolderWarnsAndWritesNothing) {
    TempFolder dir;
    log::Capture capture;
    // The writer must not create "Preview" itself; it warns and returns false.
    EXPECT_FALSE(writeTexturePng(*corners(), dir.file("Preview/Level_001.png")));
    EXPECT_EQ(capture.count(LogSeverity::Warning, "folder"), 1);
    EXPECT_FALSE(fs::exists(dir.file("Preview")));
    ASSERT_TRUE(writeTexturePng(*corners(), dir.file("shot.png")));
    auto back = loadTexturePng(dir.file("shot.png"));
    ASSERT_NE(back, nullptr);
    // The texture takes its name from the file, without folder and extension.
    EXPECT_EQ(back->name(), "shot");
    EXPECT_EQ(back->getPixel(1, 0), Color::green());
}

TEST(RenderTarget, HasNoPixelsAndSaneSettings) {
    log::Capture capture;
    // A depth of 7 bits is not kept: the target ends up with 16.
    auto rt = RenderTarget::create(1024, 512, 7);
    EXPECT_EQ(rt->depthBits(), 16);
    EXPECT_EQ(rt->wrap(), TextureWrap::Clamp);
    EXPECT_FALSE(rt->isReadable());
    // With no readable pixels the getter answers with clear. Creation and this read together may
    // log two warnings.
    EXPECT_EQ(rt->getPixel(0, 0), Color::clear());
    EXPECT_EQ(capture.count(LogSeverity::Warning), 2);
}

TEST(Sprite, SideFileSetsPivotAndBorder) {
    TempFolder dir;
    ASSERT_TRUE(writeTexturePng(*Texture::create(64, 32, Color32(9, 9, 9)), dir.file("panel.png")));
    std::ofstream(dir.file("panel.png.json"))
        << R"({"pivot": [0, 1], "border": [4, 4, 4, 4], "pixelsPerUnit": 32})";
    auto sprite = loadSpritePng(dir.file("panel.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "panel");
    EXPECT_EQ(sprite->pivot(), Vec2(0, 1));
    EXPECT_EQ(sprite->border(), Vec4(4, 4, 4, 4));
    // 64 x 32 pixels at 32 per unit give 2 x 1 units.
    EXPECT_EQ(sprite->size(), Vec2(2, 1));
    // The pivot is the origin and sits at the top left, so the centre is (0.5 - 0) * 2 = 1 to the
    // right and (0.5 - 1) * 1 = -0.5 down.
    EXPECT_EQ(sprite->bounds().center, Vec3(1, -0.5f, 0));
}

TEST(Sprite, ABadSideFileKeepsTheDefaults) {
    TempFolder dir;
    ASSERT_TRUE(writeTexturePng(*Texture::create(8, 8), dir.file("icon.png")));
    // Valid JSON with two unusable values. Each falls back to its default with its own warning,
    // and the sprite still loads.
    std::ofstream(dir.file("icon.png.json")) << R"({"pivot": "middle", "pixelsPerUnit": -1})";
    log::Capture capture;
    auto sprite = loadSpritePng(dir.file("icon.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->pixelsPerUnit(), Sprite::kDefaultPixelsPerUnit);
    EXPECT_EQ(capture.count(LogSeverity::Warning), 2);
}

TEST(Sprite, RectIsClippedToTheTexture) {
    // The rect would reach from 8 to 24 on both axes, but the texture ends at 16, so 8 x 8 is
    // left.
    auto sprite = Sprite::create(Texture::create(16, 16), Rect(8, 8, 16, 16));
    EXPECT_EQ(sprite->rect(), Rect(8, 8, 8, 8));
    log::Capture capture;
    EXPECT_EQ(Sprite::fromTexture(nullptr), nullptr);
    EXPECT_EQ(capture.count(LogSeverity::Error), 1);
}

}  // namespace
}  // namespace platform
