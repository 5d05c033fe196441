#include "level/Baby.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"

namespace Kivo {

void Baby::OnDead() {
    OnBlueBabyDead.raise(this);
    state = BabyState::Dead;
    object().setActive(false);
}

void Baby::Board() {
    object().setActive(false);
    OnFinish.raise(this);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Baby, "Baby") {
    type.field("isWhite", &Kivo::Baby::isWhite);
}
