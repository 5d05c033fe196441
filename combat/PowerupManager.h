#pragma once
// The level's clock for picked-up runes. Each power ends on its own clock after its rune's Duration of
// game time (slow motion stretches it); a second rune of a running kind starts over on top of the first
// and the first's end still undoes it, since powers do not stack.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace Kivo {

class Rune;

class PowerupManager : public platform::Behaviour {
public:
    static inline platform::Ref<PowerupManager> Instance;

    void onCreate() override;
    // Ages the runes, the last picked first, and ends those whose time is up.
    void onFrame() override;

    void AddRune(Rune* rune);
    const std::vector<platform::Ref<Rune>>& ActiveRunes() const { return activeRunes; }

private:
    std::vector<platform::Ref<Rune>> activeRunes;  // in pickup order
};

}  // namespace Kivo
