/*
 * Ties a quadtree to pointer input so that insertion can be watched live. The tree is built once
 * at start; after that each frame first handles a new press and then draws, so a marker inserted
 * this frame already counts in the outlines. A press becomes a ray, the ray a ground point, and
 * the point a copy of the template, whose MyTree goes into the tree.
 */
#include "level/QuadtreeTest.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Ground.h"
#include "platform/object/Clone.h"
#include "platform/render/Camera.h"

namespace Kivo {

void QuadtreeTest::onStart() {
    rootTree = std::make_unique<QuadTree>(platform::Vec3::zero(), kRootSize, kRootSize);
}

void QuadtreeTest::onFrame() {
    // The tree exists only after onStart, and both calls below dereference it.
    if (!rootTree) return;
    if (platform::Input::pointerDown(0)) PlaceTreeUnderPointer();
    rootTree->DrawGizmos(platform::Color::red());
}

void QuadtreeTest::PlaceTreeUnderPointer() {
    const platform::Camera* view = platform::Camera::mainCamera();
    const MyTree* model = myTreeTemplate.get();
    if (!view || !model) {
        platform::log::warning("QuadtreeTest needs a main camera and a tree template");
        return;
    }
    const platform::Vec2 pointer = platform::Input::pointerPosition();
    const auto ground =
        platform::rayHitGround(view->screenPointToRay(platform::Vec3(pointer.x, pointer.y, 0.0f)));
    // A ray that misses the ground leaves nothing to place, so the press is dropped without a
    // warning.
    if (!ground) return;
    platform::Object* copy = platform::instantiate(model->object(), *ground, platform::Quat::identity());
    // Insert takes a reference, so a failed copy or one without a MyTree has to be ruled out
    // first.
    if (MyTree* tree = copy ? copy->getComponent<MyTree>() : nullptr) rootTree->Insert(*tree);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::QuadtreeTest, "QuadtreeTest") {
    type.field("myTreeTemplate", &Kivo::QuadtreeTest::myTreeTemplate);
}
