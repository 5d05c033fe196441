#pragma once
// A square block of the grass quadtree. Roots are 6.4 wide; each level halves the side down to leaves of
// 0.4, which hold 4 by 4 tufts. Blocks wholly outside the strip -2.25 < x < 2.25 are left out.
//
// Cutting removes tufts; a block goes from intact to Broken (first cut) to Finished (nothing left) and never
// grows back. Each block owns a walkable object (a mesh filter under the driver's inactiveWalkable) that
// stands for its cut ground in the navigation: a leaf's is active from its first cut and covers the cells
// cut so far; a finished block's covers the whole square. A non-leaf takes over from its children when a
// later cut reaches it after all of them finished, one level per such cut, so cut ground always has exactly
// one active walkable over it.
//
// Vertex and index counts follow every cut, so the quadrant renderers can size their buffers exactly.

#include <array>
#include <cstdint>
#include <list>
#include <memory>

#include "level/GrassUnit.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"

namespace platform {
class Mesh;
class MeshFilter;
}  // namespace platform

namespace Kivo {

class BaseCarve;
class Field;
class GrassRenderer;
class RectDomain;

class GrassBlock {
public:
    static constexpr int MinBlockWidth = 4;  // cells along a leaf's side
    static constexpr std::array<platform::Vec3, 4> childPositions{
        platform::Vec3{-1, 0, -1}, platform::Vec3{-1, 0, 1}, platform::Vec3{1, 0, -1},
        platform::Vec3{1, 0, 1}};

    // Builds the block of half-size `radius` at `position` and its whole subtree. The walkable objects are
    // instances of `walkableTemplate` under the driver's inactiveWalkable, inactive.
    void Init(Field& field, platform::Vec3 position, platform::MeshFilter& walkableTemplate, float radius);

    // Circle cut: tufts within carveRadius (3D) of carvePos, plus those inside the domain when there is
    // one. True when any tuft went.
    bool Carve(platform::Vec3 carvePos, const RectDomain* domain, float carveRadius);
    // Rectangle cut: the tufts strictly inside the domain.
    bool Carve(const RectDomain& domain);
    // Shape cut: the tufts the shape contains (no reach test).
    bool CarveBase(const BaseCarve& carve);

    // Moves the active walkables whose blocks touch the bounds under the driver's activeWalkable.
    void CollectWalkable(const platform::Bounds& bounds);
    // The walkables live outside the level, under the driver: they go with the grass.
    void DestroyWalkables();
    // Appends the remaining tufts of the subtree to the renderer's buffers.
    void AddGrass(GrassRenderer& renderer) const;

    bool IsLeaf() const { return !children; }
    // Four slots (some may be null) for a non-leaf; null for a leaf.
    const std::array<std::unique_ptr<GrassBlock>, 4>* Children() const { return children.get(); }
    const std::list<GrassUnit>& Units() const { return units; }
    int VertexCount() const { return vertexCount; }
    int IndexCount() const { return indexCount; }
    bool Broken() const { return broken; }
    bool Finished() const { return finished; }
    bool RendererOutdated() const { return rendererOutdated; }
    void SetRendererOutdated(bool outdated) { rendererOutdated = outdated; }
    platform::Vec3 Position() const { return position; }
    float SquareSize() const { return squareSize; }
    const platform::Bounds& BlockBounds() const { return bounds; }
    platform::MeshFilter* Walkable() const;
    // The (column, row) cells removed from a leaf, in removal order.
    const std::array<std::array<std::int32_t, 2>, 16>& RemovedUnits() const { return removedUnits; }
    int RemovedUnitCount() const { return nRemovedUnits; }

private:
    using Unit = std::list<GrassUnit>::iterator;

    // Removes the leaf's tufts that `cut` accepts; how many went.
    template <class Cut>
    int RemoveUnits(Cut cut);
    // Runs `cut` on each unfinished child and sums the counts of those cut; then OnBlocksCarved.
    template <class Cut>
    bool CarveChildren(Cut cut);
    void RemoveUnit(Unit node);
    void OnUnitsCarved();
    // Refills the leaf's walkable mesh with the plug-in's mesh over the cells removed so far, in the leaf's
    // frame; the first cut takes a mesh from the field's spares.
    void UpdateCutCellsMesh();
    bool OnBlocksCarved(bool anyBroken, int nRemain);
    void SetWalkableActive(bool active);
    void SumUnitCounts();

    std::unique_ptr<std::array<std::unique_ptr<GrassBlock>, 4>> children;
    std::list<GrassUnit> units;
    std::array<std::array<std::int32_t, 2>, 16> removedUnits{};
    int nRemovedUnits = 0;
    platform::Ref<platform::MeshFilter> walkable;
    Field* field = nullptr;
    // A leaf's walkable mesh while it is partly cut; it goes back to the field when the leaf finishes.
    std::shared_ptr<platform::Mesh> cutCells;
    int vertexCount = 0;
    int indexCount = 0;
    bool broken = false;
    bool finished = false;
    bool rendererOutdated = true;
    float radius = 0;  // circumscribed
    platform::Bounds bounds;
    platform::Vec3 position{};
    float squareSize = 0;
};

}  // namespace Kivo
