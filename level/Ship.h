#pragma once
// The ship at the finish, which the squad boards. Its door opens when the first baby reaches the finish
// line; at the win it closes, puffs smoke and rises out of sight. The NewShips variant shows the second
// model (with its own animator) instead of the first.

#include "level/Level.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace Kivo {

using ShipName = Level::ShipType;

class Ship : public platform::Behaviour {
public:
    // Picks the model of the player's variant and its smoke.
    void onCreate() override;
    // Where the babies run to at the finish.
    void onStart() override;

    // Once: the door opens.
    void OpenDoor();
    // The win: "ship01", the door shuts, smoke and lift-off, then the model rises 10 away.
    void Fly();
    bool Flying() const { return flying; }
    platform::Vec3 PosInside() const { return posInside; }
    // The animator of the model shown.
    platform::Animator* ShownAnimator() const { return animator.get(); }

    // Editor-set.
    platform::Ref<platform::Transform> inside;  // the boarding point
    platform::Ref<platform::Animator> shipAnimator;
    platform::Ref<platform::Animator> shipAnimator2;  // the second model's
    ShipName NewShip = ShipName::Ship;                // kept for the content; nothing reads it

    platform::Ref<platform::ParticleSystem> smokeFx;  // the first one under the model shown
    bool opened = false;

private:
    void TakeOff();
    void RiseAway();

    platform::Ref<platform::Animator> animator;
    platform::Vec3 posInside{};
    bool flying = false;
};

}  // namespace Kivo
