/*
 * Pairs this object's children with the entries of directions by index and, once on start, tweens
 * each pair outwards; a spark is hidden when its own tween completes.
 */
#include "combat/ElectricBoom.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {

void ElectricBoom::onStart() {
    // The shorter side decides: 6 directions and 4 children give 4 flying sparks.
    const int sparks = std::min(static_cast<int>(directions.size()), transform().childCount());
    for (int i = 0; i < sparks; ++i) {
        platform::Transform* spark = transform().child(i);
        // Normalizing makes radius the distance travelled whatever the entry's length: (0, 0, 5)
        // with radius 3 moves the spark by 3.
        const platform::Vec3 end =
            spark->position() + directions[static_cast<std::size_t>(i)].normalized() * radius;
        platform::Ref<platform::Object> sparkObject(&spark->object());
        platform::tween::move(platform::Ref<platform::Transform>(spark), end, time).onComplete([sparkObject] {
            if (sparkObject) sparkObject->setActive(false);
        });
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ElectricBoom, "ElectricBoom") {
    type.field("radius", &Kivo::ElectricBoom::radius);
    type.field("time", &Kivo::ElectricBoom::time);
    type.field("directions", &Kivo::ElectricBoom::directions);
}
