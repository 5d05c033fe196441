#pragma once
// A door of two halves that slide apart when something enters its trigger and close again once no
// character is left in the doorway. Only characters keep it open; anything else that opens it sees it
// close straight away.

#include <array>
#include <memory>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class AudioClip;
class AudioSource;
class Collider;
class Transform;
}  // namespace platform

namespace Kivo {

enum class DoubleSlidingDoorStatus { Closed, Open, Animating };

class DoubleSlidingDoorController : public platform::Behaviour {
public:
    static constexpr float SoundVolume = 0.7f;
    // The layer whose objects keep the door open.
    static constexpr const char* CharactersLayer = "Characters";

    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
    void onFrame() override;

    // True when the door was closed and now opens.
    bool DoOpenDoor();
    // True when the door was open and now closes.
    bool DoCloseDoor();

    DoubleSlidingDoorStatus status = DoubleSlidingDoorStatus::Closed;
    int objectsOnDoorArea = 0;

    // Editor-set.
    platform::Ref<platform::Transform> halfDoorLeftTransform;
    platform::Ref<platform::Transform> halfDoorRightTransform;
    float slideDistance = 0.88f;
    float speed = 1;
    std::shared_ptr<platform::AudioClip> doorOpeningSoundClip;
    std::shared_ptr<platform::AudioClip> doorClosingSoundClip;
    platform::Ref<platform::AudioSource> audioSource;

    platform::Vec3 leftDoorClosedPosition{};
    platform::Vec3 leftDoorOpenPosition{};
    platform::Vec3 rightDoorClosedPosition{};
    platform::Vec3 rightDoorOpenPosition{};

private:
    static bool IsCharacter(const platform::Collider& other);
    void StartSliding(bool opening);
    void Slide();
    // Characters deactivated inside the doorway never leave it: the count is taken again from what really
    // stands there.
    int CharactersInDoorway();

    bool opening = false;
    float t = 0;
    std::array<platform::Collider*, 16> overlaps{};
};

}  // namespace Kivo
