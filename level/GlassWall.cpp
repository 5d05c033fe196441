/*
 * Breaking starts when an object carrying BreakGlass collides with the wall. Before that, onStart
 * has moved the navigation blocker out from under the wall, so that switching the wall off in
 * Break does not switch the blocker off with it. Break shows the pieces, hides the wall, clears
 * the blocker and then asks Field for a navigation update around it. The two free functions take
 * what they change as arguments.
 */
#include "level/GlassWall.h"

#include <cmath>

#include "level/BreakGlass.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavTypes.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collision.h"

namespace Kivo {

void ClearBlocker(platform::NavModifier& modifier, const platform::Object& wall) {
    const platform::Vec3 at = wall.transform().position();
    modifier.transform().setPosition({at.x, BrokenBlockerHeight, at.z});
    modifier.setArea(platform::kNavAreaWalkable);
}

void ShowShatter(platform::Object& shatter) {
    shatter.setActive(true);
    if (Gameplay* gameplay = Gameplay::Instance.get()) shatter.transform().setParent(&gameplay->transform());
}

void GlassWall::onStart() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    platform::Transform* root = gameplay ? gameplay->OptimizingNav() : nullptr;
    if (navMeshModifier && root) navMeshModifier->transform().setParent(root);
}

void GlassWall::onCollisionEnter(const platform::Collision& collision) {
    if (collision.object().getComponent<BreakGlass>()) Break();
}

void GlassWall::Break() {
    if (shatter) ShowShatter(*shatter);
    object().setActive(false);
    platform::NavModifier* modifier = navMeshModifier.get();
    if (!modifier) return;
    ClearBlocker(*modifier, object());
    const platform::Vec3 scale = transform().localScale();
    // The update comes after ClearBlocker so that it finds the blocker already walkable. The
    // extent is twice the wall's horizontal diagonal: a scale of 3 in x and 4 in z gives 2 * 5 =
    // 10.
    Field::UpdateNavRegion(modifier->transform().position(),
                           2 * std::sqrt(scale.x * scale.x + scale.z * scale.z));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GlassWall, "GlassWall") {
    type.field("shatter", &Kivo::GlassWall::shatter);
    type.field("navMeshModifier", &Kivo::GlassWall::navMeshModifier);
}
