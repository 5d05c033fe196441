/*
 * Gives all listed renderers of a model one colour at creation, either drawn from randomColors or
 * the fixed OriginColor.
 */
#include "combat/SetFloatingReman.h"

#include "combat/SetRedmanColor.h"
#include "core/Config.h"
#include "core/ExperimentManager.h"
#include "core/KivoUtils.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Kivo {

void SetFloatingReman::onCreate() {
    Config* config = Config::Instance();
    // An empty list falls back to OriginColor, so no element is ever drawn from nothing.
    const bool coloured = config && config->ExperiementManager().EnemyWithColors() && !randomColors.empty();
    // Drawn once before the loop, so all parts match.
    const platform::Color colour = coloured ? KivoUtils::GetRandomElement(randomColors) : SetRedmanColor::OriginColor;
    for (const auto& part : renderers) {
        if (!part) continue;
        if (const std::shared_ptr<platform::Material> material = part->material()) material->setColor(colour);
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SetFloatingReman, "SetFloatingReman") {
    type.field("renderers", &Kivo::SetFloatingReman::renderers);
    type.field("randomColors", &Kivo::SetFloatingReman::randomColors);
}
