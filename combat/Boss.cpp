#include "combat/Boss.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::Boss, "Boss") {
    type.field("isBoss", &Kivo::Boss::isBoss);
}
