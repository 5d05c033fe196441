/*
 * Sets the popup's spinner turning without end at each setup, or does nothing when none is set.
 */
#include "screens/UILoseFree.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {
namespace {

constexpr float kSpinnerTurn = 1.5f;

}  // namespace

void UILoseFree::SetupExtra() {
    if (!spinner) return;
    // An earlier turn must end first, or a second setup would add another to it.
    platform::tween::killAll(spinner);
    platform::tween::localRotateBy(spinner, {0, 0, 359.9f}, kSpinnerTurn)
        .setEase(platform::Ease::Linear)
        .setLoops(-1);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UILoseFree, "UILoseFree") {
    type.inherits<Kivo::LoseVariant>();
    type.field("spinner", &Kivo::UILoseFree::spinner);
}
