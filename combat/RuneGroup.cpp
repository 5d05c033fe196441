/*
 * Lets one pickup use up a whole group of runes. onCreate gathers the runes and the chain and
 * subscribes to the event that Rune raises in PickUp; OnRuneCollected then hides, bursts and
 * breaks the chain.
 */
#include "combat/RuneGroup.h"

#include <algorithm>

#include "combat/Rune.h"
#include "combat/RuneLink.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace Kivo {

void RuneGroup::onCreate() {
    // The event is static and shared by all runes, so a group also hears pickups that are not its
    // own; Holds sorts those out.
    runeCollected = Rune::OnRuneCollected.subscribe([self = platform::Ref<RuneGroup>(this)](Rune* picked) {
        if (RuneGroup* group = self.get()) group->OnRuneCollected(picked);
    });
    for (Rune* rune : getComponentsInChildren<Rune>(true)) runes.emplace_back(rune);
    runeLink = platform::Ref<RuneLink>(getComponent<RuneLink>());
}

void RuneGroup::onDestroy() {
    runeCollected.reset();
}

bool RuneGroup::Holds(const Rune* rune) const {
    return std::any_of(runes.begin(), runes.end(), [rune](const platform::Ref<Rune>& r) { return r.get() == rune; });
}

void RuneGroup::OnRuneCollected(Rune* picked) {
    if (collected || runes.empty() || !Holds(picked)) return;
    collected = true;
    Gameplay* gameplay = Gameplay::Instance.get();
    // The bursts hang under the gameplay object, not the group, so they do not sink when Break
    // moves the group's object down.
    platform::Object* parent = gameplay ? &gameplay->object() : nullptr;
    for (const platform::Ref<Rune>& member : runes) {
        Rune* rune = member.get();
        if (!rune) continue;
        // The picked rune has already hidden itself, yet it still gets a burst: a group of three
        // hides two here and shows three bursts.
        if (rune != picked) rune->object().setActive(false);
        const platform::Vec3 at = rune->transform().position() + platform::Vec3::up() * BreakFxHeight;
        if (platform::Object* fx = platform::instantiate(runeBreakFxTemplate, at, platform::Quat::identity(), parent))
            fx->setActive(true);
    }
    if (RuneLink* link = runeLink.get()) link->Break();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RuneGroup, "RuneGroup") {
    type.field("runeBreakFxTemplate", &Kivo::RuneGroup::runeBreakFxTemplate);
}
