/*
 * Renders the scene from this object's camera into a depth map and publishes it to shaders as
 * global values. Enabling prepares the camera and the map; after a render the matrix, map and
 * strengths go out together, so they belong to the same picture.
 */
#include "level/ShadowCaster.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"

namespace Kivo {

// Scales by 0.5, then shifts by 0.5: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
const platform::Mat4 ShadowCaster::bias =
    platform::Mat4::trs({0.5f, 0.5f, 0.5f}, platform::Quat::identity(), {0.5f, 0.5f, 0.5f});

void ShadowCaster::onEnable() {
    // The replacement shader is set only when the camera is first found; later enables go straight
    // to the map.
    if (!cam) {
        cam = platform::Ref<platform::Camera>(getComponent<platform::Camera>());
        if (!cam) {
            platform::log::warning("ShadowCaster: no camera on " + object().name() + "; no shadows");
            return;
        }
        cam->setReplacementShader(shader);
    }
    // An existing map is kept while its width matches, so enabling again allocates nothing.
    if (!depthTarget || depthTarget->width() != MapWidth) {
        depthTarget =
            platform::RenderTarget::create(MapWidth, MapHeight, 16, platform::RenderTargetFormat::Depth);
        depthTarget->setWrap(platform::TextureWrap::Clamp);
        // Point filtering returns stored depths as they are; blending neighbours would invent
        // depths between two surfaces.
        depthTarget->setFilter(platform::TextureFilter::Point);
    }
    cam->setTargetTexture(depthTarget);
}

void ShadowCaster::onAfterRender(platform::Camera& camera) {
    if (!enabled()) return;
    // Read from right to left: world to camera, camera to clip space, clip space to texture
    // coordinates.
    platform::Shader::setGlobalMatrix("_ShadowMatrix",
                                      bias * camera.projectionMatrix() * camera.worldToCameraMatrix());
    platform::Shader::setGlobalTexture("_ShadowTex", depthTarget);
    platform::Shader::setGlobalFloat("_ShadowBias", shadowBias);
    // Half the strength is taken off 1: a strength of 0.5 gives 0.75, and full strength gives 0.5.
    platform::Shader::setGlobalFloat("_OneMinusShadowStrength", 1.0f - 0.5f * shadowStrength);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ShadowCaster, "ShadowCaster") {
    type.field("shadowBias", &Kivo::ShadowCaster::shadowBias);
    type.field("shadowStrength", &Kivo::ShadowCaster::shadowStrength);
    type.field("shader", &Kivo::ShadowCaster::shader);
}
