/*
 * Grass is kept as a tree of squares whose leaves own the tufts, and cutting works down the tree
 * and reports back up. A carve call passes through CarveChildren to the leaves, where RemoveUnits
 * takes tufts out and OnUnitsCarved updates the leaf's state and walkable. On the way back each
 * parent sums its children's counts again and OnBlocksCarved settles its own flags.
 * CollectWalkable, AddGrass and DestroyWalkables then read that state, so Init must have built the
 * tree before any of them runs.
 */
#include "level/GrassBlock.h"

#include <array>
#include <span>
#include <vector>

#include "core/AssetManager.h"
#include "level/BaseCarve.h"
#include "level/Field.h"
#include "level/GrassRenderer.h"
#include "level/RectDomain.h"
#include "platform/assets/Templates.h"
#include "platform/geom/NativePlugin.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Kivo {

namespace {

constexpr float kSqrt2 = 1.4142135f;
// The test against this is strict. From a root half-size of 3.2 the sizes run 1.6, 0.8, 0.4 and
// 0.2: the block at 0.4 still splits, and the one at 0.2 is the leaf.
constexpr float kLeafLimit = 0.4f;  // blocks of a smaller half-size are leaves

// One library for the whole run: it is opened on the first partial cut.
platform::GeometryPlugin& Geometry() {
    static platform::GeometryPlugin plugin;
    return plugin;
}

// A block that only touches the strip's edge counts as outside. With an edge at 2.25 and a
// half-size of 0.2, a centre at 2.4 is kept, since its near side is at 2.2, while one at 2.6 is
// left out.
bool OutsideStrip(float centreX, float halfSize) {
    return centreX + halfSize <= Field::MIN_X || centreX - halfSize >= Field::MAX_X;
}

}  // namespace

void GrassBlock::Init(Field& field_, platform::Vec3 position_, platform::MeshFilter& walkableTemplate,
                      float r) {
    field = &field_;
    // The circle through the corners, so the reach tests in Carve never turn away a block whose
    // corner tuft could be cut. A half-size of 0.2 gives about 0.283.
    radius = r * kSqrt2;
    position = position_;
    squareSize = 2 * r;
    bounds = platform::Bounds::fromCenterSize(position, {squareSize, 0, squareSize});

    platform::Object* home = Field::InactiveWalkable() ? &Field::InactiveWalkable()->object() : nullptr;
    platform::MeshFilter* instance =
        platform::instantiate(platform::Ref<platform::MeshFilter>(&walkableTemplate), home);
    if (instance) {
        instance->object().setActive(false);
        instance->transform().setLocalScale(platform::Vec3::one() * squareSize);
        instance->transform().setLocalPosition(position);
        walkable = platform::Ref<platform::MeshFilter>(instance);
    }

    if (r < kLeafLimit) {
        for (int c = 0; c < MinBlockWidth; ++c) {
            for (int w = 0; w < MinBlockWidth; ++w) {
                // The half step puts each tuft in the middle of its cell. With r at 0.2 and a
                // SPACING of 0.1, columns 0 to 3 lie at -0.15, -0.05, 0.05 and 0.15 from the
                // block's centre.
                const platform::Vec3 cell{(c + 0.5f) * Field::SPACING - r + position.x, position.y,
                                          (w + 0.5f) * Field::SPACING - r + position.z};
                units.emplace_back(cell, std::array<std::int32_t, 2>{c, w});
            }
        }
        SumUnitCounts();
        return;
    }
    children = std::make_unique<std::array<std::unique_ptr<GrassBlock>, 4>>();
    for (std::size_t k = 0; k < childPositions.size(); ++k) {
        // A child's centre lies half of r away along x and z: a block of half-size 3.2 has
        // children of half-size 1.6 centred 1.6 to each side, which tile it without overlap.
        const platform::Vec3 centre = position + childPositions[k] * (r / 2);
        // The slot stays null, so every walk over the children has to test for it.
        if (OutsideStrip(centre.x, r / 2)) continue;
        auto& child = (*children)[k];
        child = std::make_unique<GrassBlock>();
        child->Init(field_, centre, walkableTemplate, r / 2);
        vertexCount += child->vertexCount;
        indexCount += child->indexCount;
    }
}

// A block out of reach of both the circle and the domain is dropped with its whole subtree, and
// its counts stay as they were. The result tells the parent whether any tuft went, which decides
// whether the parent's renderer data is out of date.
bool GrassBlock::Carve(platform::Vec3 carvePos, const RectDomain* domain, float carveRadius) {
    const bool inReach = platform::Vec3::distance(carvePos, position) < radius + carveRadius;
    if (!inReach && !(domain && domain->Intersect(position.x, position.z, radius))) return false;
    if (children) {
        return CarveChildren([&](GrassBlock& child) { return child.Carve(carvePos, domain, carveRadius); });
    }
    int removed = RemoveUnits(
        [&](const GrassUnit& u) { return platform::Vec3::distance(u.position, carvePos) <= carveRadius; });
    // This second pass sees only the tufts that the circle left standing, so a tuft inside both
    // shapes is counted and recorded once.
    if (domain) {
        removed +=
            RemoveUnits([&](const GrassUnit& u) { return domain->Contains(u.position.x, u.position.z); });
    }
    if (removed == 0) return false;
    OnUnitsCarved();
    return true;
}

bool GrassBlock::Carve(const RectDomain& domain) {
    if (!domain.Intersect(position.x, position.z, radius)) return false;
    if (children) return CarveChildren([&](GrassBlock& child) { return child.Carve(domain); });
    if (RemoveUnits([&](const GrassUnit& u) { return domain.Contains(u.position.x, u.position.z); }) == 0) {
        return false;
    }
    OnUnitsCarved();
    return true;
}

// Without a reach test the call visits each unfinished leaf and asks the shape about each tuft
// left there, so it costs more than the other two cuts.
bool GrassBlock::CarveBase(const BaseCarve& carve) {
    if (children) return CarveChildren([&](GrassBlock& child) { return child.CarveBase(carve); });
    if (RemoveUnits([&](const GrassUnit& u) { return carve.Contains(u.position); }) == 0) return false;
    OnUnitsCarved();
    return true;
}

template <class Cut>
int GrassBlock::RemoveUnits(Cut cut) {
    int removed = 0;
    for (auto it = units.begin(); it != units.end();) {
        // The successor is taken before the cut because erasing from a list invalidates only the
        // iterator to the erased tuft.
        const auto next = std::next(it);
        if (cut(*it)) {
            RemoveUnit(it);
            ++removed;
        }
        it = next;
    }
    return removed;
}

// A child finished before this cut is not counted as remaining; one that this cut finishes still is, so
// the block takes over from its children only when a later cut reaches it. That way a block never stands
// finished with its own walkable switched off again (it is first cut and finished at once only when all
// its children were already finished, and then nothing of it is cut).
template <class Cut>
bool GrassBlock::CarveChildren(Cut cut) {
    // The sums start again from zero on each cut. A finished child can be skipped because its own
    // counts are zero, while a child that the cut misses still adds its unchanged counts.
    vertexCount = indexCount = 0;
    int nRemain = 4;
    bool anyCut = false;
    for (auto& child : *children) {
        if (!child || child->finished) {
            --nRemain;
            continue;
        }
        // The |= operator runs the cut on each child even after one has reported true. A
        // short-circuiting || would leave the later children uncut.
        anyCut |= cut(*child);
        vertexCount += child->vertexCount;
        indexCount += child->indexCount;
    }
    return OnBlocksCarved(anyCut, nRemain);
}

// The cell and the position are read before the erase, which ends the tuft's life. A leaf starts
// with 16 tufts and each can go only once, so the index stays within the 16 slots.
void GrassBlock::RemoveUnit(Unit node) {
    removedUnits[static_cast<std::size_t>(nRemovedUnits)] = node->intPos;
    ++nRemovedUnits;
    Field::ShowGrassFx(node->position);
    units.erase(node);
}

// Called only after at least one tuft went. The state and the counts are brought up to date even
// when the leaf has no walkable object, and only the mesh work is skipped then.
void GrassBlock::OnUnitsCarved() {
    SetWalkableActive(true);
    broken = true;
    rendererOutdated = true;
    vertexCount = indexCount = 0;
    platform::MeshFilter* filter = walkable.get();
    if (units.empty()) {
        finished = true;
        if (!filter) return;
        // The shared quad stands for the whole square and is stretched to the block's side. A
        // partly cut leaf uses a scale of one instead, since its mesh is already built at the
        // SPACING size.
        filter->transform().setLocalScale(platform::Vec3::one() * squareSize);
        filter->setSharedMesh(AssetManager::Instance() ? AssetManager::Instance()->Quad() : nullptr);
        // The filter has switched to the quad by now, so the mesh is no longer shown when it goes
        // back. A leaf emptied by its first cut never took one.
        if (cutCells) field->GiveBackWalkableMesh(std::move(cutCells));
        return;
    }
    SumUnitCounts();
    if (!filter) return;
    filter->transform().setLocalScale(platform::Vec3::one());
    UpdateCutCellsMesh();
    filter->setMesh(cutCells);
}

void GrassBlock::UpdateCutCellsMesh() {
    platform::GeometryPlugin& geometry = Geometry();
    // The plug-in takes the pairs back to back.
    std::array<std::int32_t, 2 * 16> cells{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(nRemovedUnits); ++i) {
        cells[2 * i] = removedUnits[i][0];
        cells[2 * i + 1] = removedUnits[i][1];
    }
    geometry.makeMesh(
        std::span<const std::int32_t>(cells.data(), static_cast<std::size_t>(nRemovedUnits) * 2));
    // The plug-in's output is copied into the mesh at once, so one set of arrays serves every cut.
    static std::vector<float> xyz;
    static std::vector<std::int32_t> indices;
    static std::vector<platform::Vec3> vertices;
    static std::vector<std::uint32_t> triangles;
    xyz.resize(static_cast<std::size_t>(geometry.getVertexCount()) * 3);
    indices.resize(static_cast<std::size_t>(geometry.getIndexCount()));
    geometry.getMesh(xyz, indices, Field::SPACING);

    vertices.clear();
    for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) vertices.emplace_back(xyz[i], xyz[i + 1], xyz[i + 2]);
    triangles.assign(indices.begin(), indices.end());
    if (!cutCells) cutCells = field->TakeWalkableMesh();
    // Triangles first: the old ones may reach beyond the new vertices.
    cutCells->assignTriangles({});
    cutCells->assignVertices(vertices);
    cutCells->assignTriangles(triangles);
}

bool GrassBlock::OnBlocksCarved(bool anyBroken, int nRemain) {
    // Reached with zero only when each child is null or was finished before this cut. Nothing is
    // cut then, so the function returns false, and the parent still counted this block as
    // remaining; it can take over on the next cut that reaches it.
    if (nRemain <= 0) {
        finished = true;
        for (auto& child : *children) {
            if (child) child->SetWalkableActive(false);
        }
        SetWalkableActive(true);
    }
    if (!anyBroken) return false;
    rendererOutdated = true;
    if (broken) return true;
    broken = true;
    SetWalkableActive(false);
    return true;
}

void GrassBlock::CollectWalkable(const platform::Bounds& within) {
    // Only a cut opens a walkable, and a cut breaks every block on the way down to it: an intact subtree,
    // most of the field around the trail, holds none.
    if ((!broken && !finished) || !bounds.intersects(within)) return;
    platform::MeshFilter* filter = walkable.get();
    // An active walkable already covers all the cut ground of its block, because the children's
    // were switched off when it took over. The search therefore stops here.
    if (filter && filter->object().activeSelf()) {
        if (platform::Transform* active = Field::ActiveWalkable())
            filter->transform().setParent(active, false);
        return;
    }
    if (!children) return;
    for (auto& child : *children) {
        if (child) child->CollectWalkable(within);
    }
}

// Goes through the whole tree, finished and intact blocks alike, because Init made a walkable for
// each block, active or not.
void GrassBlock::DestroyWalkables() {
    if (platform::MeshFilter* filter = walkable.get()) platform::destroy(&filter->object());
    if (!children) return;
    for (auto& child : *children) {
        if (child) child->DestroyWalkables();
    }
}

void GrassBlock::AddGrass(GrassRenderer& renderer) const {
    if (!children) {
        renderer.AddGrass(units);
        return;
    }
    for (const auto& child : *children) {
        // Leaves out the same children as CarveChildren does, so the tufts appended agree with the
        // vertex and index counts.
        if (child && !child->finished) child->AddGrass(renderer);
    }
}

platform::MeshFilter* GrassBlock::Walkable() const {
    return walkable.get();
}

void GrassBlock::SetWalkableActive(bool active) {
    if (platform::MeshFilter* filter = walkable.get()) filter->object().setActive(active);
}

void GrassBlock::SumUnitCounts() {
    vertexCount = indexCount = 0;
    for (const GrassUnit& u : units) {
        vertexCount += u.VertexCount();
        indexCount += u.IndexCount();
    }
}

}  // namespace Kivo
