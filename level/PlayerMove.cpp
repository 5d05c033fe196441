/*
 * Each frame turns the stick's direction into a fresh destination for the agent, which does the
 * walking itself. RandomPoint is separate from that steering and only queries the navigation mesh.
 */
#include "level/PlayerMove.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/nav/Nav.h"
#include "platform/scene/Search.h"

namespace Kivo {

void PlayerMove::onCreate() {
    joystick = platform::findFirst<Joystick>();
}

void PlayerMove::onFrame() {
    const Joystick* stick = joystick.get();
    platform::NavAgent* walker = agent.get();
    if (!stick || !walker) return;
    const platform::Vec2 direction = stick->Direction();
    const platform::Vec3 heading{direction.x, 0.0f, direction.y};
    // A centred stick sets nothing, so the agent keeps its last destination.
    if (heading == platform::Vec3::zero()) return;
    // Normalizing drops the stick's tilt: from (2, 0, 3) at speed 4, a stick of (0, 0.5) gives (2,
    // 0, 7).
    platform::Vec3 destination = walker->transform().position() + heading.normalized() * walker->speed();
    destination.y = 0.0f;
    walker->setDestination(destination);
}

bool PlayerMove::RandomPoint(platform::Vec3 center, float range, platform::Vec3& result) const {
    for (int i = 0; i < RandomPointTries; ++i) {
        // The probe varies in height too, so it can miss the mesh from above or below.
        const platform::Vec3 probe = center + platform::Random::insideUnitSphere() * range;
        const platform::NavHit hit = platform::Nav::sampleNearest(probe, RandomPointReach);
        if (hit.hit) {
            result = hit.position;
            return true;
        }
    }
    result = platform::Vec3::zero();
    return false;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::PlayerMove, "PlayerMove") {
    type.field("agent", &Kivo::PlayerMove::agent);
    type.field("joystick", &Kivo::PlayerMove::joystick);
    type.field("range", &Kivo::PlayerMove::range);
}
