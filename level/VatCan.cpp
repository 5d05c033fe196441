/*
 * Starts one endless tween that carries the object between its starting x and EndX.
 */
#include "level/VatCan.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {

void VatCan::onStart() {
    // Yoyo plays each second leg backwards: 2 s out and 2 s back make a 4 s round trip.
    platform::tween::moveX(platform::Ref<platform::Transform>(&transform()), EndX, LegSeconds)
        .setLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::VatCan, "VatCan") {}
