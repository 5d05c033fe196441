#pragma once
// The tween enumerations as fields of content: an ease ("OutQuad"), a loop type ("Yoyo") and a path type
// ("CatmullRom") are written by the enumerator's name, or by its number. The names are the tween's own
// (easeName, loopTypeName), so content and code never spell a curve two ways.

#include <span>

#include "platform/assets/EnumNames.h"
#include "platform/tween/Ease.h"
#include "platform/tween/WaypointCurve.h"

namespace platform {

std::span<const EnumName<Ease>> meadowraidEnumNames(Ease);
std::span<const EnumName<LoopType>> meadowraidEnumNames(LoopType);
std::span<const EnumName<PathType>> meadowraidEnumNames(PathType);

}  // namespace platform
