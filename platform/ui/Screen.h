#pragma once
// The output's size in pixels. Headless it is whatever was set (1080 x 1920 portrait, the reference
// screen the content is laid out for, until then); the desktop back-end sets it from the window. Each
// engine starts at the default.

#include "platform/math/Vec2.h"

namespace platform {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // Sizes below 1 are refused with a warning. Screen-space canvases follow at the next UI step.
    static void setSize(int width, int height);
};

}  // namespace platform
