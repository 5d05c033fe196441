#pragma once
// The advertisement adapter of the engine-side SDK stack. Only its banner position is declared so far:
// the facade and the Android bridge pass it, while the adapter's own members come with that stack.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "publisher/EnumNames.h"

namespace Zorva {

class ZorvaSDKAdapter {
public:
    enum class ZorvaBannerAlign : std::int32_t { BannerCenterTopAlign = 10, BannerCenterBottomAlign = 34 };
};

template <>
struct EnumTable<ZorvaSDKAdapter::ZorvaBannerAlign> {
    using E = ZorvaSDKAdapter::ZorvaBannerAlign;
    static constexpr std::array<std::pair<E, std::string_view>, 2> entries{{
        {E::BannerCenterTopAlign, "BannerCenterTopAlign"},
        {E::BannerCenterBottomAlign, "BannerCenterBottomAlign"},
    }};
};

}  // namespace Zorva
