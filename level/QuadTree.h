#pragma once
// A point quadtree on the ground plane, for the developer demo. A node keeps up to CAPACITY points; the
// next point that falls in a full node splits it into four quarters and goes to the first quarter that
// holds it (top-left, top-right, bottom-left, bottom-right). The points a node held when it split stay
// in it, and once split it stores nothing more itself. Boxes include their borders, so a point on an
// inner border goes to the first quarter in that order.

#include <memory>
#include <vector>

#include "level/MyTree.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"

namespace Kivo {

class QuadTree {
public:
    static constexpr int CAPACITY = 4;

    // The centre's height is dropped: the box lies flat at y = 0, width along x and height along z.
    QuadTree(platform::Vec3 center, float width, float height);

    // The box holds the tree's position at height 0.
    bool Contains(const MyTree& tree) const;
    // False for a point outside the box, or one no part of the node can take.
    bool Insert(MyTree& tree);
    // The box's outline as four gizmo lines, then each quarter's.
    void DrawGizmos(platform::Color color) const;

    const platform::Bounds& Bounds() const { return bounds; }
    const std::vector<platform::Ref<MyTree>>& Trees() const { return trees; }
    bool Divided() const { return tlTree != nullptr; }
    // Top-left, top-right, bottom-left, bottom-right; empty before the split.
    std::vector<const QuadTree*> Children() const;

private:
    void Split();
    bool InsertIntoChildren(MyTree& tree);

    platform::Bounds bounds;
    std::vector<platform::Ref<MyTree>> trees;
    std::unique_ptr<QuadTree> tlTree;
    std::unique_ptr<QuadTree> trTree;
    std::unique_ptr<QuadTree> blTree;
    std::unique_ptr<QuadTree> brTree;
};

}  // namespace Kivo
