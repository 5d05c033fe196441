/*
 * Ages the picked-up runes by frame time and switches off those that have run out.
 */
#include "combat/PowerupManager.h"

#include "combat/Rune.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/time/Time.h"

namespace Kivo {

void PowerupManager::onCreate() {
    Instance = platform::Ref<PowerupManager>(this);
}

void PowerupManager::onFrame() {
    const float elapsed = platform::Time::frameTime();
    // Goes backwards because erasing shifts only the later entries, which were already handled.
    for (std::size_t i = activeRunes.size(); i-- > 0;) {
        Rune* rune = activeRunes[i].get();
        if (!rune) {
            activeRunes.erase(activeRunes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        rune->SetLifeTime(rune->LifeTime() + elapsed);
        // A rune ends once its age reaches Duration, and Deactive runs before it leaves the list.
        if (rune->Duration > rune->LifeTime()) continue;
        rune->Deactive(rune->Baby());
        activeRunes.erase(activeRunes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void PowerupManager::AddRune(Rune* rune) {
    if (rune) activeRunes.emplace_back(rune);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::PowerupManager, "PowerupManager") {}
