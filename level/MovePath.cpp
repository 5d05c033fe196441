/*
 * Play only raises a flag; onFrame then walks towards the current point and advances the index on
 * arrival, until the last point triggers Complete. An arrival uses up its frame, so movement to
 * the next point begins one frame later.
 */
#include "level/MovePath.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/time/Time.h"

namespace Kivo {

void MovePath::Play() {
    playing = true;
    if (positions.empty()) Complete();
}

void MovePath::onFrame() {
    if (!playing || moveIndex >= static_cast<int>(positions.size())) return;
    platform::Transform& t = transform();
    const platform::Vec3 target = positions[static_cast<std::size_t>(moveIndex)];
    if (platform::Vec3::distance(t.position(), target) <= stepDistance) {
        ++moveIndex;
        if (moveIndex >= static_cast<int>(positions.size())) Complete();
        return;
    }
    // A long frame cannot overshoot, since moveTowards stops at the target.
    t.setPosition(platform::Vec3::moveTowards(t.position(), target, speed * platform::Time::frameTime()));
    t.lookAt(target);
}

void MovePath::Complete() {
    // Cleared before the event, so a listener that calls Play keeps its new flag.
    playing = false;
    OnComplete.raise();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::MovePath, "MovePath") {
    type.field("stepDistance", &Kivo::MovePath::stepDistance);
    type.field("speed", &Kivo::MovePath::speed);
    type.field("positions", &Kivo::MovePath::positions);
    type.field("OnComplete", &Kivo::MovePath::OnComplete);
    type.operation("Play", &Kivo::MovePath::Play);
}
