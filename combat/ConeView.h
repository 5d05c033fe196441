#pragma once
// A flat disc of fixed radius drawn around a centre node, rebuilt every frame while the centre is set.
// Purely decorative: nothing in the game sets its centre or reads it.

#include <cstdint>
#include <memory>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Mesh;
class MeshFilter;
class Transform;
}  // namespace platform

namespace Kivo {

class ConeView : public platform::Behaviour {
public:
    // Takes this object's mesh filter and gives it the disc's mesh.
    void onCreate() override;
    // Rebuilds the disc around the centre while one is set.
    void onFrame() override;

    // Editor-set.
    std::int32_t segements = 10;
    float radius = 3.0f;
    platform::Ref<platform::Transform> centerTransform;

private:
    void RefreshMesh();
    // Rim vertices around the centre, an origin vertex, one triangle per rim segment.
    void FillDisc(std::uint32_t count);

    platform::Ref<platform::MeshFilter> meshFilter;
    std::shared_ptr<platform::Mesh> mesh;
};

}  // namespace Kivo
