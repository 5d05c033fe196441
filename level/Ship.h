#pragma once
// The ship at the finish, which the squad boards. For now: where the babies run to inside it, and the
// sound of its take-off at the win. The door and fly animations, the rise of the model, the smoke and the
// second model of the NewShips variant are still to come.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Transform;
}

namespace Kivo {

class Ship : public platform::Behaviour {
public:
    void onStart() override;

    // The win: "ship01".
    void Fly();
    bool Flying() const { return flying; }
    platform::Vec3 PosInside() const { return posInside; }

    // Editor-set.
    platform::Ref<platform::Transform> inside;  // where the babies run at the finish

private:
    platform::Vec3 posInside{};
    bool flying = false;
};

}  // namespace Kivo
