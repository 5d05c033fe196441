#include "platform/nav/NavSurfaceCore.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace platform::detail {
namespace {

bool inside(const NavTileRange& r, int x, int z) {
    return x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1;
}

bool overlaps(Vec3 aMin, Vec3 aMax, Vec3 bMin, Vec3 bMax) {
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.z <= bMax.z && aMax.z >= bMin.z;
}

std::int64_t tileSpan(const NavTileRange& r) {
    if (r.empty()) return 0;
    return (static_cast<std::int64_t>(r.x1) - r.x0 + 1) * (static_cast<std::int64_t>(r.z1) - r.z0 + 1);
}

}  // namespace

NavSurfaceCore::~NavSurfaceCore() {
    discardPending();
}

bool NavSurfaceCore::reset(const NavBuildConfig& config) {
    discardPending();
    requested_.clear();
    config_ = config;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    dtNavMeshParams params{};
    params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
    params.tileWidth = params.tileHeight = config.tileWorldSize();
    params.maxTiles = kNavMaxTiles;
    params.maxPolys = kNavMaxPolysPerTile;
    if (!mesh || !query || dtStatusFailed(mesh->init(&params)) ||
        dtStatusFailed(query->init(mesh.get(), kNavQueryNodes))) {
        log::error("NavSurface: could not set up a navigation mesh");
        mesh_.reset();
        query_.reset();
        return false;
    }
    query_ = std::move(query);  // the old query refers to the old mesh: replace it first
    mesh_ = std::move(mesh);
    return true;
}

std::unordered_map<NavTileCoord, NavSurfaceCore::Bucket> NavSurfaceCore::bucketSources(
    std::span<const NavSourceBox> sources, std::span<const NavSnapshotVolume> volumes,
    const NavTileSelection& selection) const {
    std::unordered_map<NavTileCoord, Bucket> buckets;
    // Calls visit(tile, source index) for every selected tile of every source that may be built.
    auto eachTileOfEachSource = [&](auto&& visit) {
        for (int i = 0; i < static_cast<int>(sources.size()); ++i) {
            const NavTileRange range = tilesTouching(config_, sources[i].min, sources[i].max);
            if (tileSpan(range) > kNavMaxTiles) continue;
            for (int z = range.z0; z <= range.z1; ++z) {
                for (int x = range.x0; x <= range.x1; ++x) {
                    if (selection.whole || inside(selection.rect, x, z)) visit(NavTileCoord{x, z}, i);
                }
            }
        }
    };
    for (const NavSourceBox& src : sources) {
        if (tileSpan(tilesTouching(config_, src.min, src.max)) > kNavMaxTiles)
            log::warning("NavSurface: a source spans more than " + std::to_string(kNavMaxTiles) +
                         " tiles and is left out");
    }
    // Counted first, so each tile's list is allocated once at its final size: local updates come in most
    // frames of play, each with hundreds of sources.
    eachTileOfEachSource([&](NavTileCoord tile, int) { ++buckets[tile].counted; });
    for (auto& [tile, bucket] : buckets) bucket.sources.reserve(bucket.counted);
    eachTileOfEachSource([&](NavTileCoord tile, int i) {
        Bucket& b = buckets[tile];
        b.sources.push_back(i);
        b.hash += mixHash(sources[i].hash);
    });
    const float t = config_.tileWorldSize();
    const float border = config_.borderWorldSize();
    for (auto& [coord, bucket] : buckets) {
        const Vec3 tileMin{coord.x * t - border, 0.0f, coord.z * t - border};
        const Vec3 tileMax{(coord.x + 1) * t + border, 0.0f, (coord.z + 1) * t + border};
        for (int v = 0; v < static_cast<int>(volumes.size()); ++v) {
            const NavSnapshotVolume& vol = volumes[v];
            if (!overlaps(vol.min, vol.max, tileMin, tileMax)) continue;
            bucket.volumes.push_back(v);
            bucket.hash += mixHash(vol.hash);
        }
    }
    return buckets;
}

std::shared_ptr<NavBuildJob> NavSurfaceCore::plan(std::span<const NavSourceBox> sources,
                                                  std::span<const NavSnapshotVolume> volumes,
                                                  const NavTileSelection& selection) {
    auto job = std::make_shared<NavBuildJob>();
    job->surfaceId = surfaceId_;
    job->config = config_;

    auto buckets = bucketSources(sources, volumes, selection);
    // Tiles that hold something now but have no source any more become empty.
    for (const auto& [coord, hash] : requested_) {
        if (selection.whole || inside(selection.rect, coord.x, coord.z)) buckets.try_emplace(coord);
    }
    // Main thread only; kept between requests.
    thread_local std::vector<NavTileCoord> coords;
    coords.clear();
    for (const auto& entry : buckets) coords.push_back(entry.first);
    std::ranges::sort(coords,
                      [](NavTileCoord a, NavTileCoord b) { return a.z != b.z ? a.z < b.z : a.x < b.x; });

    const std::uint64_t configHash = config_.hash();
    for (NavTileCoord coord : coords) {
        Bucket& bucket = buckets[coord];
        const std::uint64_t hash = bucket.sources.empty() ? 0 : mixHash(configHash + bucket.hash);
        const auto known = requested_.find(coord);
        if ((known == requested_.end() ? 0 : known->second) == hash) continue;

        auto task = std::make_unique<NavTileTask>();
        task->coord = coord;
        task->hash = hash;
        task->sources = std::move(bucket.sources);
        task->volumes = std::move(bucket.volumes);
        if (auto older = unapplied_.find(coord); older != unapplied_.end())
            older->second->superseded.store(true, std::memory_order_relaxed);
        unapplied_[coord] = task.get();
        if (hash == 0)
            requested_.erase(coord);
        else
            requested_[coord] = hash;
        job->tasks.push_back(std::move(task));
    }
    std::erase_if(pending_, [](const auto& weak) { return weak.expired(); });
    pending_.push_back(job);
    return job;
}

void NavSurfaceCore::discardPending() {
    for (const auto& weak : pending_) {
        if (auto job = weak.lock()) job->discarded.store(true, std::memory_order_relaxed);
    }
    pending_.clear();
    unapplied_.clear();
}

std::vector<NavTileCoord> NavSurfaceCore::apply(NavBuildJob& job) {
    std::vector<NavTileCoord> changed;
    if (job.discarded.load(std::memory_order_relaxed) || !mesh_) return changed;
    for (auto& task : job.tasks) {
        if (auto it = unapplied_.find(task->coord); it != unapplied_.end() && it->second == task.get())
            unapplied_.erase(it);
        if (task->superseded.load(std::memory_order_relaxed)) continue;
        swapTile(*task);
        changed.push_back(task->coord);
    }
    return changed;
}

void NavSurfaceCore::swapTile(NavTileTask& task) {
    const NavTileCoord c = task.coord;
    if (!task.result.problem.empty()) {
        log::error("NavSurface: tile (" + std::to_string(c.x) + ", " + std::to_string(c.z) +
                   ") could not be built: " + task.result.problem);
    }
    if (const dtTileRef old = mesh_->getTileRefAt(c.x, c.z, 0)) mesh_->removeTile(old, nullptr, nullptr);
    NavTileData& data = task.result.data;
    if (data.empty()) return;
    if (dtStatusFailed(mesh_->addTile(data.data(), data.size(), DT_TILE_FREE_DATA, 0, nullptr))) {
        log::error("NavSurface: tile (" + std::to_string(c.x) + ", " + std::to_string(c.z) +
                   ") does not fit into the mesh (at most " + std::to_string(kNavMaxTiles) + " tiles)");
        return;
    }
    data.release();
}

int NavSurfaceCore::tileCount() const {
    if (!mesh_) return 0;
    int count = 0;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) ++count;
    }
    return count;
}

bool NavSurfaceCore::hasTile(NavTileCoord c) const {
    return mesh_ && mesh_->getTileAt(c.x, c.z, 0) != nullptr;
}

int NavSurfaceCore::polygonCount() const {
    if (!mesh_) return 0;
    int count = 0;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

}  // namespace platform::detail
