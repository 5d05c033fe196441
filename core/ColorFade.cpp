#include "core/ColorFade.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/tween/RenderTweens.h"

namespace Kivo {

platform::Material* ColorFade::FadedMaterial() {
    platform::Renderer* target = renderer.get();
    platform::Material* material = target ? target->material().get() : nullptr;
    if (!material) platform::log::warning("ColorFade on \"" + object().name() + "\" has no material to tint");
    return material;
}

void ColorFade::onCreate() {
    if (platform::Material* material = FadedMaterial()) originColor = material->color();
}

void ColorFade::Show() {
    platform::Material* material = FadedMaterial();
    if (!material) return;
    platform::tween::killAll(platform::refTo(material));
    platform::tween::colorTo(platform::refTo(material), fadeColor, duration)
        .setLoops(-1, platform::LoopType::Yoyo);
}

void ColorFade::Hide() {
    platform::Material* material = FadedMaterial();
    if (!material) return;
    platform::tween::killAll(platform::refTo(material));
    material->setColor(originColor);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ColorFade, "ColorFade") {
    type.field("renderer", &Kivo::ColorFade::renderer);
    type.field("fadeColor", &Kivo::ColorFade::fadeColor);
    type.field("duration", &Kivo::ColorFade::duration);
    type.operation("Show", &Kivo::ColorFade::Show);
    type.operation("Hide", &Kivo::ColorFade::Hide);
}
