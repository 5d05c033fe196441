#pragma once
// 32 layers, one bit each; physics queries and cameras filter by these masks.

#include <cstdint>
#include <initializer_list>

namespace platform {

struct LayerMask {
    std::uint32_t value = 0;

    static constexpr int kLayerCount = 32;

    static constexpr LayerMask everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask nothing() { return {0u}; }
    // Layers outside 0..31 log a warning and are left out.
    static LayerMask fromLayers(std::initializer_list<int> layers);

    // False for layers outside 0..31.
    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1u) != 0;
    }

    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace platform
