/*
 * Slows babies inside a trigger and keeps a list of those it has slowed, so that each can be
 * released. Trigger stay adds to the list; stepping out, the physics step and disabling all take
 * babies off it, through Release when the baby still exists. The end of the lifetime deactivates
 * the object, and the release in onDisable follows from that.
 */
#include "level/SlowArea.h"

#include <algorithm>
#include <memory>

#include "level/Baby.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/RenderTweens.h"

namespace Kivo {
namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

void SlowArea::onCreate() {
    const platform::Ref<SlowArea> self(this);
    const auto vanish = [self] {
        if (SlowArea* puddle = self.get()) puddle->object().setActive(false);
    };
    const std::shared_ptr<platform::Material> look = render ? render->material() : nullptr;
    if (!look) {
        // With no material to fade, a plain timer ends the puddle at the same moment: 3 + 0.5 =
        // 3.5 s by default.
        platform::tween::delayedCall(lifeTime + kFadeSeconds, vanish, false).link(self);
        return;
    }
    platform::tween::fadeTo(platform::Ref<platform::Material>(look.get()), 0.0f, kFadeSeconds)
        .setDelay(lifeTime)
        .onComplete(vanish);
}

void SlowArea::onTriggerStay(platform::Collider& other) {
    Baby* baby = other.getComponent<Baby>();
    if (!baby) return;
    // Repeated on every stay call, so a baby released by an overlapping puddle is told to slow
    // down again.
    baby->CheckSlow(true);
    const auto known = std::find(slowed.begin(), slowed.end(), platform::Ref<Baby>(baby));
    // Stay calls repeat for the same baby, so it is added only if absent; the list holds no
    // duplicates.
    if (known == slowed.end()) slowed.emplace_back(baby);
}

void SlowArea::onTriggerExit(platform::Collider& other) {
    if (Baby* baby = other.getComponent<Baby>()) Release(*baby);
}

void SlowArea::onPhysicsStep() {
    // Walks backwards because both branches remove the current entry, which shifts only entries
    // already visited.
    for (std::size_t i = slowed.size(); i-- > 0;) {
        Baby* baby = slowed[i].get();
        if (!baby) {
            slowed.erase(slowed.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (!baby->object().activeInHierarchy()) {
            Release(*baby);
        }
    }
}

void SlowArea::onDisable() {
    // Each pass removes at least the last entry, by Release or by pop_back, so the loop ends.
    while (!slowed.empty()) {
        if (Baby* baby = slowed.back().get()) {
            Release(*baby);
        } else {
            slowed.pop_back();
        }
    }
}

void SlowArea::Release(Baby& baby) {
    baby.CheckSlow(false);
    std::erase(slowed, platform::Ref<Baby>(&baby));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SlowArea, "SlowArea") {
    type.field("render", &Kivo::SlowArea::render);
    type.field("lifeTime", &Kivo::SlowArea::lifeTime);
}
