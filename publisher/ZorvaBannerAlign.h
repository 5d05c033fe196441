#pragma once
// Where a banner sits. The game names it ZorvaSDKAdapter::ZorvaBannerAlign; it lives here so that the
// provider interface the adapter implements can take it too.

#include <cstdint>

#include "platform/assets/EnumNames.h"

namespace Zorva {

enum class ZorvaBannerAlign : std::int32_t { BannerCenterTopAlign = 10, BannerCenterBottomAlign = 34 };

MEADOWRAID_ENUM(ZorvaBannerAlign, {"BannerCenterTopAlign", ZorvaBannerAlign::BannerCenterTopAlign},
                {"BannerCenterBottomAlign", ZorvaBannerAlign::BannerCenterBottomAlign})

}  // namespace Zorva
