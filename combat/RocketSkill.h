#pragma once
// The rocket barrage of a boss that calls for it: every hit that leaves the boss standing rains a few
// warning-marked rockets around it, one every shootRate seconds, the count taken in turn from
// shootAmounts. Barrages of quick hits run side by side.

#include <vector>

#include "platform/event/Subscription.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class BoxCollider;
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class Boss;

class RocketSkill : public platform::Behaviour {
public:
    // How far inside the ground's edge a rocket drawn off the ground is put back.
    static constexpr float GroundMargin = 0.3f;

    void onStart() override;
    void onDestroy() override;

    // The drawn point (x, z) kept on the ground: outside the bounds' x-z rectangle shrunk by the margin,
    // each coordinate is clamped into it.
    static platform::Vec3 KeepOnGround(platform::Vec3 point, const platform::BoxCollider* ground);
    // Logs whether testTransform stands over the ground.
    void Test();
    int ShootIndex() const { return shootIndex; }

    // Editor-set.
    float radius = 2.0f;
    std::vector<int> shootAmounts;
    platform::Ref<platform::Object> bulletTemplate;
    float shootRate = 0.2f;
    platform::Ref<platform::Transform> testTransform;

private:
    void OnBossTakeDamage(Boss* boss);
    platform::Routine Barrage(platform::Ref<Boss> boss);
    platform::Vec3 DrawPoint(platform::Vec3 centre) const;

    int shootIndex = 0;
    platform::Subscription bossHit;
};

}  // namespace Kivo
