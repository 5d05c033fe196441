#pragma once
// A texture drawn as it is into the rectangle (a preview camera's render target), tinted by the colour.
// The uv rectangle picks the part of the texture shown. Without a texture it is a plain rectangle.

#include <memory>

#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

namespace platform {
class Texture;
}

namespace platform::ui {

namespace detail {
struct UiTypes;
}

class RawImage final : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect uv) { uvRect_ = uv; }

private:
    friend struct detail::UiTypes;

    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace platform::ui
