#pragma once
// The advertisement adapter of the engine-side SDK stack. Only its banner position is declared so far:
// the facade and the Android bridge pass it, while the adapter's own members come with that stack.

#include <cstdint>

#include "platform/assets/EnumNames.h"

namespace Zorva {

class ZorvaSDKAdapter {
public:
    enum class ZorvaBannerAlign : std::int32_t { BannerCenterTopAlign = 10, BannerCenterBottomAlign = 34 };
};

MEADOWRAID_ENUM(ZorvaSDKAdapter::ZorvaBannerAlign,
                {"BannerCenterTopAlign", ZorvaSDKAdapter::ZorvaBannerAlign::BannerCenterTopAlign},
                {"BannerCenterBottomAlign", ZorvaSDKAdapter::ZorvaBannerAlign::BannerCenterBottomAlign})

}  // namespace Zorva
