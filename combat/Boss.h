#pragma once
// A boss of a level. Only what the level's set-up and its end need is here: whether it is a real boss
// (a chapter boss worth 5 kills, whose death wins the level), its states' names and the death event.
// Its brain, attacks, health and intro are still to come.

#include "platform/event/Multicast.h"
#include "platform/object/Component.h"

namespace Kivo {

class Boss : public platform::Behaviour {
public:
    enum class State { Idle, Win };

    // Raised 2 s after a real boss died, with the level's win.
    static inline platform::Multicast<> OnDead;

    void ChangeState(State next) { state = next; }
    State CurrentState() const { return state; }

    // Editor-set.
    bool isBoss = true;  // false for the smaller bosses that count as 1 kill

private:
    State state = State::Idle;
};

}  // namespace Kivo
