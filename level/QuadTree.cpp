/*
 * Insert works down recursively: a node rejects points outside its box, stores what it has room
 * for and otherwise passes the point to its quarters. Trees that were stored before a split are
 * not moved, so a full listing must read a node's own trees as well as its children's.
 */
#include "level/QuadTree.h"

#include "platform/math/Ground.h"
#include "platform/render/RenderWorld.h"

namespace Kivo {

// The box is built from half extents, hence the factor 0.5.
QuadTree::QuadTree(platform::Vec3 center, float width, float height)
    : bounds(platform::flat(center), platform::Vec3(width, 0.0f, height) * 0.5f) {}

bool QuadTree::Contains(const MyTree& tree) const {
    return bounds.contains(platform::flat(tree.transform().position()));
}

bool QuadTree::Insert(MyTree& tree) {
    if (!Contains(tree)) return false;
    if (Divided()) return InsertIntoChildren(tree);
    // The fifth point causes the split and is the first to go to a quarter.
    if (static_cast<int>(trees.size()) >= CAPACITY) {
        Split();
        return InsertIntoChildren(tree);
    }
    trees.emplace_back(&tree);
    return true;
}

bool QuadTree::InsertIntoChildren(MyTree& tree) {
    // The chain stops at the first quarter that accepts, so a point on a shared border is stored
    // once.
    return tlTree->Insert(tree) || trTree->Insert(tree) || blTree->Insert(tree) || brTree->Insert(tree);
}

void QuadTree::Split() {
    const platform::Vec3 c = bounds.center;
    const float w = bounds.size().x;
    const float h = bounds.size().z;
    const float halfW = w / 2.0f;
    const float halfH = h / 2.0f;
    // Quarter centres lie a quarter of the size away: a box 8 by 4 around the origin puts the
    // top-left one at (-2, 0, 1), sized 4 by 2.
    tlTree = std::make_unique<QuadTree>(platform::Vec3(c.x - w / 4.0f, 0.0f, c.z + h / 4.0f), halfW, halfH);
    trTree = std::make_unique<QuadTree>(platform::Vec3(c.x + w / 4.0f, 0.0f, c.z + h / 4.0f), halfW, halfH);
    blTree = std::make_unique<QuadTree>(platform::Vec3(c.x - w / 4.0f, 0.0f, c.z - h / 4.0f), halfW, halfH);
    brTree = std::make_unique<QuadTree>(platform::Vec3(c.x + w / 4.0f, 0.0f, c.z - h / 4.0f), halfW, halfH);
}

std::vector<const QuadTree*> QuadTree::Children() const {
    if (!Divided()) return {};
    return {tlTree.get(), trTree.get(), blTree.get(), brTree.get()};
}

void QuadTree::DrawGizmos(platform::Color color) const {
    const platform::Vec3 min = bounds.min();
    const platform::Vec3 max = bounds.max();
    const platform::Vec3 depth = platform::Vec3::forward() * bounds.size().z;
    const platform::Vec3 width = platform::Vec3::right() * bounds.size().x;
    // Two edges start at each of two opposite corners, which closes the rectangle.
    platform::debugLine(min, min + depth, color);
    platform::debugLine(min, min + width, color);
    platform::debugLine(max, max - depth, color);
    platform::debugLine(max, max - width, color);
    for (const QuadTree* child : Children()) child->DrawGizmos(color);
}

}  // namespace Kivo
