#pragma once
// Which axes of the joystick give input: Horizontal keeps only x, Vertical only y.

#include <cstdint>

#include "platform/assets/EnumNames.h"

namespace Kivo {

enum class AxisOptions : std::int32_t {
    Both = 0,
    Horizontal = 1,
    Vertical = 2,
};

MEADOWRAID_ENUM(AxisOptions, {"Both", AxisOptions::Both}, {"Horizontal", AxisOptions::Horizontal},
                {"Vertical", AxisOptions::Vertical})

}  // namespace Kivo
