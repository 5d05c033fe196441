/*
 * Colours the grass puffs to match the level and emits them on request. InitGrassFx reaches the
 * skin through Gameplay::Instance, so it has an effect only once the level and its field exist.
 * ShowGrassFx depends on the ready flag, which a delayed call started in onCreate raises.
 */
#include "level/FxController.h"

#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/GrassSkin.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/object/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

// The puffs wait this long after the scene loads, so the level's own set-up cuts show none.
constexpr float kReadyDelay = 0.2f;

// A missing renderer or material is passed over, so one unset reference does not stop the other
// puff from being coloured.
void tint(const platform::Ref<platform::ParticleSystemRenderer>& renderer, platform::Color32 colour) {
    if (!renderer) return;
    if (const std::shared_ptr<platform::Material> material = renderer->material())
        material->setColor(platform::Color(colour));
}

}  // namespace

void FxController::onCreate() {
    Instance = platform::Ref<FxController>(this);
    platform::Ref<FxController> self(this);
    platform::tween::delayedCall(kReadyDelay, [self] {
        // The controller may be gone when the delay ends, so it is fetched through the reference
        // again instead of through a captured this.
        if (FxController* fx = self.get()) fx->ready = true;
    }).link(self);
}

void FxController::onDestroy() {
    // Another controller may have registered itself before this one is destroyed; the check keeps
    // its entry from being wiped.
    if (Instance.get() == this) Instance = {};
    grassFx = {};
    childGrassFx = {};
}

void FxController::InitGrassFx() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = gameplay ? gameplay->Level() : nullptr;
    const Field* field = level ? level->Field() : nullptr;
    const std::shared_ptr<GrassSkin> skin = field ? field->GrassSkin() : nullptr;
    if (!skin || !skin->material) return;
    const std::shared_ptr<platform::Texture> texture = skin->material->mainTexture();
    // Pixels can be read only from a readable texture; otherwise the puffs keep the colours they
    // have.
    if (!texture || !texture->isReadable()) return;
    const std::span<const platform::Color32> pixels = texture->pixels();
    // Half the pixel count is an index into the rows laid end to end, not the centre of the
    // picture: a 4 by 4 texture gives index 8, the start of its third row.
    tint(grassFxRenderer1, pixels[pixels.size() / 2]);
    tint(grassFxRenderer2, pixels.back());
}

void FxController::ShowGrassFx(platform::Vec3 position) {
    if (!ready || !grassFx || !childGrassFx) return;
    // At the default rate of 0.2 about one call in five gets past this line; a rate of 0 lets none
    // through.
    if (platform::Random::value() >= fxGrassRate) return;
    if (grassFxNew) {
        grassFxNew->transform().setPosition(position);
        grassFxNew->emit(2);
    }
    if (childGrassFxNew) childGrassFxNew->emit(2);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::FxController, "FxController") {
    type.field("grassFx", &Kivo::FxController::grassFx);
    type.field("childGrassFx", &Kivo::FxController::childGrassFx);
    type.field("grassFxNew", &Kivo::FxController::grassFxNew);
    type.field("childGrassFxNew", &Kivo::FxController::childGrassFxNew);
    type.field("grassFxRenderer1", &Kivo::FxController::grassFxRenderer1);
    type.field("grassFxRenderer2", &Kivo::FxController::grassFxRenderer2);
    type.field("fxGrassRate", &Kivo::FxController::fxGrassRate);
    type.staticInstance(&Kivo::FxController::Instance);
}
