/*
 * Runs an endless coroutine that swings a wing between two world positions read once at start, and
 * keeps the navigation in step with it.
 */
#include "level/Door.h"

#include "level/Field.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {

void Door::onStart() {
    // Without both transforms the cycle does not start and the blocker is left alone.
    if (!wing || !endWing) return;
    startPos = wing->position();
    endPos = endWing->position();
    startRoutine(Cycle());
}

platform::Routine Door::Cycle() {
    for (;;) {
        // The blocker goes before the opening swing and comes back after the closing one, so with
        // the defaults the way is free for 0.2 + 3 + 0.2 = 3.4 of every 6.4 seconds.
        Block(false);
        co_await platform::wait::tween(platform::tween::move(wing, endPos, time_animation));
        co_await platform::wait::seconds(time_period);
        co_await platform::wait::tween(platform::tween::move(wing, startPos, time_animation));
        Block(true);
        co_await platform::wait::seconds(time_period);
    }
}

void Door::Block(bool blocked) const {
    if (navObject) navObject->setActive(blocked);
    // Both calls from Cycle come with the wing at its closed position, so the same area is
    // rebuilt.
    if (const platform::Transform* moving = wing.get()) Field::UpdateNavRegion(moving->position(), NavRadius);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Door, "Door") {
    type.field("wing", &Kivo::Door::wing);
    type.field("endWing", &Kivo::Door::endWing);
    type.field("navObject", &Kivo::Door::navObject);
    type.field("time_period", &Kivo::Door::time_period);
    type.field("time_animation", &Kivo::Door::time_animation);
    type.field("time_delay", &Kivo::Door::time_delay);
    type.field("isOpen", &Kivo::Door::isOpen);
}
