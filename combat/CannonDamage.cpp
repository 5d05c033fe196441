/*
 * Turns a trigger contact into optional grass cutting, one point of damage and a kill report. The
 * two free functions, which find the damageable and log the kill, are shared with Bullet, so both
 * kinds of shot treat targets and reports alike.
 */
#include "combat/CannonDamage.h"

#include "core/Analytics.h"
#include "core/Profile.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/IDamage.h"
#include "level/Level.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"

namespace Kivo {

IDamage* DamageableOn(const platform::Object& object) {
    // Looks at the object's own components in order and takes the first match; parents and
    // children are not searched.
    for (int i = 0; i < object.componentCount(); ++i)
        if (auto* damage = dynamic_cast<IDamage*>(object.componentAt(i))) return damage;
    return nullptr;
}

void LogKillEvent(const std::string& suffix) {
    const Profile* profile = Profile::Instance();
    Analytics* analytics = Analytics::Instance();
    if (!analytics) return;
    // Level 7 with suffix "cannon_kill_2" logs "level_7_cannon_kill_2"; without a profile the
    // level is given as 1.
    analytics->LogEvent("level_" + std::to_string(profile ? profile->Level() : 1) + "_" + suffix);
}

void CannonDamage::onTriggerEnter(platform::Collider& other) {
    // Runs before the target check, so plain scenery also triggers the cut, centred on this piece
    // and not on what it touched.
    if (clearGrass) {
        const Gameplay* gameplay = Gameplay::Instance.get();
        const Level* level = gameplay ? gameplay->Level() : nullptr;
        if (Field* field = level ? level->Field() : nullptr) field->Carve(transform().position(), radius);
    }
    IDamage* target = DamageableOn(other.object());
    if (!target) return;
    const platform::Vec3 direction = (other.transform().position() - transform().position()).normalized();
    if (target->TakeDamage(DamageInfo(damageType, direction, 1)) <= 0) LogKillEvent(killEvent);
    // Reached only after hitting a damageable. With the flag off, the piece stays active and can
    // hurt the next one it touches.
    object().setActive(!deActiveWhenCollision);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::CannonDamage, "CannonDamage") {
    type.field("damageType", &Kivo::CannonDamage::damageType);
    type.field("deActiveWhenCollision", &Kivo::CannonDamage::deActiveWhenCollision);
    type.field("clearGrass", &Kivo::CannonDamage::clearGrass);
    type.field("radius", &Kivo::CannonDamage::radius);
}
