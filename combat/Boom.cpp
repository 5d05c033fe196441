/*
 * Drives a bomb that either kills a baby on touch or lands, burns its fuse and explodes. Landing
 * stops the body and runs a short tween on the area marker; its end calls StartFuse, and the
 * fuse's end calls Explosion. Three flags guard this path: landed admits a single landing,
 * exploded a single blast, and actived, set by a touch kill, shuts off landing, fuse and blast.
 */
#include "combat/Boom.h"

#include "combat/CannonDamage.h"
#include "core/SoundManager.h"
#include "level/Baby.h"
#include "level/CameraController.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace Kivo {
namespace {

constexpr float kAreaGrowSeconds = 0.2f;
constexpr float kPulseSeconds = 0.1f;
constexpr float kFillHeight = 0.3f;
constexpr int kTouchKillDamage = 1000;

// Null without a Gameplay; the area and the blast then get no parent.
platform::Object* levelRoot() {
    Gameplay* gameplay = Gameplay::Instance.get();
    return gameplay ? &gameplay->object() : nullptr;
}

void shake() {
    if (CameraController* camera = CameraController::Instance.get()) camera->Shake();
}

}  // namespace

void Boom::onCreate() {
    if (!rib) rib = platform::Ref<platform::RigidBody>(getComponent<platform::RigidBody>());
    SetShown(damageArea, false);
    SetShown(fillProgessGroup, false);
    // Skips landing and fuse. It runs after the body and markers are set up, because Explosion
    // deactivates the object.
    if (ExplosionAwake) Explosion();
}

void Boom::onDestroy() {
    fillTwen.kill();
    if (damageArea) platform::tween::killAll(platform::Ref<platform::RefTarget>(&damageArea->transform()));
}

void Boom::onTriggerEnter(platform::Collider& other) {
    // A baby's touch counts both in flight and while the fuse burns; ground counts only for the
    // first landing.
    if (other.object().compareTag("Baby") && killWhenTouchBaby) {
        KillBaby(other);
    } else if (other.object().compareTag("Ground") && !landed && !actived) {
        StartExplosition();
    }
}

void Boom::KillBaby(platform::Collider& baby) {
    // Set first, so that an area tween or fuse finishing later finds StartFuse and Explosion
    // closed. This path creates no blast.
    actived = true;
    shake();
    PlaySound(boomSound);
    object().setActive(false);
    // The bomb is used up on the tag alone; a tagged collider without a Baby on its object takes
    // no damage here.
    if (Baby* victim = baby.object().getComponent<Baby>())
        victim->TakeDamage(DamageInfo(DamageType::Normal, platform::Vec3::up(), kTouchKillDamage));
    fillTwen.kill();
    // After landing the area no longer hangs under the bomb, so deactivating the bomb does not
    // hide it.
    HideDamageArea();
}

void Boom::StartExplosition() {
    if (landed) return;
    landed = true;
    if (rib) rib->setKinematic(true);
    const platform::Vec3 at = transform().position();
    SetShown(fillProgessGroup, true);
    if (damageArea) {
        platform::Transform& area = damageArea->transform();
        area.setPosition({at.x, 0, at.z});
        // World scale, read while the area still has its old parent, because the new parent may be
        // scaled differently. A local 2 under a bomb scaled 1.5 gives 3.
        const float s = area.lossyScale().x;
        area.setRotation(platform::Quat::identity());
        // The area stays where the bomb landed, whatever the pulsing bomb does.
        platform::Object* root = levelRoot();
        area.setParent(root ? &root->transform() : nullptr, true);
        damageArea->setActive(true);
        platform::Ref<Boom> self(this);
        platform::tween::scaleTo(platform::Ref<platform::Transform>(&area), s, kAreaGrowSeconds)
            .setEase(platform::Ease::OutBounce)
            .onComplete([self] {
                // The fuse waits for the area tween: with activeTime at 3, the blast comes 3.2 s
                // after landing, or 3 s when there is no area.
                if (Boom* bomb = self.get()) bomb->StartFuse();
            });
    } else {
        StartFuse();
    }
    PlaySound(boomSound);
    // From a local x scale of 1 and a scale of 1.1, the bomb swings between 1 and 1.1, 0.1 s each
    // way, with no end of its own.
    const float pulse = transform().localScale().x * scale;
    platform::tween::scaleTo(platform::Ref<platform::Transform>(&transform()), pulse, kPulseSeconds)
        .setLoops(-1, platform::LoopType::Yoyo);
}

void Boom::StartFuse() {
    // A baby may have set the bomb off while the area tween was running.
    if (actived) return;
    platform::Ref<Boom> self(this);
    auto burn = [self] {
        if (Boom* bomb = self.get()) bomb->Explosion();
    };
    // Without a timer ring the fuse still burns for its time.
    fillTwen = fillImage ? platform::tween::fillTo(fillImage, 1, activeTime)
                         : platform::tween::virtualFloat(0, 1, activeTime, [](float) {});
    fillTwen.onComplete(burn).link(platform::Ref<platform::RefTarget>(this));
    if (fillProgessGroup) {
        const platform::Vec3 at = transform().position();
        // The ring was shown at landing but gets its place above the ground here, from the bomb's
        // current position.
        fillProgessGroup->transform().setPosition({at.x, kFillHeight, at.z});
        fillProgessGroup->setActive(true);
    }
}

void Boom::Explosion() {
    // A touch kill or an earlier blast makes this call do nothing.
    if (actived || exploded) return;
    exploded = true;
    shake();
    SetShown(fillProgessGroup, false);
    SetShown(damageArea, false);
    object().setActive(false);
    if (activeBoomTemplate) {
        platform::Object* blast =
            platform::instantiate(activeBoomTemplate, transform().position(),
                                  activeBoomTemplate->transform().rotation(), levelRoot());
        if (blast)
            for (CannonDamage* piece : blast->getComponentsInChildren<CannonDamage>(true))
                piece->SetKillEvent(killEvent);
    }
    PlaySound(explodeSound);
}

// Also ends the area's tweens, so a pending one cannot go on to start the fuse.
void Boom::HideDamageArea() {
    if (!damageArea) return;
    damageArea->setActive(false);
    platform::tween::killAll(platform::Ref<platform::RefTarget>(&damageArea->transform()));
}

void Boom::PlaySound(const std::string& key) const {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(key, 1);
}

void Boom::SetShown(const platform::Ref<platform::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace Kivo

// Only settings are registered; the three flags and killEvent belong to the running bomb.
MEADOWRAID_TYPE(Kivo::Boom, "Boom") {
    type.field("rib", &Kivo::Boom::rib);
    type.field("activeTime", &Kivo::Boom::activeTime);
    type.field("fillProgessGroup", &Kivo::Boom::fillProgessGroup);
    type.field("fillImage", &Kivo::Boom::fillImage);
    type.field("damageArea", &Kivo::Boom::damageArea);
    type.field("activeBoomTemplate", &Kivo::Boom::activeBoomTemplate);
    type.field("scale", &Kivo::Boom::scale);
    type.field("boomSound", &Kivo::Boom::boomSound);
    type.field("explodeSound", &Kivo::Boom::explodeSound);
    type.field("killWhenTouchBaby", &Kivo::Boom::killWhenTouchBaby);
    type.field("ExplosionAwake", &Kivo::Boom::ExplosionAwake);
}
