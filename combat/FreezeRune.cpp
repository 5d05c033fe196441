/*
 * Runs a freeze in three steps: Active sets the look and schedules FreezeAll, DisAppearFx blinks
 * the ice as a warning, and Deactive thaws. Each step fetches the level's lists afresh, so it acts
 * on whoever is listed at that moment and does nothing when there is no level.
 */
#include "combat/FreezeRune.h"

#include "combat/GunRedMan.h"
#include "combat/RedMan.h"
#include "core/ExtensionMethods.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

constexpr float kBlinkScale = 1.2f;
constexpr float kBlinkSeconds = 0.2f;
constexpr int kBlinkLoops = 6;

// Null when there is no Gameplay or it has no level, so callers must test the result.
const Kivo::Level* CurrentLevel() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    return gameplay ? gameplay->Level() : nullptr;
}

// Asks for the freeze whatever each one is doing at the time; empty Refs in the lists are skipped.
void FreezeAll() {
    const Kivo::Level* level = CurrentLevel();
    if (!level) return;
    for (const platform::Ref<RedMan>& guard : level->Redmans())
        if (RedMan* man = guard.get()) man->ChangeState(RedMan::MState::Freeze);
    for (const platform::Ref<GunRedMan>& gunman : level->GunRedmans())
        if (GunRedMan* man = gunman.get()) man->ChangeState(GunRedMan::MState::Freeze);
}

}  // namespace

void FreezeRune::Active(Kivo::Baby* /*baby*/) {
    // Set at once, ahead of the delayed FreezeAll, so the look is already known when the states
    // change.
    CurrentType = type;
    if (FxController* fx = FxController::Instance.get()) {
        if (type == Type::Electric)
            fx->ShowParalyzedFx();
        else
            fx->ShowNowFx();
    }
    // The callback captures nothing from the rune, so the freeze does not depend on the rune still
    // existing.
    platform::tween::delayedCall(FreezeDelay, [] { FreezeAll(); }, true);
    Gameplay* gameplay = Gameplay::Instance.get();
    if (!gameplay) return;
    // The rune is hidden by now, so the warning runs on the level driver.
    const platform::Ref<FreezeRune> self(this);
    // Counted from pickup, not from the freeze: a Duration of 5 would put the warning at 3.8 s.
    ExtensionMethods::DelayRoutine(*gameplay, Duration - WarningBeforeEnd, [self] {
        if (FreezeRune* rune = self.get()) rune->DisAppearFx();
    });
}

// Only those still frozen thaw: a guard that left the freeze meanwhile (a hit, a death) keeps what it
// does now instead of being sent back.
void FreezeRune::Deactive(Kivo::Baby* /*baby*/) {
    const Kivo::Level* level = CurrentLevel();
    if (!level) return;
    for (const platform::Ref<RedMan>& guard : level->Redmans()) {
        RedMan* man = guard.get();
        if (man && man->State() == RedMan::MState::Freeze) man->ChangeState(man->LastFreezeState());
    }
    for (const platform::Ref<GunRedMan>& gunman : level->GunRedmans()) {
        GunRedMan* man = gunman.get();
        if (man && man->State() == GunRedMan::MState::Freeze) man->ChangeState(man->LastFreezeState());
    }
}

void FreezeRune::DisAppearFx() {
    const Kivo::Level* level = CurrentLevel();
    if (!level) return;
    for (const platform::Ref<RedMan>& guard : level->Redmans()) {
        const RedMan* man = guard.get();
        platform::Object* ice = man && man->State() == RedMan::MState::Freeze ? man->FreezeGo() : nullptr;
        if (!ice) continue;
        // A yoyo runs back on every second loop, so six loops of 0.2 s make three swells. They
        // take 1.2 s, as long as WarningBeforeEnd, and finish at the starting scale; an odd loop
        // count would leave the ice enlarged.
        platform::tween::scaleTo(platform::Ref<platform::Transform>(&ice->transform()), kBlinkScale, kBlinkSeconds)
            .setLoops(kBlinkLoops, platform::LoopType::Yoyo);
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::FreezeRune, "FreezeRune") {
    type.inherits<Kivo::Rune>();
    type.field("type", &Kivo::FreezeRune::type);
}
