#pragma once
// A field of grass cells laid out as the game lays its own: leaves of 4 by 4 cells of 0.1 covering x from
// -2.4 to 2.4 and z from 0 to `length`. Each leaf owns a walkable object that is active once the leaf is
// cut and carries the plug-in's mesh of its cut cells (the whole leaf once every cell is cut). The local
// update is the field's: bounds rounded to tiles and widened by 2.5 tiles, the walkables touching them
// gathered under the collection root for the call and put back straight after.
//
// Shared by the navigation tests and benchmarks.

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/geom/NativePlugin.h"
#include "platform/math/Bounds.h"
#include "platform/nav/NavSourceMesh.h"
#include "platform/nav/NavSurface.h"
#include "platform/object/Object.h"

namespace platform::test {

class CutField {
public:
    static constexpr float kCell = 0.1f;
    static constexpr float kLeaf = 0.4f;
    static constexpr float kHalfWidth = 2.4f;

    // `collectRoot` is where local updates look for sources (the game's optimizingNav); the walkables wait
    // under `home` (outside it, but inside the surface's own collection for whole builds) and are gathered
    // under an object inside it for each local update.
    CutField(Object& collectRoot, Object& home, float length)
        : collectRoot_(collectRoot),
          active_(*Object::create("activeWalkable", &collectRoot)),
          inactive_(*Object::create("inactiveWalkable", &home)),
          columns_(static_cast<int>(std::lround(2 * kHalfWidth / kLeaf))),
          rows_(static_cast<int>(std::ceil(length / kLeaf))) {
        leaves_.resize(static_cast<std::size_t>(columns_ * rows_));
    }

    // Cuts every cell whose centre lies within `radius` of p on the ground plane; true when any was cut.
    bool cut(Vec3 p, float radius) {
        bool any = false;
        const int c0 = column(p.x - radius), c1 = column(p.x + radius);
        const int r0 = row(p.z - radius), r1 = row(p.z + radius);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) any |= cutLeaf(c, r, p, radius);
        }
        return any;
    }

    // The field's local update over the ground rectangle [min, max] (x and z).
    void updateRegion(NavSurface& surface, float minX, float minZ, float maxX, float maxZ) {
        const Bounds bounds = regionBounds(surface, minX, minZ, maxX, maxZ);
        gather(bounds);
        surface.updateRegionAsync({}, bounds, &collectRoot_.transform());
        putBack();
    }

    // The update's bounds: each edge rounded to the nearest tile edge and pushed 2.5 tiles out.
    static Bounds regionBounds(const NavSurface& surface, float minX, float minZ, float maxX, float maxZ) {
        const float t = surface.tileWorldSize();
        const Vec3 lo{t * (std::floor(minX / t + 0.5f) - 2.5f), -0.5f,
                      t * (std::floor(minZ / t + 0.5f) - 2.5f)};
        const Vec3 hi{t * (std::ceil(maxX / t - 0.5f) + 2.5f), 0.5f, t * (std::ceil(maxZ / t - 0.5f) + 2.5f)};
        return Bounds::fromMinMax(lo, hi);
    }

    // Moves the active walkables touching the bounds under the collection root, and back.
    void gather(const Bounds& bounds) {
        const Vec3 lo = bounds.min(), hi = bounds.max();
        for (int r = std::max(row(lo.z), 0); r <= std::min(row(hi.z), rows_ - 1); ++r) {
            for (int c = std::max(column(lo.x), 0); c <= std::min(column(hi.x), columns_ - 1); ++c) {
                Leaf& leaf = leaves_[index(c, r)];
                if (!leaf.walkable || !leaf.walkable->object().activeSelf()) continue;
                leaf.walkable->transform().setParent(&active_.transform(), false);
                gathered_.push_back(&leaf.walkable->transform());
            }
        }
    }
    void putBack() {
        for (auto it = gathered_.rbegin(); it != gathered_.rend(); ++it)
            (*it)->setParent(&inactive_.transform(), false);
        gathered_.clear();
    }
    Transform& collectRoot() { return collectRoot_.transform(); }

    int cutLeafCount() const {
        int n = 0;
        for (const Leaf& leaf : leaves_) n += leaf.removed.empty() ? 0 : 1;
        return n;
    }

private:
    struct Leaf {
        std::uint16_t cutCells = 0;
        std::vector<std::int32_t> removed;  // (column, row) pairs in cut order, as the plug-in takes them
        NavSourceMesh* walkable = nullptr;
    };

    int column(float x) const { return static_cast<int>(std::floor((x + kHalfWidth) / kLeaf)); }
    int row(float z) const { return static_cast<int>(std::floor(z / kLeaf)); }
    std::size_t index(int c, int r) const { return static_cast<std::size_t>(r * columns_ + c); }
    Vec3 centre(int c, int r) const { return {-kHalfWidth + (c + 0.5f) * kLeaf, 0, (r + 0.5f) * kLeaf}; }

    bool cutLeaf(int c, int r, Vec3 p, float radius) {
        if (c < 0 || c >= columns_ || r < 0 || r >= rows_) return false;
        Leaf& leaf = leaves_[index(c, r)];
        const Vec3 at = centre(c, r);
        bool any = false;
        for (int cell = 0; cell < 16; ++cell) {
            const int cc = cell % 4, cr = cell / 4;
            const float x = at.x - 2 * kCell + (cc + 0.5f) * kCell,
                        z = at.z - 2 * kCell + (cr + 0.5f) * kCell;
            if ((leaf.cutCells >> cell & 1) || std::hypot(x - p.x, z - p.z) > radius) continue;
            leaf.cutCells |= static_cast<std::uint16_t>(1u << cell);
            leaf.removed.insert(leaf.removed.end(), {cc, cr});
            any = true;
        }
        if (any) refresh(leaf, at);
        return any;
    }

    void refresh(Leaf& leaf, Vec3 at) {
        if (!leaf.walkable) {
            Object* o = Object::create("walkable", &inactive_);
            o->transform().setLocalPosition(at);
            leaf.walkable = o->addComponent<NavSourceMesh>();
        }
        leaf.walkable->object().setActive(true);
        const float h = kLeaf * 0.5f;
        if (leaf.cutCells == 0xFFFF) {
            leaf.walkable->setMesh({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}}, {0, 1, 2, 0, 2, 3});
            return;
        }
        plugin().makeMesh(leaf.removed);
        std::vector<float> xyz(static_cast<std::size_t>(plugin().getVertexCount()) * 3);
        std::vector<std::int32_t> indices(static_cast<std::size_t>(plugin().getIndexCount()));
        plugin().getMesh(xyz, indices, kCell);
        std::vector<Vec3> vertices;
        for (std::size_t i = 0; i + 2 < xyz.size(); i += 3)
            vertices.push_back({xyz[i], xyz[i + 1], xyz[i + 2]});
        leaf.walkable->setMesh(std::move(vertices), {indices.begin(), indices.end()});
    }

    static GeometryPlugin& plugin() {
        static GeometryPlugin shared;
        return shared;
    }

    Object& collectRoot_;
    Object& active_;
    Object& inactive_;
    int columns_;
    int rows_;
    std::vector<Leaf> leaves_;
    std::vector<Transform*> gathered_;
};

}  // namespace platform::test
