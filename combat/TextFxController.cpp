/*
 * Each call to ShowText makes a fresh copy of the template under the controller, so captions can
 * overlap without sharing a label, and each copy is switched off, not destroyed, when its own
 * delay ends.
 */
#include "combat/TextFxController.h"

#include "core/ExtensionMethods.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/TextMesh.h"

namespace Kivo {

void TextFxController::onCreate() {
    Instance = platform::Ref<TextFxController>(this);
}

void TextFxController::ShowText(const std::string& text, platform::Vec3 position) {
    platform::Object* copy = platform::instantiate(textTemplate, &object(), false);
    if (!copy) return;
    copy->setActive(true);
    copy->transform().setPosition(position);
    if (auto* label = copy->getComponentInChildren<platform::TextMesh>(true)) label->setText(text);
    // The copy may be destroyed before the 4 s are up, so the delayed step keeps a Ref and asks it
    // again instead of holding the raw pointer.
    const platform::Ref<platform::Object> shown(copy);
    ExtensionMethods::DelayRoutine(*this, TextSeconds, [shown] {
        if (platform::Object* caption = shown.get()) caption->setActive(false);
    });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::TextFxController, "TextFxController") {
    type.field("textTemplate", &Kivo::TextFxController::textTemplate);
}
