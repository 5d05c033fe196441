/*
 * Scrolls the main texture of the sky's material along x in proportion to frame time, and does
 * nothing while the renderer or its material is absent.
 */
#include "core/StarrySky.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/time/Time.h"

namespace Kivo {

void StarrySky::onFrame() {
    platform::Renderer* sky = skyRenderer.get();
    const auto material = sky ? sky->material() : nullptr;
    if (!material) return;
    platform::Vec2 offset = material->mainTextureOffset();
    // A 0.02 s frame adds 0.0002, so the offset grows by 1 in 100 seconds.
    offset.x += platform::Time::smoothedFrameTime() * kDriftPerSecond;
    material->setMainTextureOffset(offset);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::StarrySky, "StarrySky") {
    type.field("skyRenderer", &Kivo::StarrySky::skyRenderer);
}
