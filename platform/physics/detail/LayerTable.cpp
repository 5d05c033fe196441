/*
 * Sets up the default layers and keeps the collision matrix symmetric by writing each pair into
 * both rows.
 */
#include "platform/physics/detail/LayerTable.h"

namespace platform::detail {

LayerTable::LayerTable() {
    rows_.fill(0xFFFFFFFFu);
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

void LayerTable::setCollides(int a, int b, bool on) {
    if (on) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

int LayerTable::fromName(std::string_view name) const {
    // Unnamed layers hold an empty string, so an empty query would otherwise match layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[i] == name) return i;
    }
    return -1;
}

}  // namespace platform::detail
