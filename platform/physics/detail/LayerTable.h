#pragma once
// Engine-internal: the 32 layer names and the symmetric layer collision matrix of one physics world.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::detail {

class LayerTable {
public:
    static constexpr int kCount = 32;

    LayerTable();

    static bool valid(int layer) { return layer >= 0 && layer < kCount; }

    // Both layers must be valid.
    bool collides(int a, int b) const { return ((rows_[a] >> b) & 1u) != 0; }
    void setCollides(int a, int b, bool on);

    const std::string& name(int layer) const { return names_[layer]; }
    void setName(int layer, std::string name) { names_[layer] = std::move(name); }
    // -1 when no layer has that name (the empty name included).
    int fromName(std::string_view name) const;

private:
    std::array<std::uint32_t, kCount> rows_;
    std::array<std::string, kCount> names_;
};

}  // namespace platform::detail
