#pragma once
// Engine-internal: copies live build sources into a snapshot on the main thread. Each source enters with
// its world-space triangles, its area after the markups, and a hash of what can change its geometry
// (identity, version, world matrix, area); triangles with a non-finite corner or no area are dropped.

#include <span>
#include <unordered_map>

#include "platform/math/Bounds.h"
#include "platform/nav/NavTileBuilder.h"

namespace platform {
class NavModifier;
class NavModifierVolume;
class NavSourceMesh;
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

struct NavCollectOptions {
    const NavSurfaceSettings* settings = nullptr;
    const NavBuildConfig* config = nullptr;
    const NavMarkups* markups = nullptr;
    // A local update reads only sources that can reach its tiles.
    const Bounds* region = nullptr;
};

void collectSources(std::span<NavSourceMesh* const> sources, const NavCollectOptions& options, NavSnapshot& out);
void collectVolumes(std::span<NavModifierVolume* const> volumes, const NavSurfaceSettings& settings,
                    NavSnapshot& out);

}  // namespace platform::detail
