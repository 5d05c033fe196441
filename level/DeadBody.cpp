#include "level/DeadBody.h"

#include <cstdio>
#include <string>
#include <utility>

#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

constexpr int kSkinMaterialSlot = 1;
constexpr float kSplashStartScale = 0.1f;
constexpr float kSplashScale = 0.2f;
constexpr float kSplashGrowSeconds = 0.2f;

std::string VectorText(platform::Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

const Level* CurrentLevel() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    return gameplay ? gameplay->Level() : nullptr;
}

}  // namespace

void DeadBody::onStart() {
    waterFallGravity = platform::Vec3::up() * globalGravity * gravityScale;
}

void DeadBody::Hit(platform::Transform* parent, platform::Vec3 force) {
    object().setActive(true);
    transform().setParent(parent, true);
    for (const platform::Ref<platform::RigidBody>& part : parts)
        if (part) part->setKinematic(false);
    if (!parts.empty() && parts.front()) parts.front()->addForce(force, platform::ForceMode::Impulse);
}

void DeadBody::Hit(platform::Transform* parent, platform::Vec3 force, int layer) {
    Hit(parent, force);
    for (const platform::Ref<platform::RigidBody>& part : parts) {
        if (!part) continue;
        part->object().setLayer(layer);
        platform::log::info("v: " + VectorText(part->velocity()));
    }
}

void DeadBody::SetTexture(std::shared_ptr<platform::Texture> texture) {
    platform::Renderer* body = renderer.get();
    if (!body || body->materialCount() <= kSkinMaterialSlot) return;
    const std::shared_ptr<platform::Material> skin = body->materialAt(kSkinMaterialSlot);
    if (!skin) return;
    skin->setMainTexture(std::move(texture));
    skin->setColor(platform::Color::white());
}

void DeadBody::WhiteEffect() {
    if (IsActivedWhite || !white) return;
    IsActivedWhite = true;
    white->setActive(true);
    platform::tween::delayedCall(WhiteSeconds, [self = platform::Ref<DeadBody>(this)] {
        DeadBody* body = self.get();
        if (!body) return;
        if (body->white) body->white->setActive(false);
        body->IsActivedWhite = false;
    }).link(platform::Ref<DeadBody>(this));
}

platform::Object* DeadBody::Body() const {
    return parts.empty() || !parts.front() ? nullptr : &parts.front()->object();
}

// A corpse that lands in a lake stops colliding and floats down.
void DeadBody::onFrame() {
    const platform::RigidBody* root = parts.empty() ? nullptr : parts.front().get();
    if (falledWater || !root || root->isKinematic()) return;
    const platform::Vec3 at = root->transform().position();
    const Level* level = CurrentLevel();
    if (!level || !level->InWater(at) || at.y >= WaterSurface) return;
    for (const platform::Ref<platform::RigidBody>& part : parts) {
        if (!part) continue;
        if (auto* collider = part->getComponent<platform::Collider>()) collider->setEnabled(false);
        part->setUseGravity(false);
    }
    falledWater = true;
}

void DeadBody::onPhysicsStep() {
    if (falledWater) Sink();
}

void DeadBody::Sink() {
    for (const platform::Ref<platform::RigidBody>& part : parts)
        if (part) part->addForce(waterFallGravity, platform::ForceMode::Acceleration);
    const platform::RigidBody* root = parts.empty() ? nullptr : parts.front().get();
    if (root && root->transform().position().y < SunkHeight) object().setActive(false);
}

// The splash lies flat on the ground, turned at random.
void DeadFx::Play(platform::Color colour, platform::Vec3 position) {
    transform().setPosition({position.x, 0.0f, position.z});
    if (platform::SpriteRenderer* sprite = splash.get()) {
        sprite->color = colour;
        platform::Transform& flat = sprite->transform();
        flat.setRotation(platform::Quat::euler(-90.0f, platform::Random::range(0.0f, 360.0f), 0.0f));
        flat.setLocalScale(platform::Vec3::one() * kSplashStartScale);
        platform::tween::scaleTo(platform::Ref<platform::Transform>(&flat), kSplashScale, kSplashGrowSeconds);
    }
    if (platform::ParticleSystem* particles = particleSystem.get()) {
        particles->startColor = colour;
        particles->play();
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::DeadBody, "DeadBody") {
    type.field("parts", &Kivo::DeadBody::parts);
    type.field("renderer", &Kivo::DeadBody::renderer);
    type.field("white", &Kivo::DeadBody::white);
    type.field("gravityScale", &Kivo::DeadBody::gravityScale);
}

MEADOWRAID_TYPE(Kivo::DeadFx, "DeadFx") {
    type.field("splash", &Kivo::DeadFx::splash);
    type.field("particleSystem", &Kivo::DeadFx::particleSystem);
}
