/*
 * Gives a sprite renderer its world bounds, by carrying the sprite's flat local box through the
 * object's matrix, and registers the fields that content can set.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/assets/FieldCodec.h"

namespace platform {

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return Renderer::bounds();
    const Bounds local = sprite_->bounds();
    const Mat4& toWorld = transform().localToWorldMatrix();
    // Starts as a point at the sprite's own centre, so the world origin is not drawn into the box.
    Bounds world(toWorld.multiplyPoint3x4(local.center), Vec3::zero());
    for (int corner = 0; corner < 4; ++corner) {
        // The two low bits choose the signs: corner 0 is (-1, -1), corner 3 is (1, 1).
        const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, 0.0f);
        world.encapsulate(toWorld.multiplyPoint3x4(local.center + Vec3::scale(local.extents, sign)));
    }
    return world;
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& type) {
    type.inherits<Renderer>();
    type.field("sprite", &SpriteRenderer::sprite_);
    type.field("color", &SpriteRenderer::color);
    type.field("flipX", &SpriteRenderer::flipX);
    type.field("flipY", &SpriteRenderer::flipY);
}

MEADOWRAID_TYPE(SpriteRenderer, "SpriteRenderer") {
    SpriteRenderer::describe(type);
}

}  // namespace platform
