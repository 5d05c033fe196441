/*
 * Throws a corpse's physics parts, flashes it white and lets it sink in lakes. Hit wakes the
 * object and loosens the parts, which in turn lets onFrame watch the first part for water. Once
 * that part is under the surface inside a lake, falledWater latches and onPhysicsStep takes over,
 * pulling the parts down until the object is switched off.
 */
#include "level/DeadBody.h"

#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

constexpr float kWhiteFlashSeconds = 0.3f;

const Level* CurrentLevel() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    return gameplay ? gameplay->Level() : nullptr;
}

}  // namespace

void DeadBody::onStart() {
    // With globalGravity at -9.81 and the default scale of 0.2 this is 1.962 downwards, a fifth of
    // the full pull.
    waterFallGravity = platform::Vec3::up() * globalGravity * gravityScale;
}

void DeadBody::Hit(platform::Transform* parent, platform::Vec3 force) {
    object().setActive(true);
    transform().setParent(parent, true);
    // A kinematic body ignores forces, so the parts are loosened before the push below.
    for (const platform::Ref<platform::RigidBody>& part : parts)
        if (part) part->setKinematic(false);
    if (!parts.empty() && parts.front()) parts.front()->addForce(force, platform::ForceMode::Impulse);
}

void DeadBody::Hit(platform::Transform* parent, platform::Vec3 force, int layer) {
    Hit(parent, force);
    for (const platform::Ref<platform::RigidBody>& part : parts)
        if (part) part->object().setLayer(layer);
}

void DeadBody::WhiteEffect() {
    if (IsActivedWhite || !white) return;
    IsActivedWhite = true;
    white->setActive(true);
    // The delayed call holds a Ref, not this, and checks it, since the corpse may be gone when the
    // time is up.
    platform::Ref<DeadBody> self(this);
    platform::tween::delayedCall(kWhiteFlashSeconds, [self] {
        DeadBody* body = self.get();
        if (!body) return;
        if (body->white) body->white->setActive(false);
        body->IsActivedWhite = false;
    }).link(self);
}

platform::Object* DeadBody::Body() const {
    return parts.empty() || !parts.front() ? nullptr : &parts.front()->object();
}

// A corpse that lands in a lake stops colliding and floats down.
void DeadBody::onFrame() {
    const platform::RigidBody* root = parts.empty() ? nullptr : parts.front().get();
    // The latch makes the switch-over below run once; nothing here clears it.
    if (falledWater || !root || root->isKinematic()) return;
    const platform::Vec3 at = root->transform().position();
    const Level* level = CurrentLevel();
    if (!level || !level->InWater(at) || at.y >= WaterSurface) return;
    for (const platform::Ref<platform::RigidBody>& part : parts) {
        if (!part) continue;
        if (auto* collider = part->getComponent<platform::Collider>()) collider->setEnabled(false);
        // The engine's own gravity goes off because Sink supplies the weaker pull instead; both
        // together would add up.
        part->setUseGravity(false);
    }
    falledWater = true;
}

void DeadBody::onPhysicsStep() {
    if (falledWater) Sink();
}

void DeadBody::Sink() {
    // Acceleration mode leaves mass out, so light and heavy parts sink alike.
    for (const platform::Ref<platform::RigidBody>& part : parts)
        if (part) part->addForce(waterFallGravity, platform::ForceMode::Acceleration);
    const platform::RigidBody* root = parts.empty() ? nullptr : parts.front().get();
    if (root && root->transform().position().y < SunkHeight) object().setActive(false);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::DeadBody, "DeadBody") {
    type.field("parts", &Kivo::DeadBody::parts);
    type.field("gravityScale", &Kivo::DeadBody::gravityScale);
    type.field("white", &Kivo::DeadBody::white);
}
