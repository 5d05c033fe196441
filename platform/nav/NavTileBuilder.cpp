#include "platform/nav/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace platform::detail {
namespace {

// Recast reports failures through its context; collect them for the main thread's log.
class CollectingContext final : public rcContext {
public:
    CollectingContext() : rcContext(false) { enableLog(true); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<std::size_t>(std::max(len, 0)));
    }
};

template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;

// Small regions merge into their neighbours when they can, so a jagged cut does not make a polygon per notch.
constexpr int kMergeRegionVoxels = 400;
constexpr float kMaxContourError = 1.3f;  // voxels

// Tile coordinates are clamped far beyond any level, so absurd positions cannot overflow the integer grid.
constexpr float kMaxTileCoord = 1 << 20;

int tileIndex(float world, float tile) {
    return static_cast<int>(std::floor(std::clamp(world / tile, -kMaxTileCoord, kMaxTileCoord)));
}

// Recast quantises heights to whole voxels and rounds a flat floor's top up by one. Placing the grid just
// below each voxel boundary keeps a floor at a multiple of the voxel height (the ground at y 0) a hair above
// its true height instead of a whole voxel, whatever heights a tile's geometry spans.
float alignedBottom(float minY, float voxelHeight) {
    return (std::floor(minY / voxelHeight) - 1.0f + 1e-3f) * voxelHeight;
}

NavTileResult failure(const char* step, const CollectingContext& ctx) {
    NavTileResult result;
    result.problem = std::string(step) + (ctx.errors.empty() ? "" : ": " + ctx.errors);
    return result;
}

}  // namespace

int NavBuildConfig::walkableRadiusVoxels() const {
    return static_cast<int>(std::ceil(agentRadius / voxelSize - 1e-3f));
}
int NavBuildConfig::walkableHeightVoxels() const {
    return static_cast<int>(std::ceil(agentHeight / voxelHeight - 1e-3f));
}
int NavBuildConfig::walkableClimbVoxels() const {
    return static_cast<int>(std::floor(agentClimb / voxelHeight + 1e-3f));
}

std::uint64_t NavBuildConfig::hash() const {
    const float values[] = {voxelSize,
                            voxelHeight,
                            static_cast<float>(tileVoxels),
                            static_cast<float>(borderVoxels),
                            agentRadius,
                            agentHeight,
                            agentClimb,
                            agentSlope,
                            minRegionArea};
    return hashFloats(0x6e61762d636f6e66ull, values);
}

NavTileData::~NavTileData() {
    if (data_) dtFree(data_);
}

NavTileData::NavTileData(NavTileData&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

NavTileData& NavTileData::operator=(NavTileData&& other) noexcept {
    if (this != &other) {
        if (data_) dtFree(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

unsigned char* NavTileData::release() {
    size_ = 0;
    return std::exchange(data_, nullptr);
}

std::uint64_t mixHash(std::uint64_t value) {
    // splitmix64's finaliser: every input bit reaches every output bit.
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

std::uint64_t hashFloats(std::uint64_t seed, std::span<const float> values) {
    // A multiply-xor chain with one full mix at the end: hundreds of sources are hashed per local update.
    std::uint64_t h = mixHash(seed);
    for (float v : values) h = (h ^ std::bit_cast<std::uint32_t>(v)) * 0x100000001b3ull;
    return mixHash(h);
}

unsigned char recastAreaOf(int navArea) {
    if (navArea == kNavAreaNotWalkable) return RC_NULL_AREA;
    return static_cast<unsigned char>(std::clamp(navArea, 0, kNavAreaCount - 1) + 1);
}

NavTileRange tilesTouching(const NavBuildConfig& config, Vec3 min, Vec3 max) {
    const float t = config.tileWorldSize();
    const float b = config.borderWorldSize();
    if (!std::isfinite(min.x) || !std::isfinite(min.z) || !std::isfinite(max.x) || !std::isfinite(max.z))
        return {};
    return {tileIndex(min.x - b, t), tileIndex(min.z - b, t), tileIndex(max.x + b, t),
            tileIndex(max.z + b, t)};
}

NavTileResult buildNavTile(const NavBuildConfig& config, const NavSnapshot& snapshot,
                           std::span<const int> sources, std::span<const int> volumes, NavTileCoord tile) {
    CollectingContext ctx;
    if (sources.empty()) return {};

    const float cs = config.voxelSize;
    const float ch = config.voxelHeight;
    const float t = config.tileWorldSize();
    const float border = config.borderWorldSize();
    const int walkableHeight = config.walkableHeightVoxels();
    const int walkableClimb = config.walkableClimbVoxels();

    float minY = std::numeric_limits<float>::max();
    float maxY = std::numeric_limits<float>::lowest();
    for (int s : sources) {
        minY = std::min(minY, snapshot.sources[s].min.y);
        maxY = std::max(maxY, snapshot.sources[s].max.y);
    }
    const float bmin[3] = {static_cast<float>(tile.x) * t - border, alignedBottom(minY, ch),
                           static_cast<float>(tile.z) * t - border};
    const float bmax[3] = {static_cast<float>(tile.x + 1) * t + border, maxY + config.agentHeight + ch,
                           static_cast<float>(tile.z + 1) * t + border};
    const int side = config.tileVoxels + 2 * config.borderVoxels;

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, side, side, bmin, bmax, cs, ch))
        return failure("heightfield", ctx);

    const int vertexCount = static_cast<int>(snapshot.vertices.size() / 3);
    std::vector<unsigned char> areas;
    for (int s : sources) {
        const NavSnapshotSource& src = snapshot.sources[s];
        const int* tris = snapshot.triangles.data() + static_cast<std::ptrdiff_t>(src.firstTriangle) * 3;
        areas.resize(static_cast<std::size_t>(src.triangleCount));
        for (int i = 0; i < src.triangleCount; ++i)
            areas[i] = recastAreaOf(snapshot.areas[static_cast<std::size_t>(src.firstTriangle + i)]);
        rcClearUnwalkableTriangles(&ctx, config.agentSlope, snapshot.vertices.data(), vertexCount, tris,
                                   src.triangleCount, areas.data());
        if (!rcRasterizeTriangles(&ctx, snapshot.vertices.data(), vertexCount, tris, areas.data(),
                                  src.triangleCount, *solid, walkableClimb))
            return failure("rasterise", ctx);
    }

    // No ledge filter: cut grass ends at thin air (uncut grass is not in the mesh), so every walkable edge
    // would count as a ledge and lose a voxel on top of the agent radius, and a latch's narrow strip with it.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *compact))
        return failure("compact heightfield", ctx);
    solid.reset();
    if (compact->spanCount == 0) return {};

    if (!rcErodeWalkableArea(&ctx, config.walkableRadiusVoxels(), *compact)) return failure("erode", ctx);
    for (int v : volumes) {
        const NavSnapshotVolume& vol = snapshot.volumes[v];
        rcMarkConvexPolyArea(&ctx, vol.hull.data(), static_cast<int>(vol.hull.size() / 3), vol.minY, vol.maxY,
                             recastAreaOf(vol.area), *compact);
    }

    // Monotone partitioning. The watershed seeds its regions on the distance field, so a tile whose only
    // ground is a strip two voxels wide (a latch's cut after erosion) gets no region at all; the layer
    // partition merges regions across areas.
    const int minRegion = static_cast<int>(std::lround(config.minRegionArea / (cs * cs)));
    if (!rcBuildRegionsMonotone(&ctx, *compact, config.borderVoxels, minRegion,
                                std::max(minRegion, kMergeRegionVoxels)))
        return failure("regions", ctx);

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, kMaxContourError, 0, *contours))
        return failure("contours", ctx);
    if (contours->nconts == 0) return {};

    PolyMesh polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *polys))
        return failure("polygons", ctx);
    if (polys->npolys == 0) return {};
    if (polys->npolys > kNavMaxPolysPerTile) {
        NavTileResult result;
        result.problem = std::to_string(polys->npolys) + " polygons, more than a tile holds (" +
                         std::to_string(kNavMaxPolysPerTile) + "); the tile is left empty";
        return result;
    }

    // Detour areas and filter flags speak navigation areas, not Recast's shifted ids.
    for (int i = 0; i < polys->npolys; ++i) {
        const int navArea = std::max(polys->areas[i] - 1, 0);
        polys->areas[i] = static_cast<unsigned char>(navArea);
        polys->flags[i] = static_cast<unsigned short>(1u << navArea);
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    // No height detail: the levels are flat, so the polygons' own corners carry the height, and Detour
    // triangulates the polygons itself.
    params.tileX = tile.x;
    params.tileY = tile.z;
    params.tileLayer = 0;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.walkableHeight = config.agentHeight;
    params.walkableRadius = config.agentRadius;
    params.walkableClimb = config.agentClimb;
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return failure("tile data", ctx);
    NavTileResult result;
    result.data = NavTileData(data, size);
    return result;
}

}  // namespace platform::detail
