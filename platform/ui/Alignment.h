#pragma once
// Where content sits inside a rectangle: a text's lines, a layout group's children.

#include "platform/math/Vec2.h"
#include "platform/render/TextAnchor.h"

namespace platform::ui {

// x: 0 left, 0.5 centre, 1 right; y: 0 top, 0.5 middle, 1 bottom (layouts run from the top).
constexpr Vec2 alignmentFromTopLeft(TextAnchor anchor) {
    int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace platform::ui
