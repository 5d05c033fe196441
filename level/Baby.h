#pragma once
// One baby of the squad, or a captive waiting to be freed (isWhite). For now: its state, its death and
// its boarding of the ship, with the two events the squad and the win judge hear. Walking, attacking,
// health, armour, swimming, skins and the finish run are still to come.

#include "platform/event/Multicast.h"
#include "platform/object/Component.h"

namespace Kivo {

class Baby : public platform::Behaviour {
public:
    enum class BabyState { Idle, LookAround, Running, Dummy, Attack, Swim, Jump, Finish, Win, Dead };

    // A squad baby died; the squad hears it before the win judge.
    static inline platform::Multicast<Baby*> OnBlueBabyDead;
    // A baby boarded the ship; same listeners.
    static inline platform::Multicast<Baby*> OnFinish;

    BabyState State() const { return state; }
    void ChangeState(BabyState next) { state = next; }
    // The death: the squad and the win judge hear of it, then the baby is Dead and its object goes.
    void OnDead();
    // Reached the inside of the ship: hidden, then OnFinish.
    void Board();

    // Editor-set.
    bool isWhite = false;  // a captive not yet freed

private:
    BabyState state = BabyState::Idle;
};

}  // namespace Kivo
