/*
 * Creation gathers the rigid bodies under the cage and starts the light; Explosion later uses that
 * list to throw the bars, swaps the glass for its effect and hands the base to SinkBase. The parts
 * are held through Refs and checked before use, so a cage lacking some of them still plays the
 * rest.
 */
#include "level/Prison.h"

#include <memory>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {

void Prison::onCreate() {
    ribs.clear();
    for (platform::RigidBody* body : getComponentsInChildren<platform::RigidBody>(true))
        ribs.emplace_back(body);
    platform::Renderer* light = led.get();
    if (!light) return;
    // Fades to white in one second and back in the next, without end; Explosion does not stop it.
    if (const std::shared_ptr<platform::Material> glow = light->material())
        platform::tween::colorTo(platform::Ref<platform::Material>(glow.get()), platform::Color::white(),
                                 LedPulseSeconds)
            .setLoops(-1, platform::LoopType::Yoyo);
}

void Prison::Explosion() {
    const platform::Vec3 centre = transform().position() + platform::Vec3::up();
    for (const platform::Ref<platform::RigidBody>& ref : ribs) {
        platform::RigidBody* body = ref.get();
        if (!body) continue;
        // A kinematic body ignores forces, so this must come before the impulse.
        body->setKinematic(false);
        const platform::Vec3 away = (body->transform().position() - centre).normalized();
        // With the cage at the origin and force 10, a bar at (1, 0, 0) is pushed from (0, 1, 0) by
        // about (7.07, -7.07, 0).
        body->addForce(away * force, platform::ForceMode::Impulse);
    }
    if (glassFx) {
        glassFx->object().setActive(true);
        glassFx->play();
    }
    if (glass) glass->setActive(false);
    SinkBase();
}

void Prison::SinkBase() const {
    platform::Object* base = baseObject.get();
    if (!base) return;
    const platform::Ref<platform::Transform> node(&base->transform());
    const platform::Vec3 sunk = base->transform().localPosition() + platform::Vec3::down() * SinkDepth;
    // The base is switched off 1.5 s after the explosion: 0.5 of delay and 1 of sinking. The
    // callback holds a Ref, so a base destroyed meanwhile is skipped.
    platform::tween::localMove(node, sunk, SinkSeconds).setDelay(SinkDelay).onComplete([node] {
        if (platform::Transform* t = node.get()) t->object().setActive(false);
    });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Prison, "Prison") {
    type.field("force", &Kivo::Prison::force);
    type.field("glassFx", &Kivo::Prison::glassFx);
    type.field("glass", &Kivo::Prison::glass);
    type.field("baseObject", &Kivo::Prison::baseObject);
    type.field("led", &Kivo::Prison::led);
}
