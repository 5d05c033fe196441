#pragma once
// Paints a guard's corpse and its death puff in the guard's colour when they are made: the corpse wears
// its bone and flesh materials, and the flesh, the puff's particles and the splash sprite take the red.

#include <memory>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Material;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
}  // namespace platform

namespace Kivo {

class SetDeadColor : public platform::Behaviour {
public:
    void onCreate() override;

    // The puff, the sprite and the corpse's flesh take redmanColor (in this build the guards' red).
    void UpdateDeadObjects();

    // Editor-set.
    platform::Ref<platform::Renderer> deadRender;  // two slots: bone, then flesh
    platform::Ref<platform::ParticleSystem> deadPs;
    platform::Ref<platform::SpriteRenderer> deadSprite;
    std::shared_ptr<platform::Material> bone;
    std::shared_ptr<platform::Material> dead;

    platform::Color redmanColor = platform::Color::white();
};

}  // namespace Kivo
