#pragma once
// A glass wall that stays standing in its frame when broken: the glass gives way to its broken pane and
// the whole navigation mesh is built again.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collision;
class NavModifier;
class Object;
}  // namespace platform

namespace Kivo {

class GlassWall02 : public platform::Behaviour {
public:
    void onCollisionEnter(const platform::Collision& collision) override;
    // The developer's U key breaks it too.
    void onFrame() override;
    void Break();

    // Editor-set.
    platform::Ref<platform::Object> shatter;
    platform::Ref<platform::Object> glass;
    platform::Ref<platform::Object> brokenGlass;
    platform::Ref<platform::NavModifier> navMeshModifier;
};

}  // namespace Kivo
