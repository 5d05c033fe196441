#pragma once
// The gameplay scene's catalogue of visual effects, one per scene load. For now it holds the grass puffs
// that cutting asks for and their colouring at level start; the other effects (coins, bullets, skins,
// shock wave) are still to come.

#include <memory>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class ParticleSystem;
class ParticleSystemRenderer;
}  // namespace platform

namespace Kivo {

class FxController : public platform::Behaviour {
public:
    static inline platform::Ref<FxController> Instance;

    void onCreate() override;
    void onDestroy() override;

    // The grass puffs take the colours of the level's grass skin texture: the middle pixel and the last.
    void InitGrassFx();
    // A puff of cut grass at the position, with probability fxGrassRate, once ready.
    void ShowGrassFx(platform::Vec3 position);

    // Editor-set.
    platform::Ref<platform::ParticleSystem> grassFx;  // only tested for presence
    platform::Ref<platform::ParticleSystem> childGrassFx;
    platform::Ref<platform::ParticleSystem> grassFxNew;
    platform::Ref<platform::ParticleSystem> childGrassFxNew;
    platform::Ref<platform::ParticleSystemRenderer> grassFxRenderer1;
    platform::Ref<platform::ParticleSystemRenderer> grassFxRenderer2;
    float fxGrassRate = 0.2f;

    // Set 0.2 s of real time after creation; no puff before.
    bool ready = false;
};

}  // namespace Kivo
