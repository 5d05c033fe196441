/*
 * Takes a rocket from hanging still, through its fall, to one explosion. onCreate finds the body
 * that onStart and Drop both use, the end of the marker's fade calls Drop, and the first trigger
 * contact then switches on the blast and the scorch.
 */
#include "combat/RocketBullet.h"

#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/RenderTweens.h"

namespace Kivo {

void RocketBullet::onCreate() {
    rib = platform::Ref<platform::RigidBody>(getComponent<platform::RigidBody>());
}

void RocketBullet::onStart() {
    if (rib) rib->setKinematic(true);
    // Without a marker there is no fade whose end could call Drop, so the rocket falls at once.
    if (!warningSprite) {
        Drop();
        return;
    }
    warningSprite->color.a = 0;
    // The callback checks this Ref when the fade ends, so a rocket that is gone by then is not
    // touched. With the defaults that is 3 legs of 0.3 s, or 0.9 s after the start.
    platform::Ref<RocketBullet> self(this);
    // With an odd number of legs the marker ends fully shown.
    platform::tween::fadeTo(warningSprite, 1, fadeDuration)
        .setLoops(fadeLoop, platform::LoopType::Yoyo)
        .onComplete([self] {
            if (RocketBullet* rocket = self.get()) rocket->Drop();
        });
}

void RocketBullet::Drop() {
    falling = true;
    if (!rib) return;
    rib->setKinematic(false);
    rib->setVelocity(platform::Vec3::down() * velocity);
}

void RocketBullet::onTriggerEnter(platform::Collider& /*other*/) {
    // Later contacts of the same rocket stop here, so the blast and scorch start once.
    if (exploded) return;
    exploded = true;
    if (explosion) explosion->setActive(true);
    if (warningSprite) warningSprite->object().setActive(false);
    if (!fx) return;
    if (Gameplay* gameplay = Gameplay::Instance.get())
        fx->transform().setParent(&gameplay->transform(), true);
    const platform::Vec3 at = fx->transform().position();
    // The scorch keeps its x and z and takes a fixed height: from (2, 1.4, 3) it goes to (2, 0.1,
    // 3).
    fx->transform().setPosition({at.x, ScorchHeight, at.z});
    fx->setActive(true);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RocketBullet, "RocketBullet") {
    type.field("explosion", &Kivo::RocketBullet::explosion);
    type.field("warningSprite", &Kivo::RocketBullet::warningSprite);
    type.field("fadeLoop", &Kivo::RocketBullet::fadeLoop);
    type.field("fadeDuration", &Kivo::RocketBullet::fadeDuration);
    type.field("velocity", &Kivo::RocketBullet::velocity);
    type.field("fx", &Kivo::RocketBullet::fx);
}
