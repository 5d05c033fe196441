#pragma once
// A guard's view cone: a flat circular sector in front of the guard. Its sight query casts a fan of rays
// near the ground and names the first baby or corpse it meets; its drawing shows the sector on the ground,
// clipped by walls, rebuilt after every frame's movement in a normal or an alarm colour. The spear
// protector uses the same component only for a fixed, unclipped sector mesh (SetData).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Mesh;
class MeshFilter;
class MeshRenderer;
class Object;
}  // namespace platform

namespace Kivo {

class ArcView : public platform::Behaviour {
public:
    // One ray of the drawn sector, at a world yaw in degrees.
    struct ViewCastInfo {
        bool hit = false;
        platform::Vec3 position;  // world: the wall's hit point, else the far end of the ray
        float distance = 0.0f;
        float angle = 0.0f;
    };
    // The two sides of a wall's edge found between two rays; a side never found stays zero.
    struct EdgeInfo {
        platform::Vec3 pointA;
        platform::Vec3 pointB;
    };

    // Bisection steps of an edge search.
    static constexpr int smothCount = 5;

    // The first baby (layer 10) or corpse (layer 23) met by the sight rays, cast from the sector's left edge
    // to the right; any other hit on hitLayer ends its ray. Null when none is met or n <= 0.
    platform::Object* InSideByRay() const;
    // viewRender's colour: activeColor while the guard chases or strikes, else normalColor.
    void SetColorState(bool active);
    // Stores both values and gives meshFilter the fixed sector they describe.
    void SetData(float radius, float angle);

    float Angle() const { return angle; }
    float Radius() const { return radius; }

    // The drawing's mesh is made on the first frame.
    void onStart() override;
    // The drawing is shown exactly while the cone is enabled.
    void onEnable() override;
    void onDisable() override;
    // Rebuilds the drawn sector once the frame's movement is done.
    void onLateFrame() override;

    // Editor-set.
    float radius = 5.0f;                               // sight and drawing distance
    std::int32_t n = 15;                               // angular steps of the fan
    float angle = 45.0f;                               // full opening, degrees
    platform::Ref<platform::MeshRenderer> viewRender;  // draws the sector, with a mesh filter beside it
    platform::LayerMask wallLayer;                     // what clips the drawn sector
    platform::LayerMask hitLayer;                      // what the sight rays can hit
    platform::Color normalColor = platform::Color::white();
    platform::Color activeColor = platform::Color::red();
    bool notRender = false;       // the drawn sector is not rebuilt
    float edgeDstAccpect = 4.0f;  // distance jump between neighbouring rays that counts as an edge
    // Receives SetData's sector; this object's own filter when unset.
    platform::Ref<platform::MeshFilter> meshFilter;

private:
    void DrawFieldOfView();
    void AddEdgePoint(platform::Vec3 point);
    void AddOutlinePoint(platform::Vec3 point, float uv);
    void BuildViewMesh();
    ViewCastInfo ViewCast(float globalAngle) const;
    EdgeInfo FindEdge(const ViewCastInfo& min, const ViewCastInfo& max) const;
    bool IsEdge(const ViewCastInfo& previous, const ViewCastInfo& current) const;
    std::shared_ptr<platform::Mesh> GetMesh() const;

    platform::Ref<platform::MeshFilter> viewFilter;
    std::shared_ptr<platform::Mesh> viewMesh;
    std::vector<platform::Vec3> viewPoints;  // world positions of the outline
    std::vector<float> uvViews;              // one texture coordinate per outline point
    // The mesh's arrays, kept between rebuilds so that a rebuild every frame allocates nothing.
    std::vector<platform::Vec3> meshVertices;
    std::vector<platform::Vec2> meshUv;
    std::vector<std::uint32_t> meshTriangles;
};

}  // namespace Kivo
