/*
 * Converts between screen ids and scene names, using the id as the index into ScenesNameArray.
 */
#include "core/SceneNames.h"

#include <cstddef>

namespace Kivo {

std::string SceneNames::GetSceneName(SceneID id) {
    const auto index = static_cast<std::int32_t>(id);
    // Only 1 to 16 have names; GameManager (0) and END (17) give INVALID_SCENE.
    if (index < 1 || index >= static_cast<std::int32_t>(SceneID::END)) return std::string(INVALID_SCENE);
    return std::string(ScenesNameArray[static_cast<std::size_t>(index)]);
}

SceneID SceneNames::GetSceneID(std::string_view name) {
    for (std::size_t i = 0; i < ScenesNameArray.size(); ++i) {
        if (ScenesNameArray[i] == name) return static_cast<SceneID>(i);
    }
    return SceneID::END;
}

}  // namespace Kivo
