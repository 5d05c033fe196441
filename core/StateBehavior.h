#pragma once
// An animation-state hook that tells the animated object when a state begins and ends: entering sends the
// message named State with true, leaving sends it with false. An object with no receiver is fine.
// Content attaches it to a state as {"type": "StateBehavior", "State": "<message>"}.

#include <string>

#include "platform/anim/AnimStateHook.h"

namespace Kivo {

class StateBehavior : public platform::AnimStateHook {
public:
    static constexpr const char* kTypeName = "StateBehavior";

    explicit StateBehavior(std::string state = {}) : State(std::move(state)) {}

    // Editor-set: the message's name.
    std::string State;

    void onStateEnter(platform::Animator& animator, const platform::AnimStateInfo& state, int layer) override;
    void onStateExit(platform::Animator& animator, const platform::AnimStateInfo& state, int layer) override;
};

}  // namespace Kivo
