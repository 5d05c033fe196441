#include "level/Ship.h"

#include "core/SoundManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"

namespace Kivo {

void Ship::onStart() {
    posInside = inside ? inside->position() : transform().position();
}

void Ship::Fly() {
    flying = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("ship01");
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Ship, "Ship") {
    type.field("inside", &Kivo::Ship::inside);
}
