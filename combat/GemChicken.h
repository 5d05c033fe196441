#pragma once
// A chicken hidden at the side of a path. The first baby that touches it makes it pop up, run its path
// dropping a gem beside the path every spawnGemRate seconds, stop at the end, and fly away. Its gems stay
// in the level for the squad to pick up.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Animator;
class Collider;
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class GamePath;
class MovePath;

class GemChicken : public platform::Behaviour {
public:
    // Most gems one run drops.
    static constexpr int MaxGems = 1000;

    // The mover takes the path's points and the chicken hides until a baby comes.
    void onCreate() override;
    void onTriggerEnter(platform::Collider& other) override;

    // Pops up, waits, then runs and drops gems.
    void Active();
    // Wired to the mover's completion: the gems stop, and after a pause the chicken flies off.
    void OnMoveComplete();

    // Editor-set.
    platform::Ref<platform::Object> gemTemplate;
    float spawnGemRate = 0.5f;
    float idleStartDuration = 1.0f;
    float idleCompleteDuration = 1.0f;
    platform::Ref<platform::Transform> spawnTransform;  // kept for the editor: gems leave from the chicken
    platform::Ref<platform::Transform> gemDestinalTransform;
    platform::Ref<platform::Transform> model;

private:
    platform::Routine IE_SpawnGem();
    void SpawnGem();

    platform::Ref<MovePath> movePath;
    platform::Ref<GamePath> gamePath;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::Collider> collider;
    bool actived = false;
    float modelScale = 1.0f;
};

}  // namespace Kivo
