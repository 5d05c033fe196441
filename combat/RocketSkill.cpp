/*
 * Answers a boss's damage event with a routine that spawns rockets at random points around it. The
 * subscription lasts from onStart to onDestroy, and each hit that passes the checks starts its own
 * Barrage. Barrage takes every landing point from DrawPoint, which passes it through KeepOnGround,
 * and shootIndex carries the place in shootAmounts from one barrage to the next.
 */
#include "combat/RocketSkill.h"

#include <algorithm>

#include "combat/Boss.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/event/Handler.h"
#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/routine/Wait.h"

namespace Kivo {
namespace {

// Null when any link of the chain is missing; KeepOnGround then leaves points as drawn and Test
// does nothing.
const platform::BoxCollider* groundCollider() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = gameplay ? gameplay->Level() : nullptr;
    const Field* field = level ? level->Field() : nullptr;
    return field ? field->GroundCollider() : nullptr;
}

// Height is ignored, and a point exactly on an edge counts as over the ground.
bool overGround(platform::Vec3 point, const platform::Bounds& bounds) {
    return point.x >= bounds.min().x && point.x <= bounds.max().x && point.z >= bounds.min().z &&
           point.z <= bounds.max().z;
}

}  // namespace

void RocketSkill::onStart() {
    bossHit =
        Boss::OnTakeDamage.subscribe(platform::Handler<Boss*>::bind(this, &RocketSkill::OnBossTakeDamage));
}

void RocketSkill::onDestroy() {
    bossHit.reset();
}

void RocketSkill::OnBossTakeDamage(Boss* boss) {
    // The empty check matters to Barrage, which takes a remainder by shootAmounts.size() and would
    // divide by zero.
    if (!boss || !boss->callRocket || boss->Health() <= 0 || shootAmounts.empty()) return;
    startRoutine(Barrage(platform::Ref<Boss>(boss)));
}

platform::Routine RocketSkill::Barrage(platform::Ref<Boss> boss) {
    // Read once before the first wait, so the count stays fixed for this barrage. With amounts {2,
    // 3, 4}, barrages that follow one another fire 2, 3, 4, then 2 again.
    const int amount = shootAmounts[static_cast<std::size_t>(shootIndex) % shootAmounts.size()];
    for (int i = 0; i < amount; ++i) {
        // The boss may go away during a wait, so it is checked before each rocket. Its position is
        // also read afresh, so the rockets follow a boss that moves.
        if (!boss) break;
        const platform::Vec3 at = DrawPoint(boss->transform().position());
        Gameplay* gameplay = Gameplay::Instance.get();
        if (bulletTemplate)
            platform::instantiate(bulletTemplate, at, bulletTemplate->transform().rotation(),
                                  gameplay ? &gameplay->object() : nullptr);
        co_await platform::wait::seconds(shootRate);
    }
    // Also reached when the boss is gone, so a barrage cut short still uses up its turn.
    shootIndex = (shootIndex + 1) % static_cast<int>(shootAmounts.size());
}

platform::Vec3 RocketSkill::DrawPoint(platform::Vec3 centre) const {
    // The offset is a random length times a point in the unit sphere, so it stays within radius
    // and falls more often near the centre. With r = 1.5 and u = (0.4, 0.8, -0.6), a boss at x 10,
    // z 4 gives (10.6, 0, 3.1).
    const float r = platform::Random::range(0.0f, radius);
    const platform::Vec3 u = platform::Random::insideUnitSphere();
    return KeepOnGround({centre.x + r * u.x, 0, centre.z + r * u.z}, groundCollider());
}

platform::Vec3 RocketSkill::KeepOnGround(platform::Vec3 point, const platform::BoxCollider* ground) {
    if (!ground) return point;
    const platform::Bounds bounds = ground->bounds();
    // A point over the ground is kept even inside the margin strip. On ground from -5 to 5, x =
    // 4.9 stays, while 5.2 becomes 4.7.
    if (overGround(point, bounds)) return point;
    const float minX = bounds.min().x + GroundMargin, maxX = bounds.max().x - GroundMargin;
    const float minZ = bounds.min().z + GroundMargin, maxZ = bounds.max().z - GroundMargin;
    // On ground narrower than twice the margin the two limits cross; min and max put them back in
    // order, as std::clamp needs low <= high.
    return {std::clamp(point.x, std::min(minX, maxX), std::max(minX, maxX)), point.y,
            std::clamp(point.z, std::min(minZ, maxZ), std::max(minZ, maxZ))};
}

void RocketSkill::Test() {
    const platform::BoxCollider* ground = groundCollider();
    if (!testTransform || !ground) return;
    const bool over = overGround(testTransform->position(), ground->bounds());
    platform::log::info(std::string("Rocket test point over the ground: ") + (over ? "true" : "false"));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RocketSkill, "RocketSkill") {
    type.field("radius", &Kivo::RocketSkill::radius);
    type.field("shootAmounts", &Kivo::RocketSkill::shootAmounts);
    type.field("bulletTemplate", &Kivo::RocketSkill::bulletTemplate);
    type.field("shootRate", &Kivo::RocketSkill::shootRate);
    type.field("testTransform", &Kivo::RocketSkill::testTransform);
    type.operation("Test", &Kivo::RocketSkill::Test);
}
