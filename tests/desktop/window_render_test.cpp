#include <gtest/gtest.h>

#include "tests/desktop/WindowFixture.h"

namespace platform::desktop::test {
namespace {

class WindowRender : public WindowTest {};

TEST_F(WindowRender, ClearsToTheBackgroundAndDrawsAnUnlitSquare) {
    camera(Color(0.2f, 0.4f, 0.6f));
    square(colored("unlit", Color(0.0f, 1.0f, 0.0f)));
    auto image = frame();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), kWidth);
    EXPECT_TRUE(near(pixel(*image, 0.5f, 0.5f), Color32(0, 255, 0)));
    EXPECT_TRUE(near(pixel(*image, 0.02f, 0.02f), Color32(51, 102, 153)));
}

}  // namespace
}  // namespace platform::desktop::test
