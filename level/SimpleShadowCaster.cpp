/*
 * Gives shaders a shadow image drawn by this object's camera, with its matrix and strength as
 * global values. The map is static, so casters enabled later reuse it and point their cameras at
 * the same target. The globals hold one set of values, so the caster that rendered last decides
 * them.
 */
#include "level/SimpleShadowCaster.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"

namespace Kivo {

// Halves and shifts by a half: a clip coordinate of -0.5 lands at 0.25 in the texture.
const platform::Mat4 SimpleShadowCaster::bias =
    platform::Mat4::trs({0.5f, 0.5f, 0.5f}, platform::Quat::identity(), {0.5f, 0.5f, 0.5f});

void SimpleShadowCaster::onEnable() {
    if (!cam) {
        cam = platform::Ref<platform::Camera>(getComponent<platform::Camera>());
        // Without a camera nothing else is set up, and the next enable tries again.
        if (!cam) {
            platform::log::warning("SimpleShadowCaster: no camera on " + object().name() + "; no shadows");
            return;
        }
        cam->setReplacementShader(shader);
    }
    // Only the first caster finds the map absent and creates it; a matching width keeps it for the
    // rest.
    if (!depthTarget || depthTarget->width() != MapWidth) {
        depthTarget =
            platform::RenderTarget::create(MapWidth, MapHeight, 0, platform::RenderTargetFormat::ARGB8);
        depthTarget->setWrap(platform::TextureWrap::Clamp);
        depthTarget->setFilter(platform::TextureFilter::Bilinear);
    }
    cam->setTargetTexture(depthTarget);
}

void SimpleShadowCaster::onAfterRender(platform::Camera& camera) {
    // A disabled caster leaves the globals as they were last set.
    if (!enabled()) return;
    platform::Shader::setGlobalMatrix("_ShadowMatrix",
                                      bias * camera.projectionMatrix() * camera.worldToCameraMatrix());
    platform::Shader::setGlobalTexture("_ShadowTex", depthTarget);
    // The editor value is halved: the default 0.5 reaches the shader as 0.25, and 1 as 0.5.
    platform::Shader::setGlobalFloat("_ShadowStrength", 0.5f * shadowStrength);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SimpleShadowCaster, "SimpleShadowCaster") {
    type.field("shadowStrength", &Kivo::SimpleShadowCaster::shadowStrength);
    type.field("shader", &Kivo::SimpleShadowCaster::shader);
}
