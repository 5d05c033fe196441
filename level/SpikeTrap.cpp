/*
 * Moves a spike between two world positions in an endless routine, both fixed once at start before
 * the routine runs.
 */
#include "level/SpikeTrap.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {

void SpikeTrap::onStart() {
    if (!spike) return;
    startPos = spike->position();
    endPos = startPos + platform::Vec3::up() * high;
    startRoutine(Cycle());
}

platform::Routine SpikeTrap::Cycle() {
    for (;;) {
        // The spike may be destroyed while the routine waits, so it is checked again before each
        // move.
        if (!spike) co_return;
        platform::tween::move(spike, endPos, moveDuration);
        // The move runs alongside the routine, so the wait covers it too: 0.2 + 2.0 = 2.2 s each
        // way, 4.4 s for a default cycle.
        co_await platform::wait::seconds(moveDuration + activeDuration);
        if (!spike) co_return;
        platform::tween::move(spike, startPos, moveDuration);
        co_await platform::wait::seconds(moveDuration + hideDuration);
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SpikeTrap, "SpikeTrap") {
    type.field("spike", &Kivo::SpikeTrap::spike);
    type.field("moveDuration", &Kivo::SpikeTrap::moveDuration);
    type.field("activeDuration", &Kivo::SpikeTrap::activeDuration);
    type.field("hideDuration", &Kivo::SpikeTrap::hideDuration);
    type.field("high", &Kivo::SpikeTrap::high);
}
