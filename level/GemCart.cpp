/*
 * Turns the first bump by a baby into a short shake of the cart and then a burst of coins toward
 * the squad's leader. The collision handler switches off the cart's collider and starts the shake,
 * whose completion calls Empty to hide the gems and start the burst.
 */
#include "level/GemCart.h"

#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/CollectCoinEffect.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {
namespace {

constexpr float kShakeSeconds = 0.1f;
constexpr float kShakeStrength = 10.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 45.0f;
// Four loops of 0.1 seconds, so the cart shakes for 0.4 seconds before it empties.
constexpr int kShakes = 4;

}  // namespace

void GemCart::onCollisionEnter(const platform::Collision& collision) {
    // Other objects leave the collider on, so the cart still waits for a baby.
    if (!collision.object().getComponent<Baby>()) return;
    // Once shaken, the cart is done with bumps.
    if (auto* own = getComponent<platform::Collider>()) own->setEnabled(false);
    const platform::Ref<GemCart> self(this);
    platform::tween::shakeRotation(platform::Ref<platform::Transform>(&transform()), kShakeSeconds,
                                   kShakeStrength, kShakeVibrato, kShakeRandomness, false)
        .setLoops(kShakes, platform::LoopType::Yoyo)
        .onComplete([self] {
            if (GemCart* cart = self.get()) cart->Empty();
        });
}

void GemCart::Empty() {
    if (gemInside) gemInside->setActive(false);
    if (glowFx) glowFx->setActive(false);
    const BabyGroup* squad = BabyGroup::Instance.get();
    // Without a squad or a leader the burst still plays, with a null target.
    Baby* leader = squad ? squad->LeaderBaby() : nullptr;
    if (CollectCoinEffect* burst = CollectCoinEffect::Instance.get())
        burst->CollectNew(transform().position(), leader ? &leader->transform() : nullptr, false, true);
    // Comes last; without the flag the emptied cart stays in view with its collider off.
    if (disableAfterFinish) object().setActive(false);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GemCart, "GemCart") {
    type.field("gemInside", &Kivo::GemCart::gemInside);
    type.field("glowFx", &Kivo::GemCart::glowFx);
    type.field("disableAfterFinish", &Kivo::GemCart::disableAfterFinish);
}
