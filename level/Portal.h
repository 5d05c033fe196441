#pragma once
// A portal pad standing for one end of a pair; it carries nobody.

#include "platform/assets/EnumNames.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Transform;
}

namespace Kivo {

class Portal : public platform::Behaviour {
public:
    enum class PortalType { IN, OUT };

    // Editor-set.
    PortalType type = PortalType::IN;
    platform::Ref<Portal> pOut;  // the other end
    platform::Ref<platform::Transform> pointPortal;
};

MEADOWRAID_ENUM(Portal::PortalType, {"IN", Portal::PortalType::IN}, {"OUT", Portal::PortalType::OUT})

}  // namespace Kivo
