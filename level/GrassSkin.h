#pragma once
// A grass look: the tuft shapes with their weights and the material every tuft shares.

#include <memory>
#include <vector>

#include "level/GrassUnitSkin.h"
#include "platform/assets/DataAsset.h"

namespace platform {
class Material;
}

namespace Kivo {

class GrassSkin : public platform::DataAsset {
public:
    // Editor-set.
    std::vector<GrassUnitSkin> unitSkins;
    std::shared_ptr<platform::Material> material;
};

}  // namespace Kivo
