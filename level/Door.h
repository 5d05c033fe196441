#pragma once
// A door whose wing opens and closes on a fixed cycle for the whole level. While it is open its
// navigation blocker is gone and the babies' paths run through it; the mesh around the wing is rebuilt
// at each change.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class Door : public platform::Behaviour {
public:
    // How far around the wing the navigation is rebuilt.
    static constexpr float NavRadius = 2.0f;

    // Remembers the closed and open positions and starts the cycle.
    void onStart() override;

    // Editor-set.
    platform::Ref<platform::Transform> wing;     // the moving part
    platform::Ref<platform::Transform> endWing;  // where the wing stands open
    platform::Ref<platform::Object> navObject;   // blocks the navigation while the door is closed
    float time_period = 3;                       // how long it stays open, then closed
    float time_animation = 0.2f;                 // how long a swing takes
    float time_delay = 5;                        // not used
    bool isOpen = false;                         // not used

    platform::Vec3 startPos{};
    platform::Vec3 endPos{};

private:
    platform::Routine Cycle();
    // Shows or hides the blocker and rebuilds the mesh around the wing.
    void Block(bool blocked) const;
};

}  // namespace Kivo
