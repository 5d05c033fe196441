/*
 * Gives the bonus to the squad as it stands and publishes it in the static Type and BonusSpeed,
 * which Deactive clears. Both calls ignore the baby passed in and walk the whole squad. Active
 * also schedules BlinkShoes ahead of the end.
 */
#include "combat/SpeedupRune.h"

#include "combat/ShoeController.h"
#include "combat/SquadRunes.h"
#include "core/ExtensionMethods.h"
#include "level/Baby.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"

namespace Kivo {
void SpeedupRune::Active(Kivo::Baby* /*baby*/) {
    Type = type;
    BonusSpeed = bonusSpeed;
    ForEachSquadRuneBaby([this](Kivo::Baby& baby) { baby.BonusSpeed(bonusSpeed, type); });
    Gameplay* gameplay = Gameplay::Instance.get();
    // Without a level driver the bonus still applies, but no blink is scheduled.
    if (!gameplay) return;
    // The rune itself is hidden by now, so the blink runs on the level driver.
    const platform::Ref<SpeedupRune> self(this);
    // Leaves room for all the loops: 5 of 0.2 seconds take 1 second, so a Duration of 8 blinks
    // after 7.
    ExtensionMethods::DelayRoutine(*gameplay, Duration - fadeDuration * static_cast<float>(fadeLoop), [self] {
        if (const SpeedupRune* rune = self.get()) rune->BlinkShoes();
    });
}

void SpeedupRune::Deactive(Kivo::Baby* /*baby*/) {
    Reset();
    ForEachSquadRuneBaby([this](Kivo::Baby& baby) { baby.StopBonusSpeed(bonusSpeed); });
}

void SpeedupRune::BlinkShoes() const {
    // The squad is walked again when the blink starts, so babies that joined after activation are
    // included.
    ForEachSquadRuneBaby([this](Kivo::Baby& baby) {
        if (ShoeController* shoes = baby.getComponentInChildren<ShoeController>(true))
            shoes->ShoesFade(fadeLoop, fadeDuration, fadeAlpha);
    });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SpeedupRune, "SpeedupRune") {
    type.inherits<Kivo::Rune>();
    type.field("fadeLoop", &Kivo::SpeedupRune::fadeLoop);
    type.field("fadeDuration", &Kivo::SpeedupRune::fadeDuration);
    type.field("fadeAlpha", &Kivo::SpeedupRune::fadeAlpha);
    type.field("type", &Kivo::SpeedupRune::type);
    type.field("bonusSpeed", &Kivo::SpeedupRune::bonusSpeed);
}
