#pragma once
// How an opened scene treats the scenes already visible. The engine loads every scene additively; Single
// is the navigator's own business: once the new scene has arrived, the others are put away without
// animating out.

#include <cstdint>

#include "platform/assets/EnumNames.h"

namespace Kivo {

enum class SceneOpenType : std::int32_t {
    Single = 0,
    Additive = 1,
};

MEADOWRAID_ENUM(SceneOpenType, {"Single", SceneOpenType::Single}, {"Additive", SceneOpenType::Additive})

}  // namespace Kivo
