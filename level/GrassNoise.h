#pragma once
// The noise that varies the tufts' tint across the field: a 64 by 64 table of values in [-pi/2, pi/2],
// indexed [row * 64 + column]. It is fixed game data (tools/grass_noise.py wrote it); the asset itself only
// keeps the picture the table was made from, for the art's records.

#include <array>
#include <memory>

#include "platform/assets/DataAsset.h"

namespace platform {
class Texture;
}

namespace Kivo {

class GrassNoise : public platform::DataAsset {
public:
    static constexpr int Size = 64;
    static const std::array<float, Size * Size> x;

    // Editor-set: the source picture.
    std::shared_ptr<platform::Texture> texture;
};

}  // namespace Kivo
