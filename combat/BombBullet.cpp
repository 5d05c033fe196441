/*
 * Runs the bomb from landing to blast. Ground contact freezes the body and starts the fuse tween,
 * whose completion calls Explosion; that hides the bomb with its markers, creates the blast and
 * hands killEvent to the CannonDamage pieces in it. The fuse's handle doubles as state: while it
 * is active, further ground contacts are ignored.
 */
#include "combat/BombBullet.h"

#include "combat/CannonDamage.h"
#include "core/SoundManager.h"
#include "level/CameraController.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace Kivo {
namespace {

void SetShown(const platform::Ref<platform::Object>& part, bool shown) {
    if (platform::Object* object = part.get()) object->setActive(shown);
}

void Play(const std::string& key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(key, 1.0f);
}

}  // namespace

void BombBullet::onCreate() {
    // A body set in the editor wins; the object's own is only the fallback.
    if (!rib) rib = platform::Ref<platform::RigidBody>(getComponent<platform::RigidBody>());
    SetShown(damageArea, false);
    SetShown(fillProgessGroup, false);
}

void BombBullet::onDestroy() {
    fillTwen.kill();
    // The area may have left the bomb's hierarchy on landing, so its tweens are ended separately
    // from the fuse.
    if (platform::Object* area = damageArea.get())
        platform::tween::killAll(platform::Ref<platform::RefTarget>(&area->transform()));
}

void BombBullet::onTriggerEnter(platform::Collider& other) {
    // Touching a second ground collider while the fuse burns must not restart the countdown.
    if (!other.object().compareTag("Ground") || fillTwen.isActive()) return;
    StartExplosition();
}

void BombBullet::StartExplosition() {
    if (platform::RigidBody* body = rib.get()) body->setKinematic(true);
    const platform::Vec3 at = transform().position();
    Gameplay* gameplay = Gameplay::Instance.get();
    if (platform::Object* area = damageArea.get()) {
        // The markers take only x and z from the bomb. A landing at (2, 0.4, 5) puts the area at
        // (2, 0, 5) and the ring at (2, 0.3, 5); the reset rotation keeps a tumbling bomb from
        // tilting the area.
        area->transform().setPosition({at.x, 0.0f, at.z});
        area->transform().setRotation(platform::Quat::identity());
        if (gameplay) area->transform().setParent(&gameplay->transform(), true);
        area->setActive(true);
    }
    SetShown(fillProgessGroup, true);
    Play(boomSound);
    const platform::Ref<BombBullet> self(this);
    // Without a timer ring the fuse still burns for its time.
    fillTwen = fillImage ? platform::tween::fillTo(fillImage, 1.0f, activeTime)
                         : platform::tween::virtualFloat(0, 1, activeTime, [](float) {});
    fillTwen
        .onComplete([self] {
            // The bomb is looked up again when the fuse ends, and nothing happens if it is gone.
            if (BombBullet* bomb = self.get()) bomb->Explosion();
        })
        .link(platform::Ref<platform::RefTarget>(this));
    if (platform::Object* group = fillProgessGroup.get()) group->transform().setPosition({at.x, FillHeight, at.z});
}

void BombBullet::Explosion() {
    if (CameraController* camera = CameraController::Instance.get()) camera->Shake();
    SetShown(fillProgessGroup, false);
    SetShown(damageArea, false);
    // Deactivating the bomb does not end this call: its position is still read below for the
    // blast.
    object().setActive(false);
    Gameplay* gameplay = Gameplay::Instance.get();
    platform::Object* blast = platform::instantiate(activeBoomTemplate, transform().position(),
                                                    platform::Quat::identity(), gameplay ? &gameplay->object() : nullptr);
    if (blast) {
        blast->setActive(true);
        // The pieces get the event after the blast is activated, so their activation code should
        // not count on it.
        for (CannonDamage* piece : blast->getComponentsInChildren<CannonDamage>(true)) piece->SetKillEvent(killEvent);
    }
    Play(explodeSound);
}

}  // namespace Kivo

// killEvent is not a registered field; it arrives through SetKillEvent.
MEADOWRAID_TYPE(Kivo::BombBullet, "BombBullet") {
    type.inherits<Kivo::BabyProjectile>();
    type.field("rib", &Kivo::BombBullet::rib);
    type.field("activeTime", &Kivo::BombBullet::activeTime);
    type.field("fillProgessGroup", &Kivo::BombBullet::fillProgessGroup);
    type.field("fillImage", &Kivo::BombBullet::fillImage);
    type.field("damageArea", &Kivo::BombBullet::damageArea);
    type.field("activeBoomTemplate", &Kivo::BombBullet::activeBoomTemplate);
    type.field("scale", &Kivo::BombBullet::scale);
    type.field("boomSound", &Kivo::BombBullet::boomSound);
    type.field("explodeSound", &Kivo::BombBullet::explodeSound);
}
