#pragma once
// The quadtree demo scene's driver: each press of the pointer drops a marker on the ground where the main
// camera looks through the pointer and offers it to a 10 by 10 tree round the origin; every frame the
// tree's cells are outlined in red gizmo lines. A marker the tree refuses stays in the scene, untracked.

#include <memory>

#include "level/MyTree.h"
#include "level/QuadTree.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace Kivo {

class QuadtreeTest : public platform::Behaviour {
public:
    static constexpr float kRootSize = 10.0f;

    // Editor-set.
    platform::Ref<MyTree> myTreeTemplate;

    std::unique_ptr<QuadTree> rootTree;

    void onStart() override;
    void onFrame() override;

private:
    void PlaceTreeUnderPointer();
};

}  // namespace Kivo
