#pragma once
// A melee guard. For now: its running index, its states and the level's end and revive switching it; sight,
// patrols, alerts, attacks, damage and death are still to come.

#include "platform/event/Multicast.h"
#include "platform/object/Component.h"

namespace platform {
class Transform;
}

namespace Kivo {

class RedMan : public platform::Behaviour {
public:
    enum class MState {
        None,
        Idle,
        IdleBack,
        Hited,
        PartolRotate,
        Patrol,
        Chasing,
        BrainStorm,
        QuickPatrol,
        Attacking,
        Dead,
        Win,
        Lose,
        Freeze,
    };

    // The running index; the level driver restarts it at every level load.
    static inline int RedmanCount = 0;
    // A guard or gunman died (its scene node).
    static inline platform::Multicast<platform::Transform*> OnDead;
    // The gunman's death reaches the guards through this.
    static void OnAllyDead(platform::Transform* dead);

    // Takes the next running index.
    void onStart() override;

    MState State() const { return state; }
    void ChangeState(MState next) { state = next; }
    // After a revive: back to the post.
    void ChangeStateOnRespawn() { ChangeState(MState::Idle); }
    int Index() const { return index; }

private:
    MState state = MState::Idle;
    int index = 0;
};

}  // namespace Kivo
