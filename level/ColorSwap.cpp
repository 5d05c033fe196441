/*
 * Tints the picture on its own object with an editor-set colour, once at creation.
 */
#include "level/ColorSwap.h"

#include "core/Config.h"
#include "core/ExperimentManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace Kivo {

void ColorSwap::onCreate() {
    Config* config = Config::Instance();
    // No Config counts as the experiment being off, so the picture keeps the colour it came with.
    if (!config || !config->ExperiementManager().EnemyWithColors()) return;
    if (auto* image = getComponent<platform::ui::Image>()) image->setColor(color);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ColorSwap, "ColorSwap") {
    type.field("color", &Kivo::ColorSwap::color);
}
