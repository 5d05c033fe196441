// Every JSON text the engine reads from outside refuses nesting past the depth limit with a log line and
// a safe default, instead of letting a recursive walk of the values run off the stack.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/json/JsonDepth.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/render/RenderFiles.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tests/platform/render/TempFolder.h"

namespace platform {
namespace {

struct Plain {
    int a = 7;
};
MEADOWRAID_RECORD(Plain, a)

std::string nested(int levels) {
    // The object around the lists is a level too, so nested(n) is n + 1 deep.
    return "{\"a\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

TEST(JsonDepth, FindsTheFirstBracketPastTheLimitOutsideStrings) {
    struct Case {
        std::string text;
        std::size_t at;
    };
    // The answer counts characters from 1, which leaves 0 for a text that is not too deep. With a
    // limit of 3 the fourth bracket of '[[[[]]]]' gives 4, and in the last case objects count as
    // well as lists. Brackets in a string are skipped, even after an escaped quote.
    const Case cases[] = {
        {"[[[]]]", 0},
        {"[[[[]]]]", 4},
        {"[\"[[[[\"]", 0},
        {"[\"\\\"[[[[\"]", 0},
        {"{\"a\":[{\"b\":[]}]}", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(jsonTooDeepAt(c.text, 3), c.at) << c.text;
    // Object and lists together reach the limit exactly, which is allowed; one list more is
    // refused.
    EXPECT_EQ(jsonTooDeepAt(nested(kJsonMaxDepth - 1)), 0u);
    EXPECT_NE(jsonTooDeepAt(nested(kJsonMaxDepth)), 0u);
}

TEST(JsonDepth, ARecordNestedTooDeepFailsTheRead) {
    std::string reason;
    EXPECT_FALSE(fromJsonText<Plain>(nested(100000), &reason));
    EXPECT_NE(reason.find("nested deeper than 256 levels"), std::string::npos) << reason;
}

TEST(JsonDepth, RenderFilesNestedTooDeepAreOneErrorAndKeepDefaults) {
    test::TempFolder dir;
    std::ofstream(dir.file("Deep.mat.json")) << nested(100000);
    log::Capture capture;
    EXPECT_FALSE(readContentFile(dir.file("Deep.mat.json"), "Materials/Deep.mat.json"));
    EXPECT_EQ(capture.count(LogSeverity::Error, "Materials/Deep.mat.json: $: nested deeper than 256 levels"), 1);

    ASSERT_TRUE(writeTexturePng(*Texture::create(8, 8), dir.file("icon.png")));
    // The settings beside the picture are refused with a warning, yet the sprite still loads and
    // keeps its default pivot in the middle.
    std::ofstream(dir.file("icon.png.json")) << nested(100000);
    auto sprite = loadSpritePng(dir.file("icon.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(capture.count(LogSeverity::Warning, "are not a JSON object; defaults kept"), 1);
}

}  // namespace
}  // namespace platform
