#pragma once
// Engine-internal: the side of a navigation build that runs off the main thread. A build works on a snapshot
// (world-space triangles with their areas, copied when the build was asked for), so a worker never touches a
// live object; it turns the snapshot's triangles near one tile into Detour tile data.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/nav/NavTypes.h"

namespace platform::detail {

// The voxel grid and agent shape of one surface, in the units Recast wants.
struct NavBuildConfig {
    float voxelSize = 0.05f;
    float voxelHeight = 0.01f;
    int tileVoxels = 64;
    int borderVoxels = 4;
    float agentRadius = 0.05f;
    float agentHeight = 0.3f;
    float agentClimb = 0.05f;
    float agentSlope = 30.0f;
    float minRegionArea = 0.0f;  // world units squared

    float tileWorldSize() const { return voxelSize * static_cast<float>(tileVoxels); }
    float borderWorldSize() const { return voxelSize * static_cast<float>(borderVoxels); }
    int walkableRadiusVoxels() const;
    int walkableHeightVoxels() const;
    int walkableClimbVoxels() const;
    // Folds every value a tile's geometry depends on, so tiles built with other settings never match.
    std::uint64_t hash() const;
};

struct NavTileCoord {
    int x = 0;
    int z = 0;
    friend bool operator==(NavTileCoord, NavTileCoord) = default;
};

// What planning needs of a source: where it may reach and what can change its geometry.
struct NavSourceBox {
    Vec3 min;
    Vec3 max;
    std::uint64_t hash = 0;  // identity, version, world matrix and area
};

struct NavSnapshotSource {
    Vec3 min;  // world box of its triangles
    Vec3 max;
    int firstTriangle = 0;
    int triangleCount = 0;
};

struct NavSnapshotVolume {
    std::vector<float> hull;  // convex outline on the ground plane, x y z per point
    float minY = 0.0f;
    float maxY = 0.0f;
    Vec3 min;
    Vec3 max;
    int area = kNavAreaWalkable;
    std::uint64_t hash = 0;
};

// Everything one build reads, copied on the main thread.
struct NavSnapshot {
    std::vector<float> vertices;       // world x y z
    std::vector<int> triangles;        // three vertex indices each
    std::vector<unsigned char> areas;  // the navigation area of each triangle
    std::vector<NavSnapshotSource> sources;
    std::vector<NavSnapshotVolume> volumes;
};

// Detour tile data in Detour's own allocation; handed to the mesh, which then frees it.
class NavTileData {
public:
    NavTileData() = default;
    NavTileData(unsigned char* data, int size) : data_(data), size_(size) {}
    ~NavTileData();
    NavTileData(NavTileData&& other) noexcept;
    NavTileData& operator=(NavTileData&& other) noexcept;
    NavTileData(const NavTileData&) = delete;
    NavTileData& operator=(const NavTileData&) = delete;

    bool empty() const { return data_ == nullptr; }
    int size() const { return size_; }
    unsigned char* data() const { return data_; }
    // The mesh owns it now.
    unsigned char* release();

private:
    unsigned char* data_ = nullptr;
    int size_ = 0;
};

struct NavTileResult {
    NavTileData data;     // empty when nothing walkable reaches the tile
    std::string problem;  // set when the build failed; the main thread logs it
};

// The most polygons one tile may hold (the poly bits of a Detour reference).
inline constexpr int kNavMaxPolysPerTile = 4096;
inline constexpr int kNavMaxTiles = 1024;

// The tiles whose builds read geometry inside [min, max] (a tile reads its border beyond its own square).
struct NavTileRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive
    bool empty() const { return x1 < x0 || z1 < z0; }
};
NavTileRange tilesTouching(const NavBuildConfig& config, Vec3 min, Vec3 max);

// Builds tile `tile` from the listed sources and volumes of the snapshot.
NavTileResult buildNavTile(const NavBuildConfig& config, const NavSnapshot& snapshot,
                           std::span<const int> sources, std::span<const int> volumes, NavTileCoord tile);

// The area Recast rasterises for a navigation area: "not walkable" becomes solid but unwalkable.
unsigned char recastAreaOf(int navArea);

// 64-bit hashing. A tile's hash sums the mixed hashes of what it reads, which does not depend on order:
// sources are collected in hierarchy order, and re-parenting changes that without changing any geometry.
std::uint64_t mixHash(std::uint64_t value);
std::uint64_t hashFloats(std::uint64_t seed, std::span<const float> values);

}  // namespace platform::detail

template <>
struct std::hash<platform::detail::NavTileCoord> {
    std::size_t operator()(platform::detail::NavTileCoord c) const {
        return (static_cast<std::size_t>(static_cast<std::uint32_t>(c.x)) << 32) ^
               static_cast<std::uint32_t>(c.z);
    }
};
