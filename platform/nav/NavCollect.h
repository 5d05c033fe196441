#pragma once
// Engine-internal: reads live build sources on the main thread, in two passes. The first takes every source
// with its area after the markups, its world matrix, a box it cannot leave and a hash of what can change
// its geometry (identity, version, matrix, area); that is all planning needs to tell which tiles changed.
// The second copies into the job's snapshot the world-space triangles of only those sources that the
// changed tiles read, dropping triangles with a non-finite corner or no area.

#include <span>
#include <unordered_map>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Mat4.h"
#include "platform/nav/NavBuildQueue.h"
#include "platform/nav/NavTileBuilder.h"

namespace platform {
class Component;
class Mesh;
class NavModifier;
class NavModifierVolume;
class Transform;
struct NavSurfaceSettings;
}  // namespace platform

namespace platform::detail {

struct NavMarkup {
    bool overrideArea = false;
    int area = kNavAreaWalkable;
    bool ignoreFromBuild = false;
};
// Keyed by the modifier's transform: a markup applies to that transform's subtree.
using NavMarkups = std::unordered_map<const Transform*, NavMarkup>;

// The markups of the modifiers that count for a surface: active, enabled, on a layer of its mask and
// affecting its agent type.
NavMarkups markupsFor(const NavSurfaceSettings& settings, std::span<NavModifier* const> modifiers);

class NavWorld;

struct NavCollectOptions {
    const NavSurfaceSettings* settings = nullptr;
    NavWorld* world = nullptr;
    const NavBuildConfig* config = nullptr;
    const NavMarkups* markups = nullptr;
    // A local update reads only sources that can reach its tiles.
    const Bounds* region = nullptr;
};

// A source's triangles in its object's frame, read in place: a NavSourceMesh's own, or those of a render
// MeshFilter's mesh (all sub-meshes).
struct NavGeometry {
    const Component* owner = nullptr;
    const std::vector<Vec3>* vertices = nullptr;
    const std::vector<int>* indices = nullptr;  // a NavSourceMesh's
    const Mesh* mesh = nullptr;                 // or a render mesh's
    Bounds localBounds;
    std::uint64_t identity = 0;  // unique for the run
    std::uint64_t version = 0;
    int triangles = 0;
};

struct NavSourceRef {
    NavGeometry geometry;
    Mat4 matrix;
    int area = kNavAreaWalkable;
};

// The sources that count, with their planning boxes (same order in both).
void gatherSources(std::span<const Component* const> sources, const NavCollectOptions& options,
                   std::vector<NavSourceRef>& refs, std::vector<NavSourceBox>& boxes);
// Gives the job its snapshot: the triangles of the sources its tasks read, and the volumes; the tasks'
// source lists are pointed at the snapshot's entries.
void fillSnapshot(NavWorld& world, NavBuildJob& job, std::span<const NavSourceRef> refs,
                  std::vector<NavSnapshotVolume> volumes);
// Every NavSourceMesh and MeshFilter on the active objects of the subtree, in pre-order. A local update
// walks hundreds of walkables each frame, so this tests exact types rather than using the general lookups.
std::vector<const Component*> sourcesUnder(const Transform& root);
// The same into `found`, which keeps its room between calls.
void sourcesUnder(const Transform& root, std::vector<const Component*>& found);
// The same over every loaded scene.
std::vector<const Component*> allSources();
std::vector<NavSnapshotVolume> collectVolumes(std::span<NavModifierVolume* const> volumes,
                                              const NavSurfaceSettings& settings);

}  // namespace platform::detail
