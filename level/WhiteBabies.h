#pragma once
// A group of captives waiting in their cage: the first squad baby that touches the group's trigger frees
// them all. They join the squad running, in the order they stand in the group, and the cage bursts.

#include "platform/event/Multicast.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Object;
}  // namespace platform

namespace Kivo {

class Baby;
class Prison;

class WhiteBabies : public platform::Behaviour {
public:
    // A group was freed; the rescue tutorial's triggers hear it.
    static inline platform::Multicast<> OnBabyRescure;
    // Squad babies are on this layer.
    static constexpr int SquadLayer = 10;

    // Finds the cage among the children.
    void onCreate() override;
    void onTriggerEnter(platform::Collider& other) override;

    bool add = true;  // the group can still be freed
    float timeSpawn = 0.5f;
    platform::Ref<Kivo::Prison> prison;

    // Editor-set.
    platform::Ref<platform::Object> helpGo;  // the call for help

private:
    static bool FreesUs(const platform::Collider& other);
    void Free();
    void Join(Baby& captive) const;
};

}  // namespace Kivo
