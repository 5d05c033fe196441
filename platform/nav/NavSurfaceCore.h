#pragma once
// Engine-internal: a surface's Detour mesh and the bookkeeping of its tile requests. Only the main thread
// touches it; workers see snapshots, never the mesh.
//
// For every tile the core remembers the source hash of the newest request that rebuilds it. A new request
// whose hash for a tile matches is skipped there, since applying in order would leave the same tile; one
// that differs supersedes an older request for the tile that has not been applied yet.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/nav/NavBuildQueue.h"
#include "platform/nav/NavTileBuilder.h"

namespace platform::detail {

// Which tiles a request rebuilds: all that its sources reach plus all that exist (a whole build), or those
// of an inclusive rectangle of tile coordinates (a local update).
struct NavTileSelection {
    bool whole = true;
    NavTileRange rect;
};

class NavSurfaceCore {
public:
    explicit NavSurfaceCore(std::uint32_t surfaceId) : surfaceId_(surfaceId) {}
    ~NavSurfaceCore();
    NavSurfaceCore(const NavSurfaceCore&) = delete;
    NavSurfaceCore& operator=(const NavSurfaceCore&) = delete;

    // A fresh, empty mesh on this grid. Pending requests are discarded.
    bool reset(const NavBuildConfig& config);
    bool built() const { return mesh_ != nullptr; }
    // The grid of the live mesh.
    const NavBuildConfig& config() const { return config_; }

    // The job for a request, with the unchanged tiles left out (it may hold no task at all). Its tasks list
    // the indices of the sources and volumes they read; its snapshot is not filled yet.
    std::shared_ptr<NavBuildJob> plan(std::span<const NavSourceBox> sources,
                                      std::span<const NavSnapshotVolume> volumes,
                                      const NavTileSelection& selection);
    // Marks every request not yet applied as discarded.
    void discardPending();
    // Swaps in the job's tiles (remove, then add); true when any tile changed.
    bool apply(NavBuildJob& job);
    // Takes back an applied job for a later request to fill again.
    void recycle(std::shared_ptr<NavBuildJob> job);

    dtNavMesh* mesh() const { return mesh_.get(); }
    dtNavMeshQuery* query() const { return query_.get(); }
    int unappliedCount() const { return static_cast<int>(unapplied_.size()); }
    int tileCount() const;
    bool hasTile(NavTileCoord c) const;
    int polygonCount() const;

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    // One selected tile a source may reach; source -1 stands for a tile the mesh holds now.
    struct Visit {
        NavTileCoord tile;
        int source = 0;
    };

    void swapTile(NavTileTask& task);
    // Every selected tile of every source that may be built, and every selected tile held now, in the order
    // tiles are planned in (rows, then columns), each tile's sources in their own order.
    void listVisits(std::span<const NavSourceBox> sources, const NavTileSelection& selection);
    // Adds the task for one tile whose sources are visits_[first, last).
    void planTile(NavBuildJob& job, std::size_t first, std::size_t last, std::span<const NavSourceBox> sources,
                  std::span<const NavSnapshotVolume> volumes);
    std::shared_ptr<NavBuildJob> takeJob();
    std::unique_ptr<NavTileTask> takeTask();
    std::vector<std::pair<NavTileCoord, NavTileTask*>>::iterator findUnapplied(NavTileCoord c);

    std::uint32_t surfaceId_;
    NavBuildConfig config_;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unordered_map<NavTileCoord, std::uint64_t> requested_;  // newest requested hash; absent = empty
    // The newest request's task for a tile, until applied; only a few at a time.
    std::vector<std::pair<NavTileCoord, NavTileTask*>> unapplied_;
    std::vector<std::weak_ptr<NavBuildJob>> pending_;
    // Kept between requests for their room: planning lists, and applied records to fill again.
    std::vector<Visit> visits_;
    std::vector<std::shared_ptr<NavBuildJob>> spareJobs_;
    std::vector<std::unique_ptr<NavTileTask>> spareTasks_;
};

// Recast asks for a node pool per query object; paths across a long field need a deep one.
inline constexpr int kNavQueryNodes = 8192;

}  // namespace platform::detail
