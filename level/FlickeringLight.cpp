/*
 * Blinks a lamp through an endless routine that waits a random time, then toggles the light and
 * puts the matching material into one slot of the mesh. The light's own enabled flag is the only
 * on/off state, and the material is chosen from it after the flip. Without a light the routine
 * never starts; without a renderer only the light blinks.
 */
#include "level/FlickeringLight.h"

#include <string>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Wait.h"

namespace Kivo {

void FlickeringLight::onStart() {
    light = platform::Ref<platform::Light>(getComponentInChildren<platform::Light>());
    if (!light) return;
    meshRenderer = platform::Ref<platform::MeshRenderer>(getComponent<platform::MeshRenderer>());
    if (meshRenderer) materials = meshRenderer->materials();
    startRoutine(Flicker());
}

platform::Routine FlickeringLight::Flicker() {
    // Ends only with the lamp: routines stop when their object goes.
    while (true) {
        // The wait comes first, so the lamp keeps its initial state for one interval.
        co_await platform::wait::seconds(platform::Random::range(minWaitTime, maxWaitTime));
        Toggle();
    }
}

void FlickeringLight::Toggle() {
    if (!light) return;
    light->setEnabled(!light->enabled());
    if (!meshRenderer) return;
    // The light has already flipped here, so a bad index still blinks it and warns on each toggle.
    if (materialIdx < 0 || materialIdx >= static_cast<int>(materials.size())) {
        platform::log::warning("FlickeringLight: " + object().name() + " has no material slot " +
                               std::to_string(materialIdx));
        return;
    }
    materials[static_cast<std::size_t>(materialIdx)] = light->enabled() ? onMaterial : offMaterial;
    // The whole stored list goes back, overwriting slot changes made elsewhere since onStart.
    meshRenderer->setSharedMaterials(materials);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::FlickeringLight, "FlickeringLight") {
    type.field("minWaitTime", &Kivo::FlickeringLight::minWaitTime);
    type.field("maxWaitTime", &Kivo::FlickeringLight::maxWaitTime);
    type.field("materialIdx", &Kivo::FlickeringLight::materialIdx);
    type.field("onMaterial", &Kivo::FlickeringLight::onMaterial);
    type.field("offMaterial", &Kivo::FlickeringLight::offMaterial);
}
