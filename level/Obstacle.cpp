/*
 * Builds one material slot per colour and hands the list to the renderer, on creation and again
 * whenever Refresh is called. SetColors only stores its list, so a Refresh must follow for the new
 * colours to show.
 */
#include "level/Obstacle.h"

#include <memory>
#include <string>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Kivo {

void Obstacle::onCreate() {
    Refresh();
}

void Obstacle::Refresh() {
    auto* renderer = getComponent<platform::MeshRenderer>();
    if (!renderer) return;
    const char* path = useInstancing ? InstancedMaterial : PlainMaterial;
    const std::shared_ptr<platform::Material> source =
        platform::Resources::loadShared<platform::Material>(path);
    // Returning before the slots are touched keeps the renderer's present materials.
    if (!source) {
        platform::log::error(std::string("Obstacle: no material \"") + path +
                             "\"; its colours stay as they are");
        return;
    }
    std::vector<std::shared_ptr<platform::Material>> slots;
    slots.reserve(colors.size());
    for (const platform::Color colour : colors) {
        if (useInstancing) {
            slots.push_back(source);
            continue;
        }
        // The colour goes on a copy, because setting it on the loaded material would recolour
        // everything else that uses it.
        std::shared_ptr<platform::Material> own = platform::Material::copyOf(*source);
        own->setColor(colour);
        slots.push_back(std::move(own));
    }
    renderer->setSharedMaterials(std::move(slots));
    if (!useInstancing) return;
    // Block i belongs to slot i, so this loop must follow the same order as the one that filled
    // the slots.
    for (std::size_t i = 0; i < colors.size(); ++i) {
        platform::PropertyBlock block;
        block.setColor("_Color", colors[i]);
        renderer->setPropertyBlock(block, static_cast<int>(i));
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Obstacle, "Obstacle") {
    type.field("colors", &Kivo::Obstacle::colors);
    type.field("useInstancing", &Kivo::Obstacle::useInstancing);
    type.operation("Refresh", &Kivo::Obstacle::Refresh);
}
