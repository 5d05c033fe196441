#include "core/ChildFixRotate.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::ChildFixRotate, "ChildFixRotate") {}
