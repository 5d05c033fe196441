/*
 * Turns a baby's touch into an opened passage in three steps: the trigger checks for a card, Open
 * tweens the model down, and Opened removes what blocks the way once the tween completes. Open
 * itself asks for no card, so other code can call it directly.
 */
#include "level/CardDoor.h"

#include "level/Baby.h"
#include "level/Field.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {

void CardDoor::onTriggerEnter(platform::Collider& other) {
    if (other.object().tag() != "Baby") return;
    Baby* baby = other.getComponent<Baby>();
    if (!baby || !baby->HasCardOpenDoor()) return;
    Open();
    baby->SpendOpenDoorCard();
}

void CardDoor::Open() {
    platform::Transform* moving = model.get();
    // With nothing to sink, the way is cleared at once.
    if (!moving) return Opened();
    const platform::Vec3 down = moving->position() + platform::Vec3::down() * SinkDistance();
    // The callback holds a reference, not a bare pointer, since the door may be gone before the
    // tween ends.
    platform::tween::move(model, down, moveDuration).onComplete([self = platform::Ref<CardDoor>(this)] {
        if (CardDoor* door = self.get()) door->Opened();
    });
}

// A door without its collider still opens: it sinks by the height its model is drawn at.
float CardDoor::SinkDistance() {
    if (const platform::BoxCollider* box = boxCollider.get())
        return transform().lossyScale().y * box->size().y;
    if (!warnedOfNoCollider) {
        platform::log::warning("CardDoor " + object().name() +
                               ": no box collider, sinking by the model's height");
        warnedOfNoCollider = true;
    }
    const auto* drawn = model ? model->object().getComponentInChildren<platform::Renderer>(true) : nullptr;
    // With no renderer either, the distance is 0: the model stays put for moveDuration and is then
    // hidden.
    return drawn ? drawn->bounds().size().y : 0;
}

void CardDoor::Opened() {
    if (model) model->object().setActive(false);
    if (block) block->setActive(false);
    // Runs after the blocker is switched off, so the rebuild finds the way already open.
    Field::UpdateNavRegion(transform().position(), NavRadius);
    if (boxCollider) boxCollider->setEnabled(false);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::CardDoor, "CardDoor") {
    type.field("model", &Kivo::CardDoor::model);
    type.field("block", &Kivo::CardDoor::block);
    type.field("moveDuration", &Kivo::CardDoor::moveDuration);
    type.field("boxCollider", &Kivo::CardDoor::boxCollider);
}
