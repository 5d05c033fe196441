#pragma once
// The in-level skill shop's entrance, a trigger on the field. The first squad baby to walk in stops the
// squad where it stands and opens the skill shop; the entrance is spent. The field keeps it off unless the
// skill store is switched on.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Object;
}  // namespace platform

namespace Kivo {

class EntranceShopSkills : public platform::Behaviour {
public:
    // The squad's babies.
    static constexpr int BabyLayer = 10;

    // Editor-set.
    platform::Ref<platform::Object> fx;

    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace Kivo
