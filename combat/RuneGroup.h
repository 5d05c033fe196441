#pragma once
// Runes standing together on a chained stand, of which the squad can take only one: the first pickup
// hides the others, every rune of the group bursts where it stood, and the chain drops into the ground.

#include <vector>

#include "platform/event/Subscription.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
}

namespace Kivo {

class Rune;
class RuneLink;

class RuneGroup : public platform::Behaviour {
public:
    static constexpr float BreakFxHeight = 0.3f;

    // Finds the runes below it and the chain on its own object, and listens for pickups.
    void onCreate() override;
    void onDestroy() override;

    // Editor-set.
    platform::Ref<platform::Object> runeBreakFxTemplate;

    const std::vector<platform::Ref<Rune>>& Runes() const { return runes; }
    bool Collected() const { return collected; }

private:
    void OnRuneCollected(Rune* picked);
    bool Holds(const Rune* rune) const;

    std::vector<platform::Ref<Rune>> runes;
    platform::Ref<RuneLink> runeLink;
    bool collected = false;
    platform::Subscription runeCollected;
};

}  // namespace Kivo
