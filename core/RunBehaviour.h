#pragma once
// An animation-state hook for the careful run: entering the state sets the animator's integer "RunType" to
// 1 and logs "Run_Care". Content attaches it to a state as {"type": "RunBehaviour"}.

#include "platform/anim/AnimStateHook.h"

namespace Kivo {

class RunBehaviour : public platform::AnimStateHook {
public:
    static constexpr const char* kTypeName = "RunBehaviour";

    void onStateEnter(platform::Animator& animator, const platform::AnimStateInfo& state, int layer) override;
};

}  // namespace Kivo
