/*
 * A hit from an object carrying BreakGlass, or the U key, leads to the same Break, which swaps the
 * panes and opens the way through. It borrows ShowShatter and ClearBlocker from GlassWall.
 */
#include "level/GlassWall02.h"

#include "level/BreakGlass.h"
#include "level/Field.h"
#include "level/GlassWall.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/nav/NavModifier.h"
#include "platform/object/Object.h"
#include "platform/physics/Collision.h"

namespace Kivo {

void GlassWall02::onCollisionEnter(const platform::Collision& collision) {
    if (collision.object().getComponent<BreakGlass>()) Break();
}

void GlassWall02::onFrame() {
    if (platform::Input::keyDown(platform::KeyCode::U)) Break();
}

// This object stays active, and each reference may be missing on its own. The blocker is cleared
// before UpdateNavMesh so that the rebuild takes in the ground as walkable.
void GlassWall02::Break() {
    if (glass) glass->setActive(false);
    if (brokenGlass) brokenGlass->setActive(true);
    if (shatter) ShowShatter(*shatter);
    if (platform::NavModifier* modifier = navMeshModifier.get()) ClearBlocker(*modifier, object());
    Field::UpdateNavMesh();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GlassWall02, "GlassWall02") {
    type.field("shatter", &Kivo::GlassWall02::shatter);
    type.field("glass", &Kivo::GlassWall02::glass);
    type.field("brokenGlass", &Kivo::GlassWall02::brokenGlass);
    type.field("navMeshModifier", &Kivo::GlassWall02::navMeshModifier);
}
