#pragma once
// A mower that drives along a path drawn in the editor, either from the start or once a baby steps on
// its switch, cutting a band of grass just ahead of it (with a local navigation update for each cut) and
// killing whatever damageable thing it runs into. A Once mower stops at the path's end; a Loop mower
// drives back to its start and round again for ever. Its engine hum grows louder as the leader nears.
//
// idle (switch waiting) -> driving (Actived) -> stopped (Once) or driving for ever (Loop).

#include <limits>
#include <string>
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/event/Subscription.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class AudioSource;
class Collider;
class Transform;
}  // namespace platform

namespace Kivo {

class Field;
class Rotate;
class Switcher;

enum class GrassMachineType { Once = 0, Loop = 1 };
MEADOWRAID_ENUM(GrassMachineType, {"Once", GrassMachineType::Once}, {"Loop", GrassMachineType::Loop})

class GrassMachine : public platform::Behaviour {
public:
    // Beyond this distance from the leader the hum is silent.
    static constexpr float soundDistance = 5.0f;
    // The mowers' running index counter; every level starts it at 0.
    static inline int GrassMachineCount = 0;

    // Wheels still, the switch moved beside the mower; starts at once unless it waits for its switch.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    // Takes the level's field.
    void onStart() override;
    // Cuts the band ahead every 0.1 of travel and sets the hum's volume.
    void onFrame() override;
    // Runs over whatever damageable thing it touches.
    void onTriggerEnter(platform::Collider& other) override;

    // Starts the drive along the path.
    void Trigger();
    // Developer check: a warning for each missing reference.
    void CheckNull(const std::string& levelName);

    // The path's length out from the start, along the points and back.
    float PathLength() const;

    // Editor-set.
    platform::Ref<Switcher> switcher;
    bool usingTriger = false;            // waits for its switch (true) or starts at creation (false)
    std::vector<platform::Vec3> points;  // offsets from the start position
    GrassMachineType Type = GrassMachineType::Once;
    float Velocity = 5.0f;
    float aHeadRange = 0.8f;
    float clearWidth = 0.4f;
    float clearRadius = 0.1f;
    platform::Ref<Rotate> wheel1;
    platform::Ref<Rotate> wheel2;
    float volumeScale = 0.8f;
    platform::Ref<platform::AudioSource> audioSource;

    platform::Ref<Kivo::Field> field;
    bool Actived = false;
    platform::Vec3 lastPos{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::infinity()};
    int index = 0;
    platform::Ref<platform::Transform> leaderBaby;
    float targetVolume = 1.0f;

private:
    void SpinWheels(bool spin);
    // The band ahead: a cut around the mower plus the band, then the local navigation update over it.
    void Cut();
    void FollowLeader();
    void DriveEnded();

    platform::Subscription switchSubscription;
};

}  // namespace Kivo
