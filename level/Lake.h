#pragma once
// A lake: a polygon of water drawn from its path's outline. It cuts the grass under it when the level is
// created (as a carve shape that usually stays active, so the water stays visible), and babies and corpses
// ask it whether a point lies in water.

#include <vector>

#include "level/BaseCarve.h"
#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"

namespace platform {
class LineRenderer;
class MeshFilter;
class Transform;
}  // namespace platform

namespace Kivo {

class GamePath;

class Lake : public BaseCarve {
public:
    // The water surface and the outline, then the lake settles just above the ground.
    void onCreate() override;

    // Inside the path's polygon on the ground plane (the position taken relative to the path object).
    bool Contains(platform::Vec3 position) const override;
    // The same test for a transform's position.
    bool InSide(const platform::Transform& t) const;
    // Crossing-number test in the x-z plane; a point level with an edge's lower end is outside that edge.
    static bool IsPointInPolygon(const std::vector<platform::Vec3>& polygon, platform::Vec3 point);
    // Triangulates the outline into the water mesh (given to both filters) and lays the closed outline.
    void UpdateMeshDisplay();

    // Editor-set.
    platform::Ref<GamePath> path;  // the outline, as offsets from the path object
    platform::Ref<platform::MeshFilter> meshFilter;
    platform::Ref<platform::MeshFilter> blockFilter;
    platform::Ref<platform::LineRenderer> lineRender;

private:
    void SetOutline(const std::vector<platform::Vec3>& points) const;
};

}  // namespace Kivo
