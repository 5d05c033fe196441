#pragma once
// A jump pad: a squad baby that steps on it sends the whole squad, one after another, over to the landing
// point. Each baby walks to the pad's centre, leaps and comes down on the mesh again.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Ease.h"

namespace platform {
class Animator;
class Collider;
class Transform;
}  // namespace platform

namespace Kivo {

class Baby;

class JumpDirection : public platform::Behaviour {
public:
    // Between the starts of two babies' jumps (game time).
    static constexpr float JumpInterval = 0.2f;
    // The height of the pad's centre the babies walk to.
    static constexpr float PadHeight = 0.1f;

    void onCreate() override;
    void onTriggerEnter(platform::Collider& other) override;

    // Editor-set.
    platform::Ref<platform::Transform> endTransform;  // the landing point
    float jumpDuration = 1;
    float jumpPower = 1;  // the jump's height
    platform::Ease jumpEase = platform::Ease::Linear;

    platform::Ref<platform::Animator> ani;
    std::vector<platform::Ref<Baby>> jumpingBabies;  // kept empty

private:
    static bool AnyoneJumping();
    // The squad as it stands now: the babies that die meanwhile drop out of the list, not out of the jump.
    platform::Routine JumpAll(std::vector<platform::Ref<Baby>> squad);
    platform::Routine JumpOne(platform::Ref<Baby> baby);
};

}  // namespace Kivo
