#pragma once
// One tuft shape of a grass look and how often it is drawn against the others.

#include <memory>

namespace platform {
class Mesh;
}

namespace Kivo {

struct GrassUnitSkin {
    const std::shared_ptr<platform::Mesh>& Mesh() const { return meshNew; }

    // Editor-set.
    std::shared_ptr<platform::Mesh> mesh;     // the former shape, kept for old skins
    std::shared_ptr<platform::Mesh> meshNew;  // the shape in use
    float weight = 1;
};

}  // namespace Kivo
