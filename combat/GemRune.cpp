/*
 * Keeps a gem cache shrunk to nothing until a squad baby touches it. onCreate stores the gems'
 * scale and starts a delay that sets canTake. The first accepted touch then switches the trigger
 * off, grows the gems back to the stored scale and carves the field around the cache.
 */
#include "combat/GemRune.h"

#include <string>

#include "core/Analytics.h"
#include "core/ExtensionMethods.h"
#include "core/Profile.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {

void GemRune::onCreate() {
    if (platform::Transform* gems = gemGroup.get()) {
        // The scale has to be read before it is zeroed, because onTriggerEnter grows the gems back
        // to it. The x value stands for all three axes.
        scale = gems->localScale().x;
        gems->setLocalScale(platform::Vec3::zero());
    }
    canTake = false;
    // The callback goes through a Ref, so a cache destroyed during the wait is skipped.
    ExtensionMethods::DelayRoutine(*this, canTakeDuration, [self = platform::Ref<GemRune>(this)] {
        if (GemRune* cache = self.get()) cache->canTake = true;
    });
}

void GemRune::onTriggerEnter(platform::Collider& other) {
    if (!canTake || !other.object().compareTag("Baby")) return;
    const Profile* profile = Profile::Instance();
    if (Analytics* analytics = Analytics::Instance())
        analytics->LogEvent("level_" + std::to_string(profile ? profile->Level() : 0) + "_enviroment_gemrune");
    platform::SphereCollider* sphere = collider.get();
    if (sphere) sphere->setEnabled(false);
    if (gemGroup) platform::tween::scaleTo(gemGroup, scale, scaleDuration);
    const Gameplay* gameplay = Gameplay::Instance.get();
    Kivo::Level* level = gameplay ? gameplay->Level() : nullptr;
    Kivo::Field* field = level ? level->Field() : nullptr;
    // The radius is local, so the object's scale turns it into world units: radius 1.5 at scale 2
    // carves 3.
    if (field && sphere) field->Carve(transform().position(), transform().lossyScale().x * sphere->radius());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GemRune, "GemRune") {
    type.field("collider", &Kivo::GemRune::collider);
    type.field("gemGroup", &Kivo::GemRune::gemGroup);
    type.field("scaleDuration", &Kivo::GemRune::scaleDuration);
    type.field("canTakeDuration", &Kivo::GemRune::canTakeDuration);
}
