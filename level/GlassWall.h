#pragma once
// A glass wall that the squad sees through but cannot pass, until something heavy breaks it: the glass
// shatters, and the ground it stood on becomes walkable. Its navigation blocker lives under the local
// updates' collection root, so the update around the wall sees it gone.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collision;
class NavModifier;
class Object;
}  // namespace platform

namespace Kivo {

// Out of the way of the ground's navigation: where a broken wall's blocker goes.
inline constexpr float BrokenBlockerHeight = 100.0f;

class GlassWall : public platform::Behaviour {
public:
    void onStart() override;
    void onCollisionEnter(const platform::Collision& collision) override;

    // Editor-set.
    platform::Ref<platform::Object> shatter;  // the broken pieces
    platform::Ref<platform::NavModifier> navMeshModifier;

private:
    void Break();
};

// The blocker no longer blocks: lifted out of the ground's way and walkable.
void ClearBlocker(platform::NavModifier& modifier, const platform::Object& wall);
// The pieces fly off under the level driver, since the wall itself is gone.
void ShowShatter(platform::Object& shatter);

}  // namespace Kivo
