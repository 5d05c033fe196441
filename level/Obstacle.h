#pragma once
// A coloured block of the level: each material slot of its renderer shows one of its colours. With
// instancing the slots share one material and each slot's colour rides in its own property block, so all
// obstacles draw together; without, each slot gets a copy of the material in its colour.

#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Component.h"

namespace Kivo {

class Obstacle : public platform::Behaviour {
public:
    static constexpr const char* InstancedMaterial = "Obstacle";
    static constexpr const char* PlainMaterial = "Obstacle_NoInstancing";

    void onCreate() override;

    // Paints the renderer's slots in `colors`; nothing without a mesh renderer.
    void Refresh();

    const std::vector<platform::Color>& Colors() const { return colors; }
    void SetColors(std::vector<platform::Color> value) { colors = std::move(value); }

    // Editor-set.
    std::vector<platform::Color> colors;
    bool useInstancing = true;
};

}  // namespace Kivo
