#pragma once
// A cart full of gems: the first baby to bump into it shakes it, and its gems burst out in a spiral and
// fly to the squad's leader, one coin each.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collision;
class Object;
}  // namespace platform

namespace Kivo {

class GemCart : public platform::Behaviour {
public:
    void onCollisionEnter(const platform::Collision& collision) override;

    // Editor-set.
    platform::Ref<platform::Object> gemInside;
    platform::Ref<platform::Object> glowFx;
    bool disableAfterFinish = false;  // the emptied cart goes

private:
    void Empty();
};

}  // namespace Kivo
