/*
 * Finds the label once and starts its fade anew on each enable.
 */
#include "core/TextFade.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/tween/UiTweens.h"

namespace Kivo {

void TextFade::onCreate() {
    text = getComponent<platform::ui::Text>();
}

void TextFade::onEnable() {
    if (!text) text = getComponent<platform::ui::Text>();
    if (!text) return;
    // Ends a fade still running from an earlier enable, so two tweens don't drive the same alpha.
    platform::tween::killAll(text);
    platform::tween::fadeTo(text, 1.0f, duration);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::TextFade, "TextFade") {}
