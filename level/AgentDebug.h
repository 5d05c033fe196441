#pragma once
// Shows an agent's path in the editor's debug view, in its own colour.

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class NavAgent;
}

namespace Kivo {

class AgentDebug : public platform::Behaviour {
public:
    // Finds the agent.
    void onCreate() override;

    // Editor-set.
    platform::Color GizmosColor{0, 0, 1, 1};

    platform::Ref<platform::NavAgent> agent;
};

}  // namespace Kivo
