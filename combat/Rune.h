#pragma once
// A rune lying in the level. The first squad baby that runs into it picks it up: the power starts at once
// on that baby (or the squad), the rune hides, and the level's PowerupManager ends the power once it has
// run Duration seconds of game time. Standing or hiding babies walk through it. Each kind of rune is a
// subclass with its own start and end.

#include <string>

#include "platform/event/Multicast.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
}

namespace Kivo {

class Baby;

class Rune : public platform::Behaviour {
public:
    // A rune was picked up; rune groups hide their other runes.
    static inline platform::Multicast<Rune*> OnRuneCollected;
    // The floating caption rises this far above the rune.
    static constexpr float TextHeight = 0.7f;

    void onTriggerEnter(platform::Collider& other) override;

    virtual void Active(Kivo::Baby* baby) = 0;
    virtual void Deactive(Kivo::Baby* baby) = 0;
    // The warning that the power is about to end; most runes give none.
    virtual void DisAppearFx() {}

    float LifeTime() const { return lifeTime; }
    void SetLifeTime(float value) { lifeTime = value; }
    Kivo::Baby* Baby() const { return baby.get(); }
    void SetBaby(Kivo::Baby* value);

    // Editor-set.
    std::string FloatText = "WTF";
    float Duration = 10.0f;
    std::string soundFxName = "power_up";

private:
    void PickUp();

    float lifeTime = 0;
    platform::Ref<Kivo::Baby> baby;
};

}  // namespace Kivo
