/*
 * Builds a mask from a list of layer numbers.
 */
#include "platform/math/LayerMask.h"

#include <string>

#include "platform/log/Log.h"

namespace platform {

LayerMask LayerMask::fromLayers(std::initializer_list<int> layers) {
    LayerMask mask;
    for (int layer : layers) {
        if (layer < 0 || layer >= kLayerCount) {
            log::warning("LayerMask::fromLayers: layer " + std::to_string(layer) + " is outside 0..31, left out");
            continue;
        }
        // Layer 3 sets 0x8, and a repeated layer changes nothing. The range check above keeps the
        // shift valid.
        mask.value |= 1u << layer;
    }
    return mask;
}

}  // namespace platform
