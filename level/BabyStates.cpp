// The baby's state machine: which changes it refuses, and what each state sets on entry.
#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "core/Config.h"
#include "core/SoundManager.h"
#include "level/Baby.h"
#include "level/Gameplay.h"
#include "level/Ship.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace Kivo {
namespace {

// Angular speed given to the agent for running and swimming; idling passes 0 instead.
constexpr float kTurnSpeed = 360.0f;

}  // namespace

// Every entry is immediate in this build: the delayed switch only exists under the attack-control
// experiment, which stays off.
void Baby::ChangeState(BabyState next, bool /*switchImmediately*/) {
    // Asking for the current state again does nothing, so entry effects such as animation
    // triggers, sounds and the weapon reload are not repeated.
    if (next == state) return;
    if (next == BabyState::Attack) platform::log::info("Attack");
    if (Refuses(next)) return;
    // At most one of these two calls runs, because next differs from state. Both come before
    // Enter, so the new state's own choice of model and agent speed is applied last.
    if (next == BabyState::Swim) ActiveSwim(true);
    if (state == BabyState::Swim) ActiveSwim(false);
    const BabyState previous = state;
    // Enter switches on the member, not on an argument, so the new state must be stored first; the
    // old one travels along as previous.
    state = next;
    if (next != BabyState::Attack)
        if (Weapon* weapon = HeldWeapon()) weapon->Reload();
    // The agent is enabled before Enter because AgentReady is false for a disabled one, and the
    // entry code would then skip its stop and destination calls.
    if (agent) agent->setEnabled(true);
    Enter(previous);
}

// Dead and Win are final. A swimmer cannot turn into a dummy, and it may go idle or run only once
// its position is out of the water; Attack, Finish and Dead are accepted even while swimming.
bool Baby::Refuses(BabyState next) const {
    if (state == BabyState::Dead || state == BabyState::Win) return true;
    if (state != BabyState::Swim) return false;
    if (next == BabyState::Dummy) return true;
    const bool landState = next == BabyState::Idle || next == BabyState::Running;
    return landState && InWater(transform().position());
}

void Baby::Enter(BabyState previous) {
    switch (state) {
        case BabyState::Idle:
            EnterIdle();
            break;
        case BabyState::Running:
            EnterRunning();
            break;
        case BabyState::Attack:
            EnterAttack(previous);
            break;
        case BabyState::Dummy:
            ApplyDummyState();
            break;
        case BabyState::Swim:
            // No model is shown here: ActiveSwim has already hidden it and set the swimming
            // radius.
            RunAgent(swimSpeed, kTurnSpeed);
            break;
        case BabyState::LookAround:
            if (AgentReady()) agent->setStopped(false);
            ShowModel(true);
            Trigger("LookAround");
            break;
        case BabyState::Finish:
            EnterFinish();
            break;
        case BabyState::Dead:
            OnDead();
            break;
        case BabyState::Win:
            EnterWin();
            break;
        case BabyState::Jump:
            break;  // the jump pad moves the baby
    }
}

void Baby::EnterIdle() {
    ShowModel(true);
    // Idling keeps the agent's present speed and only takes away its turning. The runSpeed
    // alternative has no effect, since RunAgent returns at once without an agent.
    RunAgent(agent ? agent->speed() : runSpeed, 0.0f);
    Trigger("Idle");
}

void Baby::EnterRunning() {
    ShowModel(true);
    RunAgent(runSpeed, kTurnSpeed);
    // A driving baby moves with the idle animation instead of a run.
    if (driving) {
        Trigger("Idle");
    } else {
        RefreshRunAnimation();
    }
}

void Baby::EnterFinish() {
    ShowModel(true);
    if (driving) {
        Trigger("Idle");
    } else {
        RefreshRunAnimation();
    }
    // The model and animation are set even if the agent cannot steer; only the walk to the ship
    // needs a ready agent.
    if (!object().activeInHierarchy() || !AgentReady()) return;
    agent->setStopped(false);
    const Gameplay* gameplay = Gameplay::Instance.get();
    if (const Kivo::Ship* ship = gameplay ? gameplay->Ship() : nullptr)
        agent->setDestination(ship->PosInside());
    // With avoidance off, babies heading for the same point inside the ship do not steer around
    // one another.
    agent->setObstacleAvoidance(platform::NavAvoidance::None);
}

void Baby::EnterWin() {
    ShowModel(true);
    Trigger("Win");
    // ChangeState has just enabled the agent, so it is switched off here, on entry, to keep the
    // winner in place.
    if (agent) agent->setEnabled(false);
    Bonus();
}

// The prop stands where the baby stopped; the baby itself is the one the guards do not see.
void Baby::ApplyDummyState() {
    // Zero velocity and a destination at its own position cancel any remaining walk, so the baby
    // does not slide on as a prop.
    if (AgentReady()) {
        agent->setStopped(false);
        agent->setVelocity(platform::Vec3::zero());
        agent->setDestination(transform().position());
    }
    // The swap is undone by ShowModel(true) when a later state shows the model again.
    if (model) model->object().setActive(false);
    Show(dummyObject, true);
    if (Kivo::WeaponController* weapons = weaponController.get()) weapons->ResetWeaponPosition();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("stoner", 0.5f);
}

// Swaps the model for beo and back, and hides the dummy prop both ways. The agent's radius changes
// with it and returns to originAgentRadius on leaving the water.
void Baby::ActiveSwim(bool active) {
    Show(beo, active);
    if (model) model->object().setActive(!active);
    Show(dummyObject, false);
    if (agent) agent->setRadius(active ? swimAgentRadius : originAgentRadius);
    if (active)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("water_jump");
}

// Showing the model also removes the dummy prop, so the two are not seen together; hiding the
// model leaves the prop alone.
void Baby::ShowModel(bool shown) {
    if (model) model->object().setActive(shown);
    if (shown) Show(dummyObject, false);
}

// Speeds are set even on an agent that is off the mesh, while the stop flag is touched only when
// AgentReady holds.
void Baby::RunAgent(float speed, float angularSpeed) {
    if (!agent) return;
    agent->setSpeed(speed);
    agent->setAngularSpeed(angularSpeed);
    if (AgentReady()) agent->setStopped(false);
}

// The careful run needs both runCarefully and the Config's attack animation; a missing Config
// gives the normal run.
void Baby::RefreshRunAnimation() {
    const Config* config = Config::Instance();
    Trigger(runCarefully && config && config->AttackAnimation() ? "Run_Carefully" : "Run_Normal");
}

void Baby::Trigger(const char* name) {
    if (platform::Animator* animation = animator.get()) animation->setTrigger(name);
}

// Guards the calls that stop or steer the agent, which need it enabled and standing on the
// navigation mesh.
bool Baby::AgentReady() const {
    return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();
}

}  // namespace Kivo
