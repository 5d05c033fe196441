#pragma once
// A navigation mesh built from walkable geometry: tiles of a grid anchored at the world origin, each built
// by Recast from the triangles in reach and swapped into one Detour mesh. Sources are the render MeshFilters
// and the NavSourceMesh components on the active objects collected, on the layers of the mask.
//
// Builds read their sources when they are asked for (mesh data, world matrix and area are copied inside the
// call, so the caller may move or re-parent the sources straight after), build the tiles on worker threads
// and are applied on the main thread, in the navigation step of a frame, strictly in the order they were
// asked for: a later request wins for a tile. A tile whose sources (identity, version, matrix, area) are
// those of the last request for it is not rebuilt. Agents keep the old tiles until the swap, then re-attach
// to the nearest polygon and plan again.
//
// The surface ignores its own transform: it stands at the origin, unrotated.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/LayerMask.h"
#include "platform/nav/NavTypes.h"
#include "platform/object/Object.h"

namespace platform {

class NavModifier;

namespace detail {
struct NavFields;
class NavSurfaceCore;
class NavWorld;
struct NavCollectOptions;
struct NavTileSelection;
}  // namespace detail

// Where a surface's own builds look for sources, modifiers and volumes.
enum class NavCollectScope {
    Everything,  // every active object of the loaded scenes
    Children,    // the surface's object and its descendants
};
MEADOWRAID_ENUM(NavCollectScope, {"Everything", NavCollectScope::Everything},
                {"Children", NavCollectScope::Children})

struct NavSurfaceSettings {
    NavAgentType agentType;
    float voxelSize = 0.05f;  // at most 0.05 to resolve the 0.1 grass cells
    float voxelHeight = 0.01f;
    int tileSize = 64;  // voxels along a tile's side
    LayerMask layerMask = LayerMask::everything();
    int defaultArea = kNavAreaWalkable;
    NavCollectScope collectScope = NavCollectScope::Children;
    bool ignoreAgents = true;     // leave out the geometry of objects carrying a NavAgent
    bool ignoreObstacles = true;  // ... or a NavObstacle
    float minRegionArea = 0.0f;   // islands smaller than this (world units squared) are dropped
};

class NavSurface : public Behaviour {
public:
    NavSurface();
    ~NavSurface() override;

    const NavSurfaceSettings& settings() const { return settings_; }
    // Out-of-range values are corrected with a warning (those content sets are checked on creation).
    // The agent shape and the voxel grid of a built surface change with its next buildSync; the mask, area,
    // scope and ignore flags with its next build of any kind.
    void setSettings(const NavSurfaceSettings& settings);
    // Voxel size times tile size: the side of one tile in world units.
    float tileWorldSize() const;

    // A whole build from the surface's own collection, done when it returns. Replaces the mesh and every
    // build still pending for this surface.
    void buildSync();
    // A whole rebuild from the surface's own collection, applied in order with the local updates.
    void rebuildAllAsync();
    // A local update: sources from the active objects under `root` only, with the markups of those
    // modifiers that are active, enabled, on a layer of the mask and affect this agent type. Only the tiles
    // lying wholly inside `bounds` on the ground plane are rebuilt (the height is ignored); a rebuilt tile
    // without sources becomes empty. Bad bounds or a missing root log an error and change nothing.
    void updateRegionAsync(std::span<const Ref<NavModifier>> modifiers, const Bounds& bounds,
                           Transform* root);
    // Completes and applies every pending build of every surface now (tests, level loading).
    static void flushSync();
    // Completes every pending build but leaves them to the navigation step of the next frame, as real time
    // would (tests of the frame loop; headless frames take no time at all).
    static void finishBuildsSync();
    bool hasPendingBuilds() const;
    // Tiles requested but not swapped in yet; a request whose tiles all match their last request adds none.
    int pendingTileCount() const;

    // What the mesh holds now.
    int tileCount() const;
    bool hasTile(int x, int z) const;
    int polygonCount() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Engine-internal: the Detour side, for the agents and queries.
    detail::NavSurfaceCore& core() { return *core_; }
    const detail::NavSurfaceCore& core() const { return *core_; }
    std::uint32_t surfaceId() const { return id_; }

private:
    friend class detail::NavWorld;  // forgets itself in surfaces that outlive it
    friend struct detail::NavFields;

    void submitWhole();
    void submit(detail::NavWorld& world, std::span<const Component* const> sources,
                const detail::NavCollectOptions& options, const detail::NavTileSelection& selection);
    // Within the collection scope.
    bool inScope(const Component& c) const;

    NavSurfaceSettings settings_;
    std::uint32_t id_;
    std::unique_ptr<detail::NavSurfaceCore> core_;
    detail::NavWorld* world_ = nullptr;
};

}  // namespace platform
