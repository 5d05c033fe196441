/*
 * Treats shoeType as the single record of the footwear in use. UpdateShoes stores the new type,
 * shows its pair and hides the other, and ShoesFade later reads the stored type to pick the pair
 * that blinks. UpdateShoes therefore has to run first: creation sets None, which hides both pairs
 * and makes a fade do nothing.
 */
#include "combat/ShoeController.h"

#include "core/FadeLoop.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"

namespace Kivo {
namespace {

void Show(const platform::Ref<platform::Object>& part, bool shown) {
    if (platform::Object* object = part.get()) object->setActive(shown);
}

}  // namespace

void ShoeController::onCreate() {
    // Replaces a shoeType set in the editor, so the record and the visible parts agree from the
    // start.
    UpdateShoes(SpeedupRune::SpeedUpType::None);
}

void ShoeController::UpdateShoes(SpeedupRune::SpeedUpType type) {
    shoeType = type;
    const bool shoes = type == SpeedupRune::SpeedUpType::Shoes;
    const bool skis = type == SpeedupRune::SpeedUpType::Skiing;
    Show(shoeLeft, shoes);
    Show(shoeRight, shoes);
    Show(skiingShoeLeft, skis);
    Show(skiingShoeRight, skis);
}

void ShoeController::ShoesFade(int loop, float duration, float alpha) {
    platform::Object* left = nullptr;
    platform::Object* right = nullptr;
    if (shoeType == SpeedupRune::SpeedUpType::Shoes) {
        left = shoeLeft.get();
        right = shoeRight.get();
    } else if (shoeType == SpeedupRune::SpeedUpType::Skiing) {
        left = skiingShoeLeft.get();
        right = skiingShoeRight.get();
    }
    FadeLoop* leftFade = left ? left->getComponent<FadeLoop>() : nullptr;
    FadeLoop* rightFade = right ? right->getComponent<FadeLoop>() : nullptr;
    // Both feet are checked before either fade starts, so one foot can't blink alone. With type
    // None both pointers are still null and the call ends here too.
    if (!leftFade || !rightFade) return;
    leftFade->Fade(loop, duration, alpha);
    rightFade->Fade(loop, duration, alpha);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ShoeController, "ShoeController") {
    type.field("shoeLeft", &Kivo::ShoeController::shoeLeft);
    type.field("shoeRight", &Kivo::ShoeController::shoeRight);
    type.field("skiingShoeLeft", &Kivo::ShoeController::skiingShoeLeft);
    type.field("skiingShoeRight", &Kivo::ShoeController::skiingShoeRight);
    type.field("animator", &Kivo::ShoeController::animator);
    type.field("shoeType", &Kivo::ShoeController::shoeType);
}
