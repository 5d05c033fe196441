/*
 * Sets a ground piece's texture tiling once, at start, from its world scale, and lets callers
 * recolour it; both write through renderer->material(). Scaling the piece later does not update
 * the tiling.
 */
#include "level/GroundTile.h"

#include "core/ConfigAssets.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Kivo {

void GroundTile::onStart() {
    if (!renderer) return;
    const std::shared_ptr<platform::Material> material = renderer->sharedMaterial();
    if (!material || !material->mainTexture()) return;
    const float size = groundSize ? groundSize->Value : 0.0f;
    const platform::Vec3 scale = transform().lossyScale();
    // A world scale of 10 by 4 and a ground size of 0.5 give a texture scale of 5 by 2; without a
    // groundSize asset both are 0.
    renderer->material()->setMainTextureScale({scale.x * size, scale.z * size});
}

void GroundTile::SetColor(platform::Color color) {
    if (!renderer) return;
    if (const std::shared_ptr<platform::Material> material = renderer->material()) material->setColor(color);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GroundTile, "GroundTile") {
    type.field("renderer", &Kivo::GroundTile::renderer);
    type.field("groundSize", &Kivo::GroundTile::groundSize);
    type.field("editorUsingTexture", &Kivo::GroundTile::editorUsingTexture);
}
