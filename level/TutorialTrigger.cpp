/*
 * Runs a one-step hint: creation hides the hand and locks the latch head, a baby entering shows
 * and unlocks them, and a latch release hides the hand.
 */
#include "level/TutorialTrigger.h"

#include "level/Baby.h"
#include "level/Latch.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"

namespace Kivo {

void TutorialTrigger::onCreate() {
    ShowHand(false);
    if (headLatchCollider) headLatchCollider->setEnabled(false);
    // The event belongs to the Latch class, not to one latch, so it can outlive this object; hence
    // the Ref here and the reset in onDestroy.
    latchTriggered = Latch::OnLatchTriggered.subscribe([self = platform::Ref<TutorialTrigger>(this)] {
        if (TutorialTrigger* tutorial = self.get()) tutorial->ShowHand(false);
    });
}

void TutorialTrigger::onDestroy() {
    latchTriggered.reset();
}

void TutorialTrigger::onTriggerEnter(platform::Collider& other) {
    if (!other.getComponent<Baby>()) return;
    if (headLatchCollider) headLatchCollider->setEnabled(true);
    // The box goes off after the first baby, so the rest of the squad cannot bring the hand back.
    if (colliderBox) colliderBox->setEnabled(false);
    ShowHand(true);
}

void TutorialTrigger::ShowHand(bool shown) {
    if (hand) hand->setActive(shown);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::TutorialTrigger, "TutorialTrigger") {
    type.field("colliderBox", &Kivo::TutorialTrigger::colliderBox);
    type.field("hand", &Kivo::TutorialTrigger::hand);
    type.field("headLatchCollider", &Kivo::TutorialTrigger::headLatchCollider);
}
