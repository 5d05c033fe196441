/*
 * Turns requests over source boxes into per-tile build tasks, and swaps their finished results
 * into a Detour mesh. reset must succeed before any result can be applied. plan then lists which
 * source touches which tile, groups that list by tile and makes a task where the combined hash
 * differs from the one in requested_. apply later takes the finished job, skips superseded tasks
 * and replaces the other tiles, and recycle returns the records for plan to reuse. The raw task
 * pointers in unapplied_ tie the two halves together, so apply has to come before recycle.
 */
#include "platform/nav/NavSurfaceCore.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace platform::detail {
namespace {

bool inside(const NavTileRange& r, int x, int z) {
    return x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1;
}

// Compares on the ground plane only, and boxes that merely touch count as overlapping.
bool overlaps(Vec3 aMin, Vec3 aMax, Vec3 bMin, Vec3 bMax) {
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.z <= bMax.z && aMax.z >= bMin.z;
}

// Both ends are inclusive, so x 2..4 and z 0..1 give 3 * 2 = 6 tiles. The arithmetic is 64-bit
// because tile coordinates may reach about a million either way, and the product of two such sides
// overflows an int.
std::int64_t tileSpan(const NavTileRange& r) {
    if (r.empty()) return 0;
    return (static_cast<std::int64_t>(r.x1) - r.x0 + 1) * (static_cast<std::int64_t>(r.z1) - r.z0 + 1);
}

}  // namespace

NavSurfaceCore::~NavSurfaceCore() {
    discardPending();
}

bool NavSurfaceCore::reset(const NavBuildConfig& config) {
    // Results planned on the old grid must not reach the new mesh, and the remembered hashes
    // describe tiles that the new mesh does not have.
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
    // Both objects are prepared in locals and installed only once everything has worked. On
    // failure the core is left without a mesh, and apply then refuses every job.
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

void NavSurfaceCore::listVisits(std::span<const NavSourceBox> sources, const NavTileSelection& selection) {
    visits_.clear();
    for (int i = 0; i < static_cast<int>(sources.size()); ++i) {
        NavTileRange range = tilesTouching(config_, sources[i].min, sources[i].max);
        // Measured before clipping to the selection, so an oversized source is left out even of a
        // small local update. This also bounds the loops below.
        if (tileSpan(range) > kNavMaxTiles) {
            log::warning("NavSurface: a source spans more than " + std::to_string(kNavMaxTiles) +
                         " tiles and is left out");
            continue;
        }
        if (!selection.whole) {
            // Clipping may turn the range inside out, which the loops treat as empty: source
            // columns 0..2 against a selection of 5..6 become 5..2 and give no visit.
            range.x0 = std::max(range.x0, selection.rect.x0);
            range.x1 = std::min(range.x1, selection.rect.x1);
            range.z0 = std::max(range.z0, selection.rect.z0);
            range.z1 = std::min(range.z1, selection.rect.z1);
        }
        for (int z = range.z0; z <= range.z1; ++z) {
            for (int x = range.x0; x <= range.x1; ++x) visits_.push_back({{x, z}, i});
        }
    }
    // Tiles that hold something now but have no source any more become empty. A local update's few tiles
    // are looked up rather than the whole field's scanned.
    if (!selection.whole && tileSpan(selection.rect) <= static_cast<std::int64_t>(requested_.size())) {
        for (int z = selection.rect.z0; z <= selection.rect.z1; ++z) {
            for (int x = selection.rect.x0; x <= selection.rect.x1; ++x)
                if (requested_.contains({x, z})) visits_.push_back({{x, z}, -1});
        }
    } else {
        for (const auto& [coord, hash] : requested_) {
            if (selection.whole || inside(selection.rect, coord.x, coord.z)) visits_.push_back({coord, -1});
        }
    }
    // Puts all visits of a tile side by side, as plan's grouping needs. The -1 marker sorts ahead
    // of the tile's real sources.
    std::ranges::sort(visits_, [](const Visit& a, const Visit& b) {
        if (a.tile.z != b.tile.z) return a.tile.z < b.tile.z;
        if (a.tile.x != b.tile.x) return a.tile.x < b.tile.x;
        return a.source < b.source;
    });
}

std::shared_ptr<NavBuildJob> NavSurfaceCore::plan(std::span<const NavSourceBox> sources,
                                                  std::span<const NavSnapshotVolume> volumes,
                                                  const NavTileSelection& selection) {
    std::shared_ptr<NavBuildJob> job = takeJob();
    job->surfaceId = surfaceId_;
    job->config = config_;
    listVisits(sources, selection);
    // Each pass takes one run of equal tiles, [first, last), and continues where it ended.
    for (std::size_t first = 0; first < visits_.size();) {
        std::size_t last = first + 1;
        while (last < visits_.size() && visits_[last].tile == visits_[first].tile) ++last;
        planTile(*job, first, last, sources, volumes);
        first = last;
    }
    std::erase_if(pending_, [](const auto& weak) { return weak.expired(); });
    pending_.push_back(job);
    return job;
}

void NavSurfaceCore::planTile(NavBuildJob& job, std::size_t first, std::size_t last,
                              std::span<const NavSourceBox> sources,
                              std::span<const NavSnapshotVolume> volumes) {
    const NavTileCoord coord = visits_[first].tile;
    // A sum of mixed hashes, so the order the sources come in does not matter.
    std::uint64_t sum = 0;
    bool anySource = false;
    for (std::size_t k = first; k < last; ++k) {
        if (visits_[k].source < 0) continue;
        // Adding rather than xoring keeps duplicates visible: two identical sources would cancel
        // out under xor. Wrapping around is harmless for unsigned values.
        sum += mixHash(sources[static_cast<std::size_t>(visits_[k].source)].hash);
        anySource = true;
    }
    const float t = config_.tileWorldSize();
    const float border = config_.borderWorldSize();
    // The tile is widened by its border because the build reads geometry there too. With tiles of
    // 3.2 and a border of 0.2, column 2 takes in volumes from 6.2 to 9.8.
    const Vec3 tileMin{coord.x * t - border, 0.0f, coord.z * t - border};
    const Vec3 tileMax{(coord.x + 1) * t + border, 0.0f, (coord.z + 1) * t + border};
    auto reaches = [&](const NavSnapshotVolume& vol) { return overlaps(vol.min, vol.max, tileMin, tileMax); };
    for (const NavSnapshotVolume& vol : volumes)
        if (reaches(vol)) sum += mixHash(vol.hash);
    // Volumes alone build nothing, so a tile without sources gets 0 whatever volumes reach it.
    // That equals the value assumed for an absent entry, so a tile that is already empty gets no
    // task.
    const std::uint64_t hash = anySource ? mixHash(config_.hash() + sum) : 0;
    const auto known = requested_.find(coord);
    if ((known == requested_.end() ? 0 : known->second) == hash) return;

    std::unique_ptr<NavTileTask> task = takeTask();
    task->coord = coord;
    task->hash = hash;
    for (std::size_t k = first; k < last; ++k)
        if (visits_[k].source >= 0) task->sources.push_back(visits_[k].source);
    for (int v = 0; v < static_cast<int>(volumes.size()); ++v)
        if (reaches(volumes[static_cast<std::size_t>(v)])) task->volumes.push_back(v);
    // Keeps one entry per tile. The older task stays in its job, and apply passes over it when it
    // sees the flag.
    if (auto older = findUnapplied(coord); older != unapplied_.end()) {
        older->second->superseded.store(true, std::memory_order_relaxed);
        older->second = task.get();
    } else {
        unapplied_.emplace_back(coord, task.get());
    }
    if (hash == 0)
        requested_.erase(coord);
    else
        requested_[coord] = hash;
    // Moving the unique_ptr leaves the task at its address, so the pointer stored in unapplied_
    // stays valid.
    job.tasks.push_back(std::move(task));
}

std::vector<std::pair<NavTileCoord, NavTileTask*>>::iterator NavSurfaceCore::findUnapplied(NavTileCoord c) {
    return std::ranges::find_if(unapplied_, [c](const auto& entry) { return entry.first == c; });
}

std::shared_ptr<NavBuildJob> NavSurfaceCore::takeJob() {
    while (!spareJobs_.empty()) {
        std::shared_ptr<NavBuildJob> job = std::move(spareJobs_.back());
        spareJobs_.pop_back();
        // One still held elsewhere (a test looking at it) is left to its holder.
        if (job.use_count() != 1) continue;
        job->discarded.store(false, std::memory_order_relaxed);
        job->unfinished = 0;
        return job;
    }
    return std::make_shared<NavBuildJob>();
}

std::unique_ptr<NavTileTask> NavSurfaceCore::takeTask() {
    // A spare task arrives with its lists, flag and result already cleared by recycle; planTile
    // overwrites the coordinate and hash.
    if (spareTasks_.empty()) return std::make_unique<NavTileTask>();
    std::unique_ptr<NavTileTask> task = std::move(spareTasks_.back());
    spareTasks_.pop_back();
    return task;
}

void NavSurfaceCore::recycle(std::shared_ptr<NavBuildJob> job) {
    // Enough for the few requests a frame brings and for a whole rebuild's tiles.
    constexpr std::size_t kSpareJobs = 4;
    constexpr std::size_t kSpareTasks = 2 * kNavMaxTiles;
    if (!job) return;
    // Two pointers share an owner when neither orders before the other, which finds this job
    // without locking each weak pointer.
    std::erase_if(pending_, [&](const std::weak_ptr<NavBuildJob>& weak) {
        return weak.expired() || (!weak.owner_before(job) && !job.owner_before(weak));
    });
    for (std::unique_ptr<NavTileTask>& task : job->tasks) {
        if (spareTasks_.size() >= kSpareTasks) break;
        // Clearing keeps the vectors' capacity, which is the point of reusing tasks.
        task->sources.clear();
        task->volumes.clear();
        task->superseded.store(false, std::memory_order_relaxed);
        // Frees tile data that was never handed to the mesh, such as that of a superseded task.
        task->result = {};
        spareTasks_.push_back(std::move(task));
    }
    // Destroys the tasks left over when the spare list was full.
    job->tasks.clear();
    if (spareJobs_.size() < kSpareJobs) spareJobs_.push_back(std::move(job));
}

// A job can outlive this call through its other holders, so it is flagged rather than destroyed.
// The hashes in requested_ are left alone; reset clears them itself.
void NavSurfaceCore::discardPending() {
    for (const auto& weak : pending_) {
        if (auto job = weak.lock()) job->discarded.store(true, std::memory_order_relaxed);
    }
    pending_.clear();
    unapplied_.clear();
}

bool NavSurfaceCore::apply(NavBuildJob& job) {
    if (job.discarded.load(std::memory_order_relaxed) || !mesh_) return false;
    bool changed = false;
    for (auto& task : job.tasks) {
        // The entry goes only if it still points at this task. If a newer request has taken it
        // over, it has to stay until that request is applied.
        if (auto it = findUnapplied(task->coord); it != unapplied_.end() && it->second == task.get())
            unapplied_.erase(it);
        if (task->superseded.load(std::memory_order_relaxed)) continue;
        swapTile(*task);
        changed = true;
    }
    return changed;
}

void NavSurfaceCore::swapTile(NavTileTask& task) {
    const NavTileCoord c = task.coord;
    // A failed build is logged but not skipped: the old tile is still removed, and with no data
    // the place stays empty.
    if (!task.result.problem.empty()) {
        log::error("NavSurface: tile (" + std::to_string(c.x) + ", " + std::to_string(c.z) +
                   ") could not be built: " + task.result.problem);
    }
    // Detour refuses to add a tile where one already exists, so the old one has to go first.
    if (const dtTileRef old = mesh_->getTileRefAt(c.x, c.z, 0)) mesh_->removeTile(old, nullptr, nullptr);
    NavTileData& data = task.result.data;
    if (data.empty()) return;
    // With DT_TILE_FREE_DATA the mesh owns the buffer once the add succeeds. After a failure the
    // task still owns it and frees it later.
    if (dtStatusFailed(mesh_->addTile(data.data(), data.size(), DT_TILE_FREE_DATA, 0, nullptr))) {
        log::error("NavSurface: tile (" + std::to_string(c.x) + ", " + std::to_string(c.z) +
                   ") does not fit into the mesh (at most " + std::to_string(kNavMaxTiles) + " tiles)");
        return;
    }
    // Gives up ownership without freeing; otherwise the buffer would be freed twice.
    data.release();
}

int NavSurfaceCore::tileCount() const {
    if (!mesh_) return 0;
    int count = 0;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Detour keeps a fixed array of tile slots, and a slot without a header is unused.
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
