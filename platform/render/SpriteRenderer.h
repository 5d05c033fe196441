#pragma once
// A sprite drawn flat in the object's x-y plane, tinted by a colour. Without a sprite it draws nothing.

#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace platform {

template <class T>
class TypeBuilder;

class SpriteRenderer final : public Renderer {
public:
    // The fields content sets (the component registry reads them).
    static void describe(TypeBuilder<SpriteRenderer>& type);

    RenderKind kind() const override { return RenderKind::Sprite; }

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace platform
