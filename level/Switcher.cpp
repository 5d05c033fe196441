/*
 * Turns a baby's step into one throw of the lever: the collider check leads to Trigger, which
 * swings and recolours the picture and then raises OnTriggered. Trigger is also registered as an
 * operation, so content can start the same path without a collider.
 */
#include "level/Switcher.h"

#include <memory>

#include "level/Baby.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {
namespace {

constexpr platform::Vec3 kLeverThrow{0.0f, 0.0f, -60.0f};
constexpr float kLeverSeconds = 0.8f;
constexpr int kKnobSlot = 1;

}  // namespace

void Switcher::onTriggerEnter(platform::Collider& other) {
    if (trigged || !other.getComponent<Baby>()) return;
    Trigger();
}

void Switcher::Trigger() {
    // Set before the tween and the event, so a baby entering while the lever still swings is
    // turned away.
    trigged = true;
    if (platform::Transform* lever = num.get()) {
        platform::tween::localRotateBy(num, kLeverThrow, kLeverSeconds);
        // Slots count from 0, so the knob at slot 1 needs at least two materials; a picture with
        // one keeps its colour.
        if (auto* renderer = lever->object().getComponent<platform::Renderer>();
            renderer && renderer->materialCount() > kKnobSlot) {
            if (const std::shared_ptr<platform::Material> knob = renderer->materialAt(kKnobSlot))
                knob->setColor(platform::Color::yellow());
        }
    }
    // Raised even when no lever is set.
    OnTriggered.raise();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Switcher, "Switcher") {
    type.field("num", &Kivo::Switcher::num);
    type.operation("Trigger", &Kivo::Switcher::Trigger);
}
