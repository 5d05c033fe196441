/*
 * Drives a ripple material from one shared strength value. The static DoEffect reaches the
 * component through Instance, resets the strength and sets the centre; onFrame passes the strength
 * on and shrinks it, and the image pass draws the camera's picture through the material.
 */
#include "level/ShockWave.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Material.h"

namespace Kivo {
namespace {

constexpr std::string_view kAmount = "_Amount";
constexpr std::string_view kCenterX = "_CenterX";
constexpr std::string_view kCenterY = "_CenterY";

}  // namespace

void ShockWave::DoEffect(platform::Vec3 position) {
    ShockWave* wave = Instance.get();
    if (!wave) return;
    wave->Amount = wave->MaxAmount;
    if (!wave->RippleMaterial) return;
    wave->RippleMaterial->setFloat(kCenterX, position.x);
    wave->RippleMaterial->setFloat(kCenterY, position.y);
}

void ShockWave::onCreate() {
    // The component created last becomes the one DoEffect reaches.
    Instance = platform::Ref<ShockWave>(this);
}

void ShockWave::onFrame() {
    // The strength is sent before it decays, so the first frame shows it in full: with the
    // defaults 50, then 45, then 40.5.
    if (RippleMaterial) RippleMaterial->setFloat(kAmount, Amount);
    Amount *= Friction;
}

void ShockWave::onImagePass(platform::RenderTarget& source, platform::RenderTarget* destination) {
    platform::blit(source, destination, RippleMaterial.get());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ShockWave, "ShockWave") {
    type.field("RippleMaterial", &Kivo::ShockWave::RippleMaterial);
    type.field("MaxAmount", &Kivo::ShockWave::MaxAmount);
    type.field("Friction", &Kivo::ShockWave::Friction);
    type.staticInstance(&Kivo::ShockWave::Instance);
}
